// pyloxwin: the windowed program.
//
//   pyloxwin [PROJECT]
#include <QApplication>

#include "frontend/results/View3DScene.h"
#include "frontend/ui/Main.h"

int main(int argc, char** argv) {
  pylox::UseFixedFunctionOpenGL();  // the 3D view's fixed-function pipeline

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pylox 2023"));

  pylox::TMainForm window;
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  window.Start(arguments);
  return QApplication::exec();
}
