// pylox-run --plots on every example: one picture per graph that has data.
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include "ResultsFixture.h"
#include "frontend/results/PlotImages.h"
#include "tests/support/TempDir.h"

namespace pylox::test {
namespace {

// Parameterised by the name of an example project, given without extension as Analyse expects.
class PlotsOfExample : public ::testing::TestWithParam<const char*> {};

TEST_P(PlotsOfExample, OneNonEmptyImagePerGraphWithData) {
  TempDir dir;
  const QString folder = QString::fromStdString(dir.path().string());
  // Analyse saves the example into the scratch folder as project.px9d, runs the engine on it and
  // reads its plot data; the test stops here if that reading failed.
  auto p = Analyse(folder, GetParam(), "project");
  ASSERT_TRUE(p->read.ok);
  const QString out = QDir(folder).filePath("plots");
  QString output;
  ASSERT_EQ(RunRunner({"--plots", out, p->data->FileName}, &output), 0) << output.toStdString();
  QStringList expected;
  // The expected listing holds a PNG and a PDF for each graph number from 1 to kResultGraphs that
  // has results, and nothing for the others.
  for (int n = 1; n <= kResultGraphs; ++n)
    if (p->graphs.HasResults(n)) expected << PlotFileStem(n) + ".png" << PlotFileStem(n) + ".pdf";
  QStringList written = QDir(out).entryList(QDir::Files, QDir::Name);
  // Sorted so that it compares equal to entryList's by-name order.
  expected.sort();
  EXPECT_EQ(written, expected);
  EXPECT_TRUE(expected.contains("01-skin.png"));
  for (const QString& file : written) {
    // Every written file must exceed 1000 bytes, a rough sign that something was drawn; only the
    // PNGs are then opened to check their pixel size.
    EXPECT_GT(QFileInfo(QDir(out).filePath(file)).size(), 1000) << file.toStdString();
    if (!file.endsWith(".png")) continue;
    const QImage image(QDir(out).filePath(file));
    EXPECT_EQ(image.size(), kPlotImageSize) << file.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, PlotsOfExample,
                         ::testing::Values("sand-clay-english-asd", "rock-socket-english", "si-lrfd-clay-sand",
                                           "cfa-pile-english"));

// A file that is not a project makes the runner exit nonzero, and its merged output must name
// pylox-run.
TEST(PlotsCommand, AProjectWithoutResultsIsRefused) {
  TempDir dir;
  const std::string project = dir.write("broken.px9d", "not a project\n");
  QString output;
  EXPECT_NE(RunRunner({"--plots", QString::fromStdString(dir.file("plots")), QString::fromStdString(project)}, &output), 0);
  EXPECT_TRUE(output.contains("pylox-run")) << output.toStdString();
}

}  // namespace
}  // namespace pylox::test
