// Everything that asks the user something or tells the user something goes
// through one object, so that windows are written once against it and tests
// can answer in place of the user.
//
//   Prompts().Message(TMsgKind::Information, "Computations are completed.");
//   if (Prompts().Message(TMsgKind::Confirmation, text, YesNoCancel) == QMessageBox::Cancel) ...
//
// Texts use "\r" as the line break (as every message of the program is
// written); the message box shows it as a new line.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace pylox {

enum class TMsgKind { Plain, Information, Warning, Confirmation };

struct TOpenFileRequest {
  QString caption;
  QString directory;
  QStringList filters;   // in the order of the file types
  // 1-based position of a file type that lists only the files the user may
  // run (programs carry no extension of their own here); 0: none.
  int programsFilter = 0;
};
struct TOpenFileAnswer {
  QString file;          // empty when cancelled
  int filterIndex = 0;   // 1-based position of the chosen file type
};
struct TSaveFileRequest {
  QString caption;
  QString directory;
  QString proposedName;  // without folder
  QStringList filters;
  QString defaultSuffix; // without dot
};

class TUserPrompts {
 public:
  virtual ~TUserPrompts() = default;
  // Shows a message box; returns the button pressed (Ok when only OK is offered).
  virtual QMessageBox::StandardButton Message(TMsgKind kind, const QString& text,
                                              QMessageBox::StandardButtons buttons = QMessageBox::Ok);
  // The open dialog; asks nothing more.
  virtual TOpenFileAnswer OpenFile(const TOpenFileRequest& request);
  // The open dialog with several files selectable; empty when cancelled.
  virtual QStringList OpenFiles(const TOpenFileRequest& request);
  // The save dialog, which asks before overwriting; empty when cancelled.
  virtual QString SaveFile(const TSaveFileRequest& request);
  // Opens a document with the desktop's default viewer; false when there is
  // none (or it refused the file).
  virtual bool OpenWithViewer(const QString& file);
};

// The prompts in use (Qt dialogs unless replaced).
TUserPrompts& Prompts();
// Replaces the prompts for the lifetime of the object (tests answer for the user).
class TPromptsOverride {
 public:
  explicit TPromptsOverride(TUserPrompts& replacement);
  ~TPromptsOverride();
  TPromptsOverride(const TPromptsOverride&) = delete;
  TPromptsOverride& operator=(const TPromptsOverride&) = delete;

 private:
  TUserPrompts* fPrevious;
};

// "\r\n" and "\r" as new lines, for showing a message.
QString DisplayText(const QString& text);

}  // namespace pylox
