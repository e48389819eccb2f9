// The elevation page without windows: PDF and PNG files, the refusals, and
// the headless runner's --elevation.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>

#include <memory>

#include "frontend/results/SideExport.h"
#include "frontend/results/SidePaint.h"
#include "tests/frontend/components/QtPrinters.h"
#include "tests/frontend/results/ElevationProjects.h"
#include "tests/support/TempDir.h"

namespace pylox::test {
namespace {

// Each test gets its own scratch folder, and Path names a file inside it.
class SideExport : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return QString::fromStdString(dir.file(name)); }
  // Saves `p` as a project file of the scratch folder.
  QString SaveProject(const TSideProject& p, const char* name) {
    // Fresh tables and data for each save; FillProject copies the side project into them before
    // Save writes the file at Path(name).
    TProjectTables tables;
    auto data = TProgramData::Create(tables);
    FillProject(p, *data, tables);
    data->FileName = Path(name);
    data->Save();
    return data->FileName;
  }
  static QByteArray Bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  TempDir dir;
};

TEST_F(SideExport, PdfPageIsALandscapeLetterSheetNamedSoilPileProfile) {
  const QString project = SaveProject(BelledShaft(), "belled.px9d");
  const QString pdf = Path("belled.pdf");
  ASSERT_EQ(WriteElevationPage(project, pdf), QString());
  const QByteArray bytes = Bytes(pdf);
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // 792 × 612 points is 11 × 8.5 inches at 72 points per inch, so the page is landscape Letter.
  EXPECT_TRUE(bytes.contains("/MediaBox [0 0 792.000000 612.000000]"));  // 11 × 8.5 in
  // The document title, in UTF-16.
  QByteArray title("\xfe\xff");
  // The title is built as UTF-16 big-endian bytes: the FE FF byte order mark, then a zero byte
  // before each ASCII character.
  for (QChar c : QStringLiteral("Soil-Pile Profile")) title.append('\0').append(static_cast<char>(c.unicode()));
  EXPECT_TRUE(bytes.contains("/Title (" + title + ")"));
}

TEST_F(SideExport, PngPageIsTheSamePictureAsAnImage) {
  const QString project = SaveProject(BelledShaft(), "belled.px9d");
  // The upper-case extension checks that the file type is recognised regardless of case.
  const QString png = Path("belled.PNG");
  ASSERT_EQ(WriteElevationPage(project, png), QString());
  const QImage page(png);
  ASSERT_EQ(page.size(), QSize(1650, 1275));  // 11 × 8.5 in at 150 dpi
  // The file must match, pixel for pixel, the image SidePageImage draws for the same project on a
  // Letter page at 150 dpi, after converting it to the saved file's format.
  EXPECT_EQ(page, SidePageImage(BelledShaft(), false, QPageSize(QPageSize::Letter), 150).convertToFormat(page.format()));
}

TEST_F(SideExport, RefusalsWriteNothing) {
  const QString good = SaveProject(StraightShaft(), "good.px9d");
  TSideProject flat;
  // One sand layer with bottom 0 and the other fields at their defaults, which gives an elevation
  // that cannot be scaled.
  flat.layers = {{skSand, 0}};
  const QString unscalable = SaveProject(flat, "flat.px9d");
  TempDir other;
  // A file named as a project whose content cannot be read completely.
  const QString damaged = QString::fromStdString(other.write("damaged.px9d", "Title\r\n1 \r\n2 x\r\n"));
  struct Case {
    const char* name;
    QString project, out;
    QString reasonStart;
  };
  const Case cases[] = {
      {"neither PDF nor PNG", good, Path("out.jpg"), "\"" + Path("out.jpg") + "\" is neither"},
      {"not a project file", Path("notes.txt"), Path("out.pdf"), "\"" + Path("notes.txt") + "\" is not a project"},
      {"missing project", Path("missing.px9d"), Path("out.pdf"), ""},
      {"project not read completely", damaged, Path("out.pdf"), ""},
      {"cannot be scaled", unscalable, Path("out.pdf"), "The elevation cannot be drawn to scale"},
      {"cannot be scaled, image", unscalable, Path("out.png"), "The elevation cannot be drawn to scale"},
      {"folder missing", good, Path("no/such/out.pdf"), "Cannot write"},
      {"folder missing, image", good, Path("no/such/out.png"), "Cannot write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString reason = WriteElevationPage(c.project, c.out);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_TRUE(reason.startsWith(c.reasonStart)) << reason.toStdString();
    // Each refusal must leave no output file behind.
    EXPECT_FALSE(QFile::exists(c.out));
  }
}

TEST_F(SideExport, HeadlessRunnerWritesThePage) {
  const QString project = SaveProject(BelledShaft(), "belled.px9d");
  const auto run = [](const QStringList& arguments) {
    auto p = std::make_unique<QProcess>();
    p->start(QStringLiteral(PYLOX_RUNNER), arguments);
    // Waits up to one minute for each run.
    p->waitForFinished(60000);
    return p;
  };
  auto ok = run({"--elevation", Path("page.pdf"), project});
  EXPECT_EQ(ok->exitCode(), 0) << ok->readAllStandardError().toStdString();
  EXPECT_TRUE(Bytes(Path("page.pdf")).startsWith("%PDF"));
  auto png = run({"--elevation", Path("page.png"), project});
  EXPECT_EQ(png->exitCode(), 0);
  EXPECT_EQ(QImage(Path("page.png")).size(), QSize(1650, 1275));

  // An .svg target gives exit code 1 and the message on standard error; a missing project argument
  // gives 2.
  auto refused = run({"--elevation", Path("page.svg"), project});
  EXPECT_EQ(refused->exitCode(), 1);
  EXPECT_TRUE(refused->readAllStandardError().contains("cannot draw the elevation"));
  auto usage = run({"--elevation", Path("page.pdf")});
  EXPECT_EQ(usage->exitCode(), 2);
}

}  // namespace
}  // namespace pylox::test
