// pylox-run --convert OLD NEW: an old project rewritten in the current format
// through the front end's project model.
#include "frontend/project/ConvertCommand.h"

#include <QCoreApplication>

#include <cstdlib>
#include <iostream>

#include "frontend/project/ConvertProject.h"

namespace pylox {

int convertCommand(int argc, char** argv, const std::string& oldName, const std::string& newName) {
  // The project tables need an application object; no window is ever
  // shown, so no display and no GUI platform plugin either.
  QCoreApplication app(argc, argv);
  QString error = ConvertProject(QString::fromLocal8Bit(oldName.c_str()), QString::fromLocal8Bit(newName.c_str()));
  if (error.isEmpty()) {
    std::cout << "converted " << oldName << " to " << newName << "\n";
    return 0;
  }
  // The reader's messages put the line and item before a carriage return.
  error.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  std::cerr << "pylox-run: cannot convert " << oldName << ": " << error.toLocal8Bit().constData() << "\n";
  return 1;
}

}  // namespace pylox
