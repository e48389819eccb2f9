// Reads a written workbook back for the tests: an .xlsx is a zip of XML
// parts, read with `unzip -p` (started directly, no shell), with just enough
// understanding of the parts to name the sheets and read cells.
#pragma once

#include <QString>
#include <QStringList>

namespace pylox::test {

class TWorkbookReader {
 public:
  explicit TWorkbookReader(QString file);

  // Whether every part's checksum is right (`unzip -t`).
  bool Intact() const;
  // One part of the zip ("xl/workbook.xml"); "" when missing.
  QString Part(const QString& member) const;
  // Sheet names in workbook order.
  QStringList SheetNames() const;
  // The XML of the n-th worksheet (1-based, worksheets only, charts not counted).
  QString Worksheet(int n) const { return Part(QStringLiteral("xl/worksheets/sheet%1.xml").arg(n)); }
  QString Chart(int n) const { return Part(QStringLiteral("xl/charts/chart%1.xml").arg(n)); }

  // A cell of a worksheet's XML ("B3"): its text (shared string or inline
  // string) or its number as written; "" when the cell is missing.
  QString Cell(const QString& sheetXml, const QString& ref) const;
  // Whether the cell holds a number (no type attribute, a value).
  static bool IsNumber(const QString& sheetXml, const QString& ref);

 private:
  QString fFile;
  QStringList fShared;
};

}  // namespace pylox::test
