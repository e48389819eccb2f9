// The project file: the writer of the current format and the readers of the
// current format, version 8 and the oldest format.
//
// A layer record is a kind line, two value lines (top of the layer, then
// bottom) and, for some kinds, method and coefficient lines. The value lines
// of every kind and format are described by the layouts below; the writer
// and the readers share them, so a word written is a word read back in the
// same place. Optional words of the older formats (and of kind 10 and 11
// records of the current one) are recognised by the number of words on the
// line being read.
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "frontend/components/ColumnTypes.h"
#include "frontend/components/Misc.h"
#include "frontend/components/WordRead.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"

namespace pylox {

namespace {

// ---------------------------------------------------------------------------
// Value-line layouts.

enum class TFormat { Version9, Version8, Oldest };

// When an optional word is read: by the word count of the current line.
struct TWhen {
  enum Test { Always, Exactly, AtLeast, MoreThan } test = Always;
  int words = 0;
  bool Holds(int lineWords) const {
    switch (test) {
      case Exactly: return lineWords == words;
      case AtLeast: return lineWords >= words;
      case MoreThan: return lineWords > words;
      case Always: break;
    }
    return true;
  }
};

// One word of a value line: a placeholder, a parameter of the layer's
// sub-table, or one of the four values of the layer table that end the line.
struct TItem {
  Parameter parameter = Parameter::None;
  TWhen when{};
};

using TLayout = std::vector<TItem>;

TWhen Exactly(int n) { return {TWhen::Exactly, n}; }
TWhen AtLeast(int n) { return {TWhen::AtLeast, n}; }
TWhen MoreThan(int n) { return {TWhen::MoreThan, n}; }

void Append(TLayout& layout, std::initializer_list<Parameter> words, TWhen when = {}) {
  for (Parameter p : words) layout.push_back({p, when});
}

using P = Parameter;

// The layout of one value line of `kind` in `format`; empty for a kind
// without a record. The current format's order is the one the engine reads.
TLayout ValueLine(TFormat format, int kind) {
  TLayout l;
  if (format == TFormat::Version9) {
    const std::span<const Parameter> words = valueLine(kind);
    for (std::size_t k = 0; k < words.size(); ++k) {
      // CFA records of the first files of this format stop before the side
      // coefficient and the word after it (eight words in all).
      const bool optional = isCfaKind(kind) && (k == 4 || k == 5);
      l.push_back({words[k], optional ? MoreThan(8) : TWhen{}});
    }
    return l;
  }
  // Older formats: the maxima, then the LRFD factors when the line has `lrfdWords` words.
  const auto tail = [&l](int lrfdWords) {
    Append(l, {P::MaxSide, P::MaxBase});
    Append(l, {P::LrfdSide, P::LrfdBase}, Exactly(lrfdWords));
  };
  switch (kind) {
    case skSand:
      // The oldest format has a second placeholder where the interface
      // angle went later.
      Append(l, {P::None, P::UnitWeight, P::FrictionAngle,
                 format == TFormat::Version8 ? P::InterfaceAngle : P::None, P::Blows});
      tail(9);
      break;
    case skClay:
    case skShale:
      Append(l, {P::Nc, P::UnitWeight, P::None, P::Cohesion, P::Blows});
      tail(9);
      break;
    case skStrongRock:
    case skWeakRock:
    case skStrongRockBoth: {
      // Rock: the first five columns, the maximum side resistance, the
      // modulus and RQD, then the rest.
      const std::span<const Parameter> c = parameterColumns(kind);
      Append(l, {c[0], c[1], c[2], c[3], c[4], P::MaxSide, c[5], c[6]});
      if (format == TFormat::Version8) {
        l.push_back({c[7], Exactly(12)});
        Append(l, {P::MaxBase});
        Append(l, {P::LrfdSide, P::LrfdBase}, AtLeast(11));
      } else {
        Append(l, {P::MaxBase});
        Append(l, {P::LrfdSide, P::LrfdBase}, Exactly(11));
      }
      break;
    }
    case skGravel:
      Append(l, {P::UnitWeight, P::Blows, P::Poisson, P::Modulus, P::SocketDiameter});
      tail(9);
      break;
    case skGravellySand:
    case skRollinsGravel:
      Append(l, {P::UnitWeight, P::Blows, P::SideCoefficient});
      tail(7);
      break;
    default:
      break;
  }
  return l;
}

// Sand side-friction methods: Ko, beta, GEC 10 (m and OCR); any other value
// is written, and taken by the engine, as GEC 10.
int SandMethodWritten(int method) {
  return method == kSandKoMethod || method == kSandBetaMethod ? method : kSandGec10Method;
}

// Column of the method value of a kind, or -1.
int MethodColumn(int kind) { return parameterColumn(kind, Parameter::Method); }

constexpr int kMaxSettlements = kMaxSettlementCount;

bool IsFloatColumn(const TGridTable* table, int column) {
  return dynamic_cast<const TFloatColumn*>(table->GetColumn(column)) != nullptr;
}

// ---------------------------------------------------------------------------
// Writing.

QString Number(long double value) { return FormatGeneral(value, 8, QLatin1Char('.')); }

// A cell as the file holds it: integer and enumeration cells as integers,
// float cells in the general 8-digit format.
QString CellText(const TGridTable* table, int column, int row) {
  if (IsFloatColumn(table, column)) return Number(table->GetData(column, row)->Float());
  return QString::number(table->GetData(column, row)->Int());
}

class TLines {
 public:
  // Words separated by single spaces; `trailing` ends the line with one more.
  void Line(const QStringList& words, bool trailing) {
    fText += words.join(QLatin1Char(' '));
    if (trailing && !words.isEmpty()) fText += QLatin1Char(' ');
    fText += QLatin1String("\r\n");
  }
  // Each word followed by one space (an empty line for no words).
  void Spaced(const QStringList& words) {
    for (const QString& w : words) fText += w + QLatin1Char(' ');
    fText += QLatin1String("\r\n");
  }
  const QString& Text() const { return fText; }

