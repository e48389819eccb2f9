// The text word reader.
//
// TWordReader reads a whole text file into memory as lines of words separated
// by runs of spaces and tabs, and hands them out one by one: as words,
// integers, floats, runs of text words, or whole lines. The project-file
// readers and the plot-data reader parse through it. A project file of the
// current format is read by the engine's list-directed rules instead
// (TWordRules::ListDirected), so that both read one and the same project.
//
//   TWordReader r(path);                 // raises EInOutError if unreadable
//   QString title = r.ReadLine();        // whole line, spaces kept
//   int units = r.ReadInteger();         // next word, any line
//   long double wtd = r.ReadFloat();     // "." always
//   if (r.CurrentLineWordCount() > 8) ...
//
// Errors are EInOutError (Misc.h) with these messages, which the user sees:
//   "This file either invalid or incomplete."
//   "Error on Line L Item I\rA floating point number was expected but not found."
//   "Error on Line L Item I\rAn integer was expected but not found."
// (L and I 1-based: the line of the word and its position on that line.)
//
// The end-of-file test is named Eof(): EOF is a macro of the C library.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace pylox {

// How a file is cut into lines and words.
enum class TWordRules {
  // Lines end with CR LF, LF or CR. Words are separated by spaces and tabs;
  // every other control character counts as a blank too. A word is taken
  // wherever it stands; reading a word from a line without words fails.
  Blanks,
  // The engine's list-directed reading. Lines end with LF (carriage returns
  // before it are dropped). Words are separated by runs of spaces, tabs and
  // carriage returns; other control characters and commas belong to a word.
  // Reading a word passes over lines without words, and EndStatement drops
  // what is left of the line of the last word: each value group of a
  // project starts on a new line.
  ListDirected,
};

// The words of one line in order, plus the line exactly as read.
class TWordContainer : public QStringList {
 public:
  QString OrigString;
};

class TWordReader {
 public:
  // Project files stay far below this; a larger file is refused unread.
  static constexpr qint64 kMaxProjectFileBytes = 16 * 1024 * 1024;

  // Reads the file completely and closes it; the cursor is at line 0, word 0.
  // A file that cannot be opened or read, that is not a regular file (a
  // device, a pipe, a folder) or that holds more than MaxBytes raises
  // EInOutError naming the file.
  explicit TWordReader(const QString& FileName, qint64 MaxBytes = kMaxProjectFileBytes,
                       TWordRules Rules = TWordRules::Blanks);
  // A reader over text already in memory (the same line and word rules).
  static TWordReader FromText(const QString& text, TWordRules Rules = TWordRules::Blanks);

  // True when the cursor is past the last line.
  bool Eof() const { return fLine == LineCount(); }

  // The next word; moves to the next line first when every word of the
  // current line has been taken (one line only with Blanks: an empty line is
  // not skipped; with ListDirected, on to the next line with words).
  QString ReadWord();
  // ListDirected: ends a value group; the rest of the line of the last word
  // taken is dropped and the cursor moves to the start of the next line
  // (nothing when the cursor is already at the start of a line). Blanks:
  // nothing, the next word is taken wherever it stands.
  void EndStatement();
  // The next word as a number with "." as the decimal separator.
  long double ReadFloat();
  // The next word as a number in the user's locale format; it must be
  // integral and within the 32-bit range.
  int ReadInteger();
  // The run of words that do not read as numbers (user's locale), joined with
  // single spaces; stops before the first number, which stays unread.
  QString ReadWords();
  // The current line as read; the cursor moves to the start of the next line.
  QString ReadLine();
  // The current line as read; the cursor moves back to the start of that line.
  QString PeekLine();
  // The number of words on the current line; the cursor moves to the start
  // of the next line.
  int CountWordsLine();

  int NumberLines() const { return LineCount(); }
  int GetWordCount(int Index) const;

  // Properties.
  int LineCount() const { return static_cast<int>(fLines.size()); }
  int WordCount(int Index) const { return GetWordCount(Index); }
  int CurrentLineWordCount() const;  // 0 at the end of the file
  bool AtStartOfLine() const { return fItem == 0; }
  int CurrentLine() const { return fLine; }  // 0-based index of the current line
  int Line() const { return fLine; }
  int Item() const { return fItem; }  // 0-based index of the next word on the line
  const TWordContainer& Lines(int Index) const;

 private:
  explicit TWordReader(TWordRules Rules) : fRules(Rules) {}
  void LoadText(const QString& text);
  // Steps 1 to 3 of reading a word; returns the word and leaves the cursor
  // after it.
  const QString& NextWord();
  // Like NextWord, without consuming the word.
  const QString& LookWord();
  [[noreturn]] void ConversionError(const char* what) const;

  TWordRules fRules = TWordRules::Blanks;
  std::vector<TWordContainer> fLines;
  int fLine = 0;
  int fItem = 0;
};

}  // namespace pylox
