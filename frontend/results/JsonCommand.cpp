// pylox-run --json FILE PROJECT: the results of the analysed project as one
// JSON document, written without a display.
#include "frontend/results/JsonCommand.h"

#include "frontend/results/PlotsCommand.h"

namespace pylox {

int jsonCommand(int argc, char** argv, const std::string& file, const std::string& project, const TRunOutcome& run) {
  return WriteResultFiles(
      argc, argv, project, "results", "results",
      [&] {
        const QString target = QString::fromLocal8Bit(file.c_str());
        WriteProjectResultsJson(QString::fromLocal8Bit(project.c_str()), run, target);
        return QStringList{target};
      },
      false);  // reads files only: no drawing, no platform plugin
}

}  // namespace pylox
