// The text word reader.
#include "frontend/components/WordRead.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>

#include "frontend/components/Misc.h"

namespace pylox {

namespace {

const char kIncomplete[] = "This file either invalid or incomplete.";

[[noreturn]] void Incomplete() { throw EInOutError(QLatin1String(kIncomplete)); }

// Blanks: the space and every control character below it.
bool IsBlank(QChar c) { return c.unicode() <= ' '; }

// UTF-8 when the bytes are valid UTF-8, else the 8-bit code page (Latin-1),
// so that project files written with an 8-bit code page read unchanged.
QString Decode(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  return QString::fromLatin1(bytes);
}

// The words of a line: the line without its leading and trailing blanks is
// cut at spaces and tabs, and the blanks after each cut are skipped. Each
// character is looked at once, so a long line takes time in proportion to
// its length.
TWordContainer SplitWords(const QString& line) {
  TWordContainer words;
  words.OrigString = line;
  int first = 0;
  int last = line.size();
  while (first < last && IsBlank(line[first])) ++first;
  while (last > first && IsBlank(line[last - 1])) --last;
  int start = first;
  while (start < last) {
    int end = start;
    while (end < last && line[end] != QLatin1Char(' ') && line[end] != QLatin1Char('\t')) ++end;
    words << line.mid(start, end - start);
    start = end;
    while (start < last && IsBlank(line[start])) ++start;
  }
  return words;
}

// The engine's separators of list-directed input; any run of them is one.
bool IsListSeparator(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

// The words of a line as the engine cuts it: at runs of separators only.
TWordContainer SplitListWords(const QString& line) {
  TWordContainer words;
  words.OrigString = line;
  const int n = line.size();
  int start = 0;
  while (start < n) {
    while (start < n && IsListSeparator(line[start])) ++start;
    int end = start;
    while (end < n && !IsListSeparator(line[end])) ++end;
    if (end > start) words << line.mid(start, end - start);
    start = end;
  }
  return words;
}

}  // namespace

TWordReader::TWordReader(const QString& FileName, qint64 MaxBytes, TWordRules Rules) : fRules(Rules) {
  // Only a regular file of a sensible size is read: a link to a device or a
  // pipe would otherwise be read until memory runs out.
  const QFileInfo info(FileName);
  if (info.exists() && !info.isFile()) {
    throw EInOutError(QStringLiteral("Cannot open file \"%1\". It is not a regular file.").arg(FileName));
  }
  if (info.exists() && info.size() > MaxBytes) {
    throw EInOutError(QStringLiteral("Cannot open file \"%1\". It holds %2 bytes, more than the %3 bytes any "
                                     "file of this program reaches.")
                          .arg(FileName)
                          .arg(info.size())
                          .arg(MaxBytes));
  }
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly)) {
    throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file.errorString()));
  }
  // One byte past the limit tells a file that grew after the size check.
  const QByteArray bytes = file.read(MaxBytes + 1);
  const bool failed = file.error() != QFileDevice::NoError;
  const QString error = file.errorString();
  file.close();
  if (failed) throw EInOutError(QStringLiteral("Cannot read file \"%1\". %2").arg(FileName, error));
  if (bytes.size() > MaxBytes) {
    throw EInOutError(QStringLiteral("Cannot read file \"%1\". It grew past %2 bytes while being read.")
                          .arg(FileName)
                          .arg(MaxBytes));
  }
  LoadText(Decode(bytes));
}

TWordReader TWordReader::FromText(const QString& text, TWordRules Rules) {
  TWordReader reader(Rules);
  reader.LoadText(text);
  return reader;
}

void TWordReader::LoadText(const QString& text) {
  // Lines end with CR LF, LF or CR (ListDirected: LF, with the carriage
  // returns before it dropped); a final line break adds no empty line; an
  // empty file is one line without words.
  const bool listDirected = fRules == TWordRules::ListDirected;
  QStringList lines;
  int start = 0;
  const int n = text.size();
  for (int i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\n') || (!listDirected && c == QLatin1Char('\r'))) {
      lines << text.mid(start, i - start);
      if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
      start = i + 1;
    }
  }
  if (start < n || lines.isEmpty()) lines << text.mid(start);

  fLines.clear();
  fLines.reserve(lines.size());
  for (QString& line : lines) {
    if (!listDirected) {
      fLines.push_back(SplitWords(line));
      continue;
    }
    while (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    fLines.push_back(SplitListWords(line));
  }
  fLine = 0;
  fItem = 0;
}

const QString& TWordReader::LookWord() {
  // One line on when the current line is used up (ListDirected: on to the
  // next line with words).
  const bool passEmpty = fRules == TWordRules::ListDirected;
  do {
    if (fLine >= LineCount() || fItem < fLines[fLine].size()) break;
    ++fLine;
    fItem = 0;
  } while (passEmpty);
  // Past the last line the file is incomplete.
  if (fLine >= LineCount()) Incomplete();
  // A word read must not land on a line without words (callers pass such
  // lines with ReadLine); such a file is reported as incomplete.
  if (fItem >= fLines[fLine].size()) Incomplete();
  return fLines[fLine][fItem];
}

const QString& TWordReader::NextWord() {
  const QString& word = LookWord();
  ++fItem;  // step 3
  return word;
}

void TWordReader::ConversionError(const char* what) const {
  // The cursor is already past the word: fItem is its 1-based position.
  throw EInOutError(QStringLiteral("Error on Line %1 Item %2\r%3")
                        .arg(fLine + 1)
                        .arg(fItem)
                        .arg(QLatin1String(what)));
}

QString TWordReader::ReadWord() { return NextWord(); }

void TWordReader::EndStatement() {
  if (fRules != TWordRules::ListDirected || fItem == 0) return;
  ++fLine;
  fItem = 0;
}

long double TWordReader::ReadFloat() {
  const QString& word = NextWord();
  long double value = 0;
  if (!TryStrToFloat(word, value, QLatin1Char('.')))
    ConversionError("A floating point number was expected but not found.");
  return value;
}

int TWordReader::ReadInteger() {
  const QString& word = NextWord();
  long double value = 0;
  if (!TryStrToFloat(word, value) || value != std::trunc(value) || value < -2147483648.0L ||
      value > 2147483647.0L)
    ConversionError("An integer was expected but not found.");
  return static_cast<int>(std::nearbyint(value));
}

QString TWordReader::ReadWords() {
  QString result;
  for (;;) {
    const QString& word = LookWord();
    long double value = 0;
    if (TryStrToFloat(word, value)) break;
    if (!result.isEmpty()) result += QLatin1Char(' ');
    result += word;
    ++fItem;
  }
  return result;
}

QString TWordReader::ReadLine() {
  if (Eof()) Incomplete();
  const QString text = fLines[fLine].OrigString;
  ++fLine;
  fItem = 0;
  return text;
}

QString TWordReader::PeekLine() {
  if (Eof()) Incomplete();
  fItem = 0;
  return fLines[fLine].OrigString;
}

int TWordReader::CountWordsLine() {
  if (Eof()) Incomplete();
  const int count = fLines[fLine].size();
  ++fLine;
  fItem = 0;
  return count;
}

int TWordReader::GetWordCount(int Index) const { return Lines(Index).size(); }

int TWordReader::CurrentLineWordCount() const {
  return fLine < LineCount() ? fLines[fLine].size() : 0;
}

const TWordContainer& TWordReader::Lines(int Index) const {
  if (Index < 0 || Index >= LineCount())
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
  return fLines[Index];
}

}  // namespace pylox
