// pylox-run --xlsx FILE PROJECT: the graphs of the analysed project and its
// capacity tables in a workbook, written without a display.
#include "frontend/results/WorkbookCommand.h"

#include <iostream>

#include "frontend/results/PlotsCommand.h"
#include "frontend/results/WorkbookWriter.h"

namespace pylox {

int xlsxCommand(int argc, char** argv, const std::string& file, const std::string& project) {
  return WriteResultFiles(argc, argv, project, "workbook", "workbook", [&] {
    const QString target = QString::fromLocal8Bit(file.c_str());
    const TWorkbookResult result = WriteProjectWorkbook(QString::fromLocal8Bit(project.c_str()), target);
    if (result.truncated) std::cout << "note: some charts show only the first 255 curves\n";
    return QStringList{target};
  });
}

}  // namespace pylox
