/*
 * Answers the prompts with Qt dialogs and lets a replacement object stand in for them. Prompts()
 * returns the object gCurrent points at, or a function-static Qt instance when it is null.
 * TPromptsOverride sets gCurrent for its own lifetime and restores the previous value when
 * destroyed, so overrides nest. Each dialog is parented to the active window and run modally with
 * exec.
 */
#include "frontend/ui/Prompts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace pylox {

namespace {

// Null means the Qt dialogs below are in use.
TUserPrompts* gCurrent = nullptr;

QMessageBox::Icon IconOf(TMsgKind kind) {
  switch (kind) {
    case TMsgKind::Information: return QMessageBox::Information;
    case TMsgKind::Warning: return QMessageBox::Warning;
    case TMsgKind::Confirmation: return QMessageBox::Question;
    case TMsgKind::Plain: break;
  }
  return QMessageBox::NoIcon;
}

QString TitleOf(TMsgKind kind) {
  switch (kind) {
    case TMsgKind::Information: return QStringLiteral("Information");
    case TMsgKind::Warning: return QStringLiteral("Warning");
    case TMsgKind::Confirmation: return QStringLiteral("Confirm");
    case TMsgKind::Plain: break;
  }
  // A plain message has no icon and takes the application's display name as its title.
  return QApplication::applicationDisplayName();
}

}  // namespace

QString DisplayText(const QString& text) {
  QString shown = text;
  // The pair is replaced first so it becomes one line break, not two: "a\r\nb" gives "a\nb".
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

QMessageBox::StandardButton TUserPrompts::Message(TMsgKind kind, const QString& text,
                                                  QMessageBox::StandardButtons buttons) {
  QMessageBox box(IconOf(kind), TitleOf(kind), DisplayText(text), buttons, QApplication::activeWindow());
  // exec returns the StandardButton value of the button pressed.
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

TOpenFileAnswer TUserPrompts::OpenFile(const TOpenFileRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), request.caption, request.directory);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(request.filters);
  if (request.programsFilter > 0) {
    const auto listFor = [&dialog, &request](const QString& filter) {
      // indexOf is 0-based and programsFilter 1-based, hence the + 1; a filter not in the list
      // gives 0, which never matches because programsFilter is above 0 here.
      const bool programs = request.filters.indexOf(filter) + 1 == request.programsFilter;
      // Folders stay listed so the user can still move between them; only the files are limited to
      // ones that may be run.
      dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot | (programs ? QDir::Executable : QDir::Filters()));
    };
    // The listing is set for the initial filter and again each time the user picks another.
    listFor(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, listFor);
  }
  TOpenFileAnswer answer;
  // On cancel, file is empty and filterIndex is 0.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return answer;
  answer.file = dialog.selectedFiles().constFirst();
  // A selected filter missing from the list gives index 0.
  answer.filterIndex = static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter())) + 1;
  return answer;
}

QStringList TUserPrompts::OpenFiles(const TOpenFileRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), request.caption, request.directory);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters(request.filters);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

QString TUserPrompts::SaveFile(const TSaveFileRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), request.caption, request.directory);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(request.filters);
  dialog.setDefaultSuffix(request.defaultSuffix);
  dialog.selectFile(request.proposedName);
  // A cancelled dialog, or one with nothing selected, gives an empty name.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

TUserPrompts& Prompts() {
  static TUserPrompts qtPrompts;
  return gCurrent != nullptr ? *gCurrent : qtPrompts;
}

// The previous value is kept so that overrides must end in reverse order of creation for each to
// restore the right one.
TPromptsOverride::TPromptsOverride(TUserPrompts& replacement) : fPrevious(gCurrent) { gCurrent = &replacement; }

TPromptsOverride::~TPromptsOverride() { gCurrent = fPrevious; }

bool TUserPrompts::OpenWithViewer(const QString& file) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

}  // namespace pylox
