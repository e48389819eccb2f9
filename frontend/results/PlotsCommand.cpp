// pylox-run --plots DIR PROJECT: the result graphs of the analysed project as
// PNG images and PDF pages, drawn without a display.
#include "frontend/results/PlotsCommand.h"

#include <QGuiApplication>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "frontend/components/Misc.h"
#include "frontend/results/PlotImages.h"

namespace pylox {

// The application object is built before write runs any Qt drawing or file code, and it stays
// alive until this function returns.
int WriteResultFiles(int argc, char** argv, const std::string& project, const char* label, const char* what,
                     const std::function<QStringList()>& write, bool draws) {
  std::unique_ptr<QCoreApplication> app;
  if (draws) {
    // The offscreen platform is chosen only when none is set in the environment. It has to be set
    // before QGuiApplication is constructed.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    app = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  try {
    // Files are listed only after write returns, so nothing is printed when it throws.
    for (const QString& file : write()) std::cout << label << ": " << file.toLocal8Bit().constData() << "\n";
    return 0;
  } catch (const Exception& e) {
    QString message = e.Message();
    // Carriage returns become spaces; line feeds are left as they are.
    message.replace(QLatin1Char('\r'), QLatin1Char(' '));
    std::cerr << "pylox-run: cannot write the " << what << " of " << project << ": " << message.toLocal8Bit().constData() << "\n";
    return 1;
  }
}

int plotsCommand(int argc, char** argv, const std::string& folder, const std::string& project) {
  return WriteResultFiles(argc, argv, project, "plot", "plots", [&] {
    return WriteProjectPlots(QString::fromLocal8Bit(project.c_str()), QString::fromLocal8Bit(folder.c_str()));
  });
}

}  // namespace pylox