 private:
  QString fText;
};

// The file's bytes: the 8-bit code page older projects were written in (Latin-1)
// when every character has a byte there and those bytes cannot be mistaken
// for UTF-8 by the reader; UTF-8 otherwise, so no character of a title is
// ever lost.
QByteArray Encode(const QString& text) {
  QStringEncoder latin1(QStringEncoder::Latin1);
  QByteArray bytes = latin1.encode(text);
  bool representable = !latin1.hasError();
  for (QChar c : text)
    if (c.unicode() > 0xFF) representable = false;
  if (representable) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(bytes);
    if (utf8.hasError() || asUtf8 == text) return bytes;
  }
  return text.toUtf8();
}

}  // namespace

// ---------------------------------------------------------------------------
// Reading.

class TProjectReader {
 public:
  TProjectReader(TProgramData& data, TFormat format, bool isNewVer)
      : d(data), t(data.Tables()), fFormat(format), fIsNewVer(isNewVer) {}

  void Read(const QString& FName) {
    t.HideAll();
    d.FileName = FName;
    d.fUnits = kEnglishUnits;
    t.ClearRows();
    try {
      TFileNumberFormat numbers;
      TWordReader r = OpenWords(FName);
      ReadAll(r);
    } catch (const Exception& e) {
      d.fReadError = e.Message();
      d.fIncompleteSource = QFileInfo(FName).absoluteFilePath();
    }
    t.RaiseToMinRows();
    d.SetDataChanged(false);
  }

  // Reads the first three lines (title, unit system, the switches) into the
  // scalars of the data alone, raising the reader's message when they are
  // not those of a project; the tables are not touched.
  void ReadHead(const QString& FName) {
    TFileNumberFormat numbers;
    TWordReader r = OpenWords(FName);
    d.Title = r.ReadLine();
    ReadIn(r, ranges::kUnitSystem);
    r.EndStatement();
    ReadLine3(r);
  }

