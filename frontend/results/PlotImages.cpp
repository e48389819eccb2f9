/*
 * Turns a project file into picture files without a window. ReadProjectGraphs loads the project
 * and the ".px9p" plot data beside it into a TGraphSet. WriteProjectPlots then creates the target
 * folder and passes that set to WritePlotImages, which paints every graph holding results once as
 * a PNG and once as a PDF. Any read or write failure is raised as EInOutError and stops the run at
 * that point.
 */
#include "frontend/results/PlotImages.h"

#include <QDir>
#include <QFileInfo>

#include "frontend/components/Misc.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/results/PlotDataReader.h"
#include "frontend/results/PlotPainter.h"

namespace pylox {

// The number is zero-padded to two digits, so graph 3 gives "03-" followed by its short name.
QString PlotFileStem(int n) { return QStringLiteral("%1-").arg(n, 2, 10, QLatin1Char('0')) + GraphShortName(n); }

QStringList WritePlotImages(const TGraphSet& graphs, const QString& folder) {
  QStringList written;
  const QDir dir(folder);
  // The returned list holds two entries per graph with results, the PNG before the PDF.
  for (int n = 1; n <= kResultGraphs; ++n) {
    if (!graphs.HasResults(n)) continue;
    const TGraphPlot& g = graphs.Graph(n);
    const QString png = dir.filePath(PlotFileStem(n) + ".png");
    const QImage image = GraphImage(g, kPlotImageSize);
    // A null image is reported the same way as a failed save.
    if (image.isNull() || !image.save(png, "PNG")) throw EInOutError("Cannot write " + png);
    const QString pdf = dir.filePath(PlotFileStem(n) + ".pdf");
    QString error;
    if (!WriteGraphPdf(g, pdf, &error)) throw EInOutError(error);
    written << png << pdf;
  }
  return written;
}

void ReadProjectGraphs(const QString& projectFile, TGraphSet& graphs) {
  TProjectTables tables;
  const auto data = TProgramData::CreateFromFile(tables, projectFile, FilterOfFileName(projectFile));
  if (!data->ReadError().isEmpty()) throw EInOutError(data->ReadError());
  const QFileInfo info(projectFile);
  // completeBaseName drops only the last suffix, so "a.b.prj" is paired with "a.b.px9p".
  const QString plotFile = info.dir().filePath(info.completeBaseName() + ".px9p");
  const TPlotDataResult r = ReadPlotData(graphs, *data, plotFile);
  if (!r.ok) throw EInOutError(QString::fromLatin1(kPlotReadError) + " (" + plotFile + ": " + r.error + ")");
}

QStringList WriteProjectPlots(const QString& projectFile, const QString& folder) {
  TGraphSet graphs;
  ReadProjectGraphs(projectFile, graphs);
  if (!QDir().mkpath(folder)) throw EInOutError("Cannot create the folder " + folder);
  return WritePlotImages(graphs, folder);
}

}  // namespace pylox
