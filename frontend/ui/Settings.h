// The user settings of the main window, kept per user in QSettings
// (organisation "Telmor", application "PYLOX", group "2023.9.01"). Every
// value is declared once below with its name, its type and its default.
#pragma once

#include <QRect>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <array>

namespace pylox {

// One stored value: its name and its default when missing.
template <class T>
struct TSetting {
  const char* Name;
  T Default;

  bool Exists(const QSettings& s) const { return s.contains(QLatin1String(Name)); }
  T Read(const QSettings& s) const { return s.value(QLatin1String(Name), QVariant::fromValue(Default)).template value<T>(); }
  void Write(QSettings& s, const T& value) const { s.setValue(QLatin1String(Name), QVariant::fromValue(value)); }
};

namespace settings {
inline const char* const kOrganisation = "Telmor";
inline const char* const kApplication = "PYLOX";
inline const char* const kGroup = "2023.9.01";

// No viewer program: the program's own text window shows text files.
inline const TSetting<QString> WordProcessor{"Word Processor", QString()};
// Empty: the program's own folder.
inline const TSetting<QString> Directory{"Directory", QString()};
inline const TSetting<int> SIUnits{"SIUnits", 1};
inline const TSetting<int> WindowsPos{"WindowsPos", 0};
inline const TSetting<int> WindowsState{"WindowsState", 0};
inline const TSetting<int> BoundLeft{"BoundLeft", 0};
inline const TSetting<int> BoundTop{"BoundTop", 0};
inline const TSetting<int> BoundWidth{"BoundWidth", 0};
inline const TSetting<int> BoundHeight{"BoundHeight", 0};
// "File1" ... "File10": the recent files, most recent first.
constexpr int kRecentFileCount = 10;
TSetting<QString> RecentFile(int i);  // i = 1..10
}  // namespace settings

// Window states as stored.
enum TWindowsState : int { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

struct TMainSettings {
  QString WordProcessor;
  QString CurDir;
  int DefSIUnits = 1;
  int DefWindowsPos = 0;  // 1: the placement below is valid
  int DefWindowsState = wsNormal;
  int DefBoundLeft = 0;
  int DefBoundTop = 0;
  int DefBoundWidth = 0;
  int DefBoundHeight = 0;
  std::array<QString, settings::kRecentFileCount> PrevFile;

  int NumberPrevFile() const;
  bool PlacementValid() const { return DefWindowsPos > 0; }
};

// The settings store of the program (the user's configuration file).
QSettings OpenSettingsStore();

// ReadRegister: when the group exists, "Word Processor" and "Directory"
// replace the current values unless empty; the recent files, "SIUnits" and
// "WindowsPos" are read; the placement counts as valid only when "WindowsPos"
// is above 0 and the state and the four bounds all exist. When the group is
// missing every value takes its default. CurDir and WordProcessor keep their
// values when nothing replaces them.
void ReadSettings(QSettings& store, TMainSettings& s);
// UpdateRegister: writes every value.
void WriteSettings(QSettings& store, const TMainSettings& s);

// CheckFormIsEntireVisible: fits a window rectangle into the desktop so that
// all of it is visible (moved in, and cut to the desktop's size when larger).
void CheckFormIsEntireVisible(int& left, int& top, int& height, int& width, const QRect& desktop);

// UpdatePrevFile: `file` becomes entry 1; an entry equal to it is taken out
// of its place, otherwise the last entry drops off. Nothing changes when it
// already is entry 1.
void UpdatePrevFile(std::array<QString, settings::kRecentFileCount>& PrevFile, const QString& file);
// Takes entry `index` (0-based) off the list; the entries after it move up.
void RemovePrevFile(std::array<QString, settings::kRecentFileCount>& PrevFile, int index);
// Caption of recent-file item i: "&i " + the path (item 10 "1&0 "; the
// number is the item's keyboard accelerator), without the current folder
// and the separator after it when the path lies in it; "&" doubled so that
// it is shown.
QString RecentFileCaption(int i, const QString& path, const QString& currentDir);

}  // namespace pylox