 private:
  TWordReader OpenWords(const QString& FName) const {
    // The current format is the engine's input and is read by its rules.
    return TWordReader(FName, TWordReader::kMaxProjectFileBytes,
                       fFormat == TFormat::Version9 ? TWordRules::ListDirected : TWordRules::Blanks);
  }

  void ReadAll(TWordReader& r) {
    // Each group of values below is one statement: it starts on a new line
    // and what is left of its last line is dropped (EndStatement; the older
    // formats take the next word wherever it stands).
    d.Title = r.ReadLine();
    d.ChangeUnitSystem(ReadIn(r, ranges::kUnitSystem));
    r.EndStatement();
    ReadLine3(r);
    r.EndStatement();
    d.DSTART = ReadRealIn(r, ranges::kDiameter);
    d.DIALIM = ReadRealIn(r, ranges::kDiameter);
    d.RATIO = ReadRealIn(r, ranges::kBellRatio);
    d.BELANGL = ReadReal(r);
    d.TOPLENG = ReadRealIn(r, ranges::kLength);
    d.BS = ReadRealIn(r, ranges::kLength);
    d.EPILE = ReadReal(r);
    r.EndStatement();
    t.D->SetRowCount(ReadIn(r, ranges::kLayerCount));
    d.WTD = ReadRealIn(r, ranges::kLength);
    // A design load (METHOD 1) or a proposed length (METHOD 2).
    const long double loadOrLength = d.METHOD == kFindLengthForLoad ? ReadReal(r) : ReadRealIn(r, ranges::kLength);
    d.LPD = d.METHOD == kFindLengthForLoad ? loadOrLength : 0;
    d.PD = d.METHOD == kFindLengthForLoad ? 0 : loadOrLength;
    d.FST = ReadReal(r);
    d.FSB = ReadReal(r);
    r.EndStatement();
    if (d.IPENT > 0) {
      d.PDMIN = ReadRealIn(r, ranges::kLength);
      d.PDINCR = ReadRealIn(r, ranges::kLengthStep);
      r.EndStatement();
    }
    d.InitPDSET();
    if (d.IChart > 0) {
      d.PDMIN = ReadRealIn(r, ranges::kLength);
      d.PDINCR = ReadRealIn(r, ranges::kLengthStep);
      d.DIAMINCR = ReadRealIn(r, ranges::kDiameter);
      d.NPOINTPD = ReadIn(r, ranges::kSettlementCount);
      r.EndStatement();
      for (int i = 0; i < d.NPOINTPD; ++i) d.PDSETT[i] = ReadReal(r);
      r.EndStatement();
      if (d.NPOINTPD == 0) PassEmptySettlementLine(r);
    }
    for (int row = 0; row < t.LayerCount(); ++row) ReadLayer(r, row);
    if (fFormat != TFormat::Oldest && d.PrintTZCurves == 1) {
      t.TblTZDepth->SetRowCount(ReadIn(r, ranges::kTzDepthCount));
      r.EndStatement();
      for (int row = 0; row < t.TblTZDepth->RowCount(); ++row) {
        t.TblTZDepth->GetData(0, row)->SetFloat(ReadRealIn(r, ranges::kLength));
        r.EndStatement();
      }
    }
  }

  // The word last read is refused: its line and item, and why.
  [[noreturn]] static void Refuse(const TWordReader& r, const QString& why) {
    throw EInOutError(QStringLiteral("Error on Line %1 Item %2\r%3").arg(r.Line() + 1).arg(r.Item()).arg(why));
  }

  // Every number of a project file is one the engine can store: finite and
  // within single precision. The current format's words are the engine's
  // number words (an exponent may be written with D); the older formats,
  // which the engine never reads, keep the word reader's rule.
  long double ReadReal(TWordReader& r) const {
    long double value = 0;
    if (fFormat == TFormat::Version9) {
      // A number when the engine takes it; kept in the model's precision.
      const std::string word = r.ReadWord().toStdString();
      double engineValue = 0;
      if (!parseReal(word, engineValue) || !parseNumberWord(word, value)) value = NAN;
    } else {
      value = r.ReadFloat();
    }
    if (!isStorableReal(static_cast<double>(value)))
      Refuse(r, QStringLiteral("A floating point number was expected but not found."));
    return value;
  }

