// The results of an analysed project as one JSON document, for scripts: the
// project's title, units and design method, every case's shaft, result rows,
// final values, warnings and load-settlement tables, the load distribution,
// the design-chart tables, the engine's status and the run notes' error and
// warning lines. The fields and their units are documented in
// docs/results-json.md; kResultsJsonVersion changes whenever a field changes
// its meaning or disappears.
//
// Everything is read from the files of the run beside the project, with the
// readers the windows use: the project model, the plot data reader (load
// distribution) and the report reader (cases, warnings, design charts).
// Numbers are those of the files: a report value keeps the digits it was
// printed with, a value the report filled with asterisks is null.
#pragma once

#include <QJsonObject>
#include <QString>

namespace pylox {

inline constexpr int kResultsJsonVersion = 1;
inline constexpr const char* kResultsJsonFormat = "pylox-results";

// How the engine's run ended, as the runner tells it.
struct TRunOutcome {
  int status = 0;
  QString meaning;  // the status's meaning ("run completed", ...)
};

// The document of the project's last run. Raises EInOutError when, for a
// run of status 0, the project, its report or its plot data cannot be read;
// a failed run gives what its files hold (a project the model cannot read:
// no title, units or design, and the reason).
QJsonObject ProjectResultsJson(const QString& projectFile, const TRunOutcome& run);

// Writes the document into `jsonFile` (under a temporary name, renamed once
// complete). Raises EInOutError with the reason.
void WriteProjectResultsJson(const QString& projectFile, const TRunOutcome& run, const QString& jsonFile);

}  // namespace pylox
