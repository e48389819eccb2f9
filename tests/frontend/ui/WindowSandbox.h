// A main window of its own for a window test: a scratch folder as the
// current one, no stored settings, scripted answers in place of the user,
// and the engine library of the build.
#pragma once

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include "ScriptedPrompts.h"
#include "frontend/ui/Main.h"

namespace pylox::test {

inline QString ExampleProject(const QString& name) { return QStringLiteral(PYLOX_EXAMPLES_DIR "/") + name + ".px9d"; }

inline QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the file; its path, or empty when it cannot be written.
inline QString WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(bytes);
  return path;
}

struct TWindowSandbox {
  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<TScriptedPrompts> prompts;
  std::unique_ptr<TMainForm> window;

  void Open() {
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Telmor", "PYLOX").clear();
    dir = std::make_unique<QTemporaryDir>();
    QDir::setCurrent(dir->path());
    prompts = std::make_unique<TScriptedPrompts>();
    window = std::make_unique<TMainForm>();
    window->EngineLibrary = QStringLiteral(PYLOX_ENGINE_LIBRARY);
  }
  void Close() {
    window.reset();
    prompts.reset();
    dir.reset();
  }
};

}  // namespace pylox::test