  // A code or count that stands among reals (a layer's kind, a blow count, a
  // test or soil type): any number word of a whole number within the range
  // of int, as the engine takes it.
  int ReadWholeCode(TWordReader& r) const {
    if (fFormat != TFormat::Version9) return r.ReadInteger();
    double value = 0;
    if (!parseReal(r.ReadWord().toStdString(), value) || !isWholeCode(value))
      Refuse(r, QStringLiteral("An integer was expected but not found."));
    return static_cast<int>(value);
  }

  // A count or code that the engine reads as an integer. In the current
  // format it is a decimal integer, as the writer writes it: "2.0" or "2E0"
  // is refused there as the engine refuses it. The older formats, which the
  // engine never reads, keep the word reader's rule of any whole number.
  int ReadCode(TWordReader& r) const {
    if (fFormat != TFormat::Version9) return r.ReadInteger();
    const QString word = r.ReadWord();
    bool converted = false;
    const qlonglong value = word.toLongLong(&converted);
    if (!isIntegerWord(word.toStdString()) || !converted || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
      Refuse(r, QStringLiteral("An integer was expected but not found."));
    return static_cast<int>(value);
  }

  // A bound or a value as the engine's message shows it (six digits).
  static QString Shown(double v) { return QString::number(v, 'g', 6); }

  // Codes, counts and values outside their ranges are not a project of this
  // program: reading stops with the word's line and item, never mapping the
  // value to another one. The ranges are the engine's.
  static void CheckRange(const TWordReader& r, long double read, const ValueRange& range) {
    // Checked in single precision, as the engine stores and checks it.
    const float value = static_cast<float>(read);
    if (range.holds(value)) return;
    Refuse(r, QStringLiteral("%1 must be from %2 to %3, not %4.")
                  .arg(QString::fromLatin1(range.what), Shown(range.low), Shown(range.high), Shown(value)));
  }
  // The next count or code, which must lie in `range`.
  int ReadIn(TWordReader& r, const ValueRange& range) const {
    const int value = ReadCode(r);
    CheckRange(r, value, range);
    return value;
  }
  // The next real number, which must lie in `range`.
  long double ReadRealIn(TWordReader& r, const ValueRange& range) const {
    const long double value = ReadReal(r);
    CheckRange(r, value, range);
    return value;
  }

  // The settlements are one list after their count, which the engine takes
  // from the next line even when it is empty; the writer leaves that line
  // empty for a count of 0. Passes the rest of the count's line (a
  // list-directed reader is past it already) and that empty line; a line
  // with words there is refused, as the engine refuses it.
  static void PassEmptySettlementLine(TWordReader& r) {
    if (r.Eof()) return;
    if (!r.AtStartOfLine()) r.ReadLine();
    if (r.Eof()) return;
    if (r.CurrentLineWordCount() > 0) {
      r.ReadWord();
      Refuse(r, QLatin1String(kSettlementLineNotEmpty) + QLatin1Char('.'));
    }
    r.ReadLine();
  }

  void ReadLine3(TWordReader& r) {
    // Only an oldest-format file read as such is an old-version project.
    d.Yesnewversion = 1;
    if (fFormat == TFormat::Version9) d.IMOD = kSandBaseReduced;
    d.METHOD = ReadIn(r, ranges::kDesignControl);
    d.KCYCL = ReadIn(r, ranges::kLoadingType);
    d.RCYCL = ReadReal(r);
    d.PINC = ReadReal(r);
    if (fFormat == TFormat::Oldest) {
      d.Yesnewversion = fIsNewVer ? 1 : 0;
      if (fIsNewVer) {
        d.IMOD = ReadCode(r);
        d.NLRFD = ReadIn(r, ranges::kDesignBasis);
      } else {
        d.IMOD = r.CurrentLineWordCount() == 5 ? ReadCode(r) : 1;
        // These projects predate LRFD: they carry factors of safety, so they
        // are ASD projects (a design method of 0 would be saved as a file
        // that neither the engine nor this reader takes).
        d.NLRFD = kAsd;
      }
      return;
    }
    d.IMOD = ReadCode(r);
    d.NLRFD = ReadIn(r, ranges::kDesignBasis);
    d.IPENT = ReadCode(r);
    d.IChart = ReadCode(r);
    d.UseElevation = ReadCode(r);
    d.ValElevation = ReadReal(r);
    if (fFormat == TFormat::Version9) {
      d.PrintTZCurves = ReadCode(r);
      d.CFAPile = ReadCode(r);
    } else if (r.CurrentLineWordCount() == 11) {
      d.PrintTZCurves = ReadCode(r);
    }
  }

  void ReadCell(TWordReader& r, TGridTable* sub, int column, int row, const ValueRange* range = nullptr) {
    TData* cell = sub->GetData(column, row);
    if (IsFloatColumn(sub, column))
      cell->SetFloat(range != nullptr ? ReadRealIn(r, *range) : ReadReal(r));
    else
      cell->SetInt(ReadWholeCode(r));
  }

  // A value read for both ends of the layer (T, then B).
  void ReadPair(TWordReader& r, TGridTable* sub, int column) {
    for (int row : {kTopRow, kBottomRow}) ReadCell(r, sub, column, row);
  }

  void ReadLayer(TWordReader& r, int row) {
    // The kind stands among reals, as do the codes and counts of the value
    // lines below: any whole number is taken.
    const int kind = ReadWholeCode(r);
    CheckRange(r, kind, fFormat == TFormat::Version9 ? ranges::kSoilKind : ranges::kDrilledShaftSoilKind);
    t.SetLayerKind(row, kind);
    t.D->GetData(lcDepth, row)->SetFloat(ReadRealIn(r, ranges::kLength));
    r.EndStatement();
    TGridTable* sub = t.LayerParams(row);
    if (sub == nullptr) return;

    const TLayout layout = ValueLine(fFormat, kind);
    for (int end : {kTopRow, kBottomRow}) {
      for (const TItem& item : layout) {
        if (!item.when.Holds(r.CurrentLineWordCount())) continue;
        const int tableColumn = layerTableColumn(item.parameter);
        const int subColumn = parameterColumn(kind, item.parameter);
        if (tableColumn >= 0)
          t.D->GetData(tableColumn, row)->SetFloat(ReadReal(r));
        else if (subColumn >= 0)
          ReadCell(r, sub, subColumn, end, parameterRange(item.parameter));
        else
          ReadReal(r);
      }
      r.EndStatement();
    }

    // Method line: the method of the layer, kept in both rows.
    const int methodColumn = MethodColumn(kind);
    const bool hasMethodLine = fFormat == TFormat::Version9 ? methodColumn >= 0 : kind == skSand;
    int method = 0;
    if (hasMethodLine) {
      method = ReadCode(r);
      // The oldest format knows two sand methods, Ko and beta, and reads
      // beta for any method but 1: kept as the beta method, so the value
      // read is the one used and saved.
      if (fFormat == TFormat::Oldest && kind == skSand && method != kSandKoMethod) method = kSandBetaMethod;
      for (int end : {kTopRow, kBottomRow}) sub->GetData(methodColumn, end)->SetInt(method);
      r.EndStatement();
    }

    // Coefficient line.
    const auto column = [kind](Parameter p) { return parameterColumn(kind, p); };
    switch (kind) {
      case skSand:
        if (method == kSandKoMethod) {
          ReadPair(r, sub, column(P::Ko));
        } else if (method == kSandBetaMethod) {
          ReadPair(r, sub, column(P::Beta));
        } else {
          // GEC 10: m, and the OCR after it when the line carries it.
          for (int end : {kTopRow, kBottomRow}) {
            ReadCell(r, sub, column(P::ExponentM), end);
            if (fFormat == TFormat::Version9 && r.CurrentLineWordCount() > 2) ReadCell(r, sub, column(P::Ocr), end);
          }
        }
        break;
      case skClay:
      case skShale:
        ReadPair(r, sub, column(P::Alpha));
        break;
      default:
        break;
    }
    r.EndStatement();
    // Blow counts of a shale layer play no part in its analysis.
    if (kind == skShale)
      for (int end : {kTopRow, kBottomRow}) sub->GetData(column(P::Blows), end)->SetInt(0);
  }

  TProgramData& d;
  TProjectTables& t;
  TFormat fFormat;
  bool fIsNewVer;
};

namespace {

// The reader of a file of the open dialog's format choice.
TProjectReader ReaderFor(TProgramData& d, int filter) {
  switch (filter) {
    case ffVersion9: return TProjectReader(d, TFormat::Version9, true);
    case ffVersion8: return TProjectReader(d, TFormat::Version8, true);
    case ffOldest: return TProjectReader(d, TFormat::Oldest, false);
    default: return TProjectReader(d, TFormat::Oldest, true);
  }
}

}  // namespace

std::unique_ptr<TProgramData> TProgramData::CreateFromFile(TProjectTables& Tables, const QString& FName, int filter) {
  std::unique_ptr<TProgramData> d(new TProgramData(Tables));
  ReaderFor(*d, filter).Read(FName);
  if (filter != ffVersion9 && filter != ffVersion8) d->InitPDSET();
  return d;
}

QString TProgramData::ProjectHeadError(TProjectTables& Tables, const QString& FName, int filter) {
  TProgramData scratch(Tables);
  try {
    ReaderFor(scratch, filter).ReadHead(FName);
  } catch (const Exception& e) {
    return e.Message();
  }
  return {};
}

// ---------------------------------------------------------------------------
// Writing.

QByteArray TProgramData::SaveToBytes() {
  // The saved form of the design control: METHOD follows PD, the value not
  // in use is cleared, and a series of lengths or charts needs a length.
  METHOD = (PD > 0 || std::isnan(PD)) ? kAnalyseLength : kFindLengthForLoad;
  if (METHOD == kFindLengthForLoad) {
    PD = 0;
    IPENT = 0;
    IChart = 0;
  } else {
    LPD = 0;
  }
  if (IPENT == 1) DIALIM = DSTART;
  // The file's settlement count and its list must agree; the list holds ten.
  NPOINTPD = std::clamp(NPOINTPD, 0, kMaxSettlements);

  const TGridTable* D = fTables.D;
  TLines out;
  // The title is one line of the file, whatever was typed.
  QString title = Title;
  title.replace(QLatin1String("\r\n"), QLatin1String(" "));
  title.replace(QLatin1Char('\r'), QLatin1Char(' '));
  title.replace(QLatin1Char('\n'), QLatin1Char(' '));
  out.Line({title}, false);
  out.Line({QString::number(fUnits)}, true);
  out.Line({QString::number(METHOD), QString::number(KCYCL), Number(RCYCL), Number(PINC), QString::number(IMOD),
            QString::number(NLRFD), QString::number(IPENT), QString::number(IChart), QString::number(UseElevation),
            Number(ValElevation), QString::number(PrintTZCurves), QString::number(CFAPile)},
           false);
  out.Line({Number(DSTART), Number(DIALIM), Number(RATIO), Number(BELANGL), Number(TOPLENG), Number(BS),
            Number(EPILE)},
           false);
  out.Line({QString::number(D->RowCount()), Number(WTD), Number(METHOD == kFindLengthForLoad ? LPD : PD), Number(FST), Number(FSB)},
           false);
  if (IPENT > 0) out.Line({Number(PDMIN), Number(PDINCR)}, false);
  if (IChart > 0) {
    out.Line({Number(PDMIN), Number(PDINCR), Number(DIAMINCR), QString::number(NPOINTPD)}, false);
    QStringList settlements;
    for (int i = 0; i < NPOINTPD; ++i) settlements << Number(PDSETT[i]);
    out.Spaced(settlements);
  }

  for (int row = 0; row < D->RowCount(); ++row) {
    const int kind = D->GetData(lcKind, row)->Int();
    out.Spaced({QString::number(kind), Number(D->GetData(lcDepth, row)->Float())});
    const TGridTable* sub = D->GetData(lcParams, row)->Data();
    const TLayout layout = ValueLine(TFormat::Version9, kind);
    if (sub == nullptr || layout.empty()) continue;
    if (kind >= skStrongRock && kind <= skStrongRockBoth) ID2 = 0;
    for (int end : {kTopRow, kBottomRow}) {
      QStringList words;
      for (const TItem& item : layout) {
        const int tableColumn = layerTableColumn(item.parameter);
        const int subColumn = parameterColumn(kind, item.parameter);
        if (tableColumn >= 0)
          words << CellText(D, tableColumn, row);
        else if (subColumn >= 0)
          words << CellText(sub, subColumn, end);
        else
          words << QStringLiteral("0.0");
      }
      out.Spaced(words);
    }
    const auto cell = [&](Parameter p, int end) { return CellText(sub, parameterColumn(kind, p), end); };
    const auto pair = [&](Parameter p) { return QStringList{cell(p, kTopRow), cell(p, kBottomRow)}; };
    switch (kind) {
      case skSand: {
        const int method = SandMethodWritten(sub->GetData(MethodColumn(kind), kBottomRow)->Int());
        out.Spaced({QString::number(method)});
        if (method == kSandKoMethod) {
          out.Spaced(pair(P::Ko));
        } else if (method == kSandBetaMethod) {
          out.Spaced(pair(P::Beta));
        } else {
          out.Spaced({cell(P::ExponentM, kTopRow), cell(P::Ocr, kTopRow), cell(P::ExponentM, kBottomRow),
                      cell(P::Ocr, kBottomRow)});
        }
        break;
      }
      case skClay:
        out.Spaced({CellText(sub, MethodColumn(kind), kBottomRow)});
        out.Line(pair(P::Alpha), false);
        break;
      case skShale:
        out.Line(pair(P::Alpha), false);
        break;
      case skSandCFA:
      case skClayCFA:
        out.Spaced({CellText(sub, MethodColumn(kind), kBottomRow)});
        break;
      default:
        break;
    }
  }

  if (PrintTZCurves == 1) {
    const TGridTable* depths = fTables.TblTZDepth;
    out.Line({QString::number(depths->RowCount())}, false);
    for (int row = 0; row < depths->RowCount(); ++row) out.Line({CellText(depths, 0, row)}, false);
  }
  return Encode(out.Text());
}

bool TProgramData::SaveReplacesIncompleteSource() const {
  return ReadIncompletely() && fIncompleteSource == QFileInfo(FileName).absoluteFilePath() &&
         QFileInfo::exists(fIncompleteSource);
}

void TProgramData::Save() {
  const QByteArray bytes = SaveToBytes();
  const auto fail = [this](const QString& reason) {
    throw EInOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(FileName, reason));
  };
  const QString target = QFileInfo(FileName).absoluteFilePath();
  // A project that could not be read completely does not replace its source
  // without a copy of it: what the reader could not take is still there.
  if (SaveReplacesIncompleteSource()) {
    const QString backup = target + QStringLiteral(".bak");
    QFile::remove(backup);
    if (!QFile::copy(target, backup)) fail(QStringLiteral("The original file could not be copied to \"%1\".").arg(backup));
  }
  // Written beside the project and renamed over it only when complete.
  // Unbuffered, so that a short write (a full disk, a file size limit) shows
  // in the count written: a buffered flush can lose it and let the commit
  // put a truncated project in place.
  QSaveFile file(FileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) fail(file.errorString());
  if (file.write(bytes) != bytes.size()) {
    QString reason = file.errorString();
    if (file.error() == QFileDevice::NoError) reason = QStringLiteral("The disk may be full.");
    file.cancelWriting();
    fail(reason);
  }
  if (!file.commit()) fail(file.errorString());
  fIncompleteSource.clear();
  SetDataChanged(false);
}

}  // namespace pylox
