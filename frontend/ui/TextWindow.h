// The program's own text viewer: a read-only, monospaced view of a text file
// (the report, the run notes, the project file) with find, copy, print and
// export to PDF. Used when no viewer program is configured ("Word Processor"
// setting). Printed pages keep the file's line layout under a header with the
// project title and the file name and over the page number.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace pylox {

inline const char* const kNotFound = "Not found";
inline const char* const kWrapped = "Passed the end; continued from the top";

class TTextWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TTextWindow(QWidget* parent = nullptr);

  // Loads the file; false (and an empty view) when it cannot be read.
  bool LoadFile(const QString& path);
  const QString& FilePath() const { return fPath; }
  QPlainTextEdit* Editor() const { return fText; }
  QLineEdit* FindField() const { return fFindText; }
  QLabel* FindState() const { return fFindState; }

  // Selects the next occurrence of the find field's text after the cursor,
  // wrapping round to the start with the note kWrapped; false when there is
  // none, with the note kNotFound and the view left where it was.
  bool FindNext();
  void ShowFindBar();

  // The project title printed in the header of every page.
  void SetProjectTitle(const QString& title) { fProjectTitle = title; }
  // Asks for a file name (proposing the text's own name with .pdf) and
  // writes the pages there; false when cancelled or not written (said why).
  bool ExportPdf();
  // Prints through the print dialog; with no printer installed says so and
  // points to Export PDF.
  void Print();

 private:
  QString fPath;
  QString fProjectTitle;
  QPlainTextEdit* fText = nullptr;
  QWidget* fFindBar = nullptr;
  QLineEdit* fFindText = nullptr;
  QLabel* fFindState = nullptr;
};

// How a file read for showing is turned into text: UTF-8 when it is valid
// UTF-8, otherwise Latin-1 (the engine's reports are plain 8-bit text).
QString DecodeTextFile(const QByteArray& bytes);

}  // namespace pylox
