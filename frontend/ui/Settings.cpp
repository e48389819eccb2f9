/*
 * Reads and writes the main window's settings in the platform's native per-user store, under the
 * group kGroup. ReadSettings falls back to defaults when the group is missing and accepts saved
 * window bounds only when all five values are present; WriteSettings writes every value and syncs.
 * The remaining helpers keep the recent-file list gap-free and most-recent-first, fit a window
 * rectangle onto the desktop, and build numbered menu captions.
 */
#include "frontend/ui/Settings.h"

#include <QDir>

#include <algorithm>

namespace pylox {

TSetting<QString> settings::RecentFile(int i) {
  // The key names are built once: "File1" up to "File" followed by kRecentFileCount.
  static const std::array<QByteArray, kRecentFileCount> names = [] {
    std::array<QByteArray, kRecentFileCount> n;
    for (int k = 0; k < kRecentFileCount; ++k) n[k] = "File" + QByteArray::number(k + 1);
    return n;
  }();
  // i is clamped, so 0 reads "File1" and anything above the count reads the last key.
  return {names[std::clamp(i, 1, kRecentFileCount) - 1].constData(), QString()};
}

int TMainSettings::NumberPrevFile() const {
  return static_cast<int>(std::count_if(PrevFile.begin(), PrevFile.end(), [](const QString& f) { return !f.isEmpty(); }));
}

QSettings OpenSettingsStore() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(settings::kOrganisation),
                   QLatin1String(settings::kApplication));
}

void ReadSettings(QSettings& store, TMainSettings& s) {
  using namespace settings;
  // This is checked before beginGroup because childGroups lists only the groups at the current
  // level.
  const bool exists = store.childGroups().contains(QLatin1String(kGroup));
  store.beginGroup(QLatin1String(kGroup));
  if (!exists) {
    s.DefSIUnits = SIUnits.Default;
    s.DefWindowsPos = WindowsPos.Default;
    s.PrevFile = {};
  } else {
    // An empty stored value keeps the value s already holds.
    if (const QString v = WordProcessor.Read(store); !v.isEmpty()) s.WordProcessor = v;
    if (const QString v = Directory.Read(store); !v.isEmpty()) s.CurDir = v;
    for (int i = 1; i <= kRecentFileCount; ++i) s.PrevFile[i - 1] = RecentFile(i).Read(store);
    // Any stored value other than 2 becomes 1.
    s.DefSIUnits = SIUnits.Read(store) == 2 ? 2 : 1;
    s.DefWindowsPos = WindowsPos.Read(store);
    const bool complete = WindowsState.Exists(store) && BoundLeft.Exists(store) && BoundTop.Exists(store) &&
                          BoundWidth.Exists(store) && BoundHeight.Exists(store);
    // Saved bounds are used only when a position is asked for and every bound value was stored;
    // otherwise the position setting is reset to 0.
    if (s.DefWindowsPos > 0 && complete) {
      s.DefWindowsState = WindowsState.Read(store);
      s.DefBoundLeft = BoundLeft.Read(store);
      s.DefBoundTop = BoundTop.Read(store);
      s.DefBoundWidth = BoundWidth.Read(store);
      s.DefBoundHeight = BoundHeight.Read(store);
    } else {
      s.DefWindowsPos = 0;
    }
  }
  store.endGroup();
  // The recent list is kept without gaps.
  std::stable_partition(s.PrevFile.begin(), s.PrevFile.end(), [](const QString& f) { return !f.isEmpty(); });
}

void WriteSettings(QSettings& store, const TMainSettings& s) {
  using namespace settings;
  store.beginGroup(QLatin1String(kGroup));
  WordProcessor.Write(store, s.WordProcessor);
  Directory.Write(store, s.CurDir);
  SIUnits.Write(store, s.DefSIUnits);
  WindowsPos.Write(store, s.DefWindowsPos);
  WindowsState.Write(store, s.DefWindowsState);
  BoundLeft.Write(store, s.DefBoundLeft);
  BoundTop.Write(store, s.DefBoundTop);
  BoundWidth.Write(store, s.DefBoundWidth);
  BoundHeight.Write(store, s.DefBoundHeight);
  for (int i = 1; i <= kRecentFileCount; ++i) RecentFile(i).Write(store, s.PrevFile[i - 1]);
  store.endGroup();
  store.sync();
}

namespace {

// One axis of CheckFormIsEntireVisible.
void FitAxis(int& start, int& length, int desktopStart, int desktopLength) {
  const int desktopEnd = desktopStart + desktopLength;
  // A start outside the desktop moves to its start, with the length capped. For a desktop from 0
  // to 1000, a start of 900 with length 300 becomes start 700, and length 1200 becomes start 0 and
  // length 1000.
  if (start < desktopStart || start > desktopEnd) {
    start = desktopStart;
    length = std::min(length, desktopLength);
  } else if (start + length > desktopEnd) {
    if (length > desktopLength) {
      start = desktopStart;
      length = desktopLength;
    } else {
      start = desktopEnd - length;
    }
  }
}

}  // namespace

// height comes before width in the parameters; each is passed with its own axis.
void CheckFormIsEntireVisible(int& left, int& top, int& height, int& width, const QRect& desktop) {
  FitAxis(left, width, desktop.left(), desktop.width());
  FitAxis(top, height, desktop.top(), desktop.height());
}

void UpdatePrevFile(std::array<QString, settings::kRecentFileCount>& PrevFile, const QString& file) {
  auto found = std::find(PrevFile.begin(), PrevFile.end(), file);
  // A file already first leaves the list as it is.
  if (found == PrevFile.begin()) return;
  // A new file takes the last slot, so the oldest entry drops off.
  if (found == PrevFile.end()) found = PrevFile.end() - 1;
  // Entries before the found one shift down by one: {a, b, c} with c gives {c, a, b}.
  std::rotate(PrevFile.begin(), found, found + 1);
  PrevFile.front() = file;
}

void RemovePrevFile(std::array<QString, settings::kRecentFileCount>& PrevFile, int index) {
  if (index < 0 || index >= settings::kRecentFileCount) return;
  // Later entries move up one place and the last slot is cleared.
  std::move(PrevFile.begin() + index + 1, PrevFile.end(), PrevFile.begin() + index);
  PrevFile.back().clear();
}

QString RecentFileCaption(int i, const QString& path, const QString& currentDir) {
  QString shown = QDir::toNativeSeparators(path);
  const QString prefix = QDir::toNativeSeparators(currentDir) + QDir::separator();
  // A path inside the current folder is shown relative to it.
  if (!currentDir.isEmpty() && shown.contains(prefix)) shown = shown.mid(shown.indexOf(prefix) + prefix.size());
  // A literal & is doubled so the menu does not take it as an accelerator.
  shown.replace(QLatin1Char('&'), QLatin1String("&&"));
  QString number = QString::number(i);
  // For example, 10 gives "1&0", making 0 the accelerator.
  number.insert(number.size() - 1, QLatin1Char('&'));  // the last digit is the accelerator
  return number + ' ' + shown;
}

}  // namespace pylox
