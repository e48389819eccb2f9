// pyloxwin: the windowed program.
//
//   pyloxwin [PROJECT]
#include <QApplication>
#include <QSurfaceFormat>

#include "frontend/ui/Main.h"

int main(int argc, char** argv) {
  // The 3D view draws with the fixed-function pipeline: every OpenGL context
  // of the program is a 2.1 compatibility context with a 24-bit depth buffer.
  QSurfaceFormat format;
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setDepthBufferSize(24);
  QSurfaceFormat::setDefaultFormat(format);

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pylox 2023"));

  pylox::TMainForm window;
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  window.Start(arguments);
  return QApplication::exec();
}
