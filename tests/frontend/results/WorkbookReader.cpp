#include "WorkbookReader.h"

#include <QProcess>
#include <QRegularExpression>

namespace pylox::test {

namespace {
QString Unescape(QString s) {
  s.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'");
  return s.replace("&amp;", "&");
}

QRegularExpressionMatch CellMatch(const QString& sheetXml, const QString& ref) {
  const QRegularExpression cell("<c r=\"" + ref + "\"([^>]*?)(?:/>|>(.*?)</c>)");
  return cell.match(sheetXml);
}
}  // namespace

TWorkbookReader::TWorkbookReader(QString file) : fFile(std::move(file)) {
  const QRegularExpression item("<si><t[^>]*>(.*?)</t></si>", QRegularExpression::DotMatchesEverythingOption);
  auto it = item.globalMatch(Part("xl/sharedStrings.xml"));
  while (it.hasNext()) fShared << Unescape(it.next().captured(1));
}

QString TWorkbookReader::Part(const QString& member) const {
  QProcess unzip;
  unzip.start("unzip", {"-p", fFile, member});
  if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) return {};
  return QString::fromUtf8(unzip.readAllStandardOutput());
}

bool TWorkbookReader::Intact() const {
  QProcess unzip;
  unzip.start("unzip", {"-tq", fFile});
  return unzip.waitForFinished(30000) && unzip.exitStatus() == QProcess::NormalExit && unzip.exitCode() == 0;
}

QStringList TWorkbookReader::SheetNames() const {
  QStringList names;
  auto it = QRegularExpression("<sheet name=\"([^\"]*)\"").globalMatch(Part("xl/workbook.xml"));
  while (it.hasNext()) names << Unescape(it.next().captured(1));
  return names;
}

QString TWorkbookReader::Cell(const QString& sheetXml, const QString& ref) const {
  const QRegularExpressionMatch m = CellMatch(sheetXml, ref);
  if (!m.hasMatch()) return {};
  const QString value = QRegularExpression("<v>(.*?)</v>").match(m.captured(2)).captured(1);
  if (m.captured(1).contains("t=\"s\"")) return fShared.value(value.toInt());
  return Unescape(value);
}

bool TWorkbookReader::IsNumber(const QString& sheetXml, const QString& ref) {
  const QRegularExpressionMatch m = CellMatch(sheetXml, ref);
  return m.hasMatch() && !m.captured(1).contains("t=") && m.captured(2).startsWith("<v>");
}

}  // namespace pylox::test
