#include "frontend/project/BatchSummary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>

namespace pylox {

namespace {

// Columns of a case's result row (the report's eight): length, volume, QS,
// QB (uplift: WT), QU, then QBD, QDN, QU/VOLUME (ASD) or LRFD QS, LRFD QB,
// LRFD QU. The allowable load is QDN, the factored one LRFD QU.
constexpr int kLengthColumn = 0;
constexpr int kSideColumn = 2;
constexpr int kBaseColumn = 3;
constexpr int kTotalColumn = 4;
constexpr int kAllowableColumn = 6;
constexpr int kFactoredColumn = 7;

// A field quoted when it holds a separator, a quote or a line break.
QString CsvField(const QString& text) {
  if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
      !text.contains(QLatin1Char('\r')))
    return text;
  QString quoted = text;
  quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A number of the document as JSON wrote it (null: empty).
QString CsvNumber(const QJsonValue& v) {
  if (!v.isDouble()) return {};
  return QString::number(v.toDouble(), 'g', 15);
}

}  // namespace

QStringList BatchJsonFiles(const QStringList& projects, const QString& folder) {
  const QDir dir(folder);
  QSet<QString> taken;
  QStringList files;
  for (const QString& project : projects) {
    const QString stem = QFileInfo(project).completeBaseName();
    QString name = stem + QStringLiteral(".json");
    for (int k = 2; taken.contains(name); ++k) name = stem + QStringLiteral("-%1.json").arg(k);
    taken.insert(name);
    files << dir.filePath(name);
  }
  return files;
}

QString BatchSummaryHead() {
  return QStringLiteral("file,status,cases,diameter,length,QS,QB,QU,allowable_or_factored,method,unit_system,json");
}

QString BatchSummaryRow(const TBatchSummaryEntry& entry) {
  QStringList fields{CsvField(entry.project), entry.status};
  QFile file(entry.jsonFile);
  const QJsonObject doc = !entry.jsonFile.isEmpty() && file.open(QIODevice::ReadOnly)
                              ? QJsonDocument::fromJson(file.readAll()).object()
                              : QJsonObject();
  if (doc.isEmpty()) {
    if (!entry.jsonFile.isEmpty()) fields[1] += QStringLiteral(" no results");
    while (fields.size() < 12) fields << QString();
    return fields.join(QLatin1Char(','));
  }
  const QJsonArray cases = doc.value("cases").toArray();
  const QJsonObject first = cases.isEmpty() ? QJsonObject() : cases.first().toObject();
  const QJsonArray final = first.value("final").toArray();
  const QString method = doc.value("design").toObject().value("method").toString();
  fields << QString::number(cases.size()) << CsvNumber(first.value("stemDiameter"))
         << CsvNumber(final.at(kLengthColumn)) << CsvNumber(final.at(kSideColumn)) << CsvNumber(final.at(kBaseColumn))
         << CsvNumber(final.at(kTotalColumn))
         << CsvNumber(final.at(method == QLatin1String("LRFD") ? kFactoredColumn : kAllowableColumn)) << method
         << doc.value("unitSystem").toString() << CsvField(QFileInfo(entry.jsonFile).fileName());
  return fields.join(QLatin1Char(','));
}

bool WriteBatchSummary(const std::vector<TBatchSummaryEntry>& entries, const QString& file, QString* error) {
  QByteArray bytes = BatchSummaryHead().toUtf8() + '\n';
  for (const TBatchSummaryEntry& e : entries) bytes += BatchSummaryRow(e).toUtf8() + '\n';
  QSaveFile out(file);
  if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit()) return true;
  *error = out.errorString();
  return false;
}

}  // namespace pylox
