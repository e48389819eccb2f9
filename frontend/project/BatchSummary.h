// The summary table of a batch run with results as data
// (`pylox-run --batch LIST --json-dir DIR`): one CSV row per listed project,
// in list order, with its status and the final values of its first case,
// taken from the JSON document the project's own run wrote.
//
//   file,status,cases,diameter,length,QS,QB,QU,allowable_or_factored,method,unit_system,json
//
// The batch itself (the parent process) writes it from its children's
// documents, so a study cut into shards merges by concatenating the shards'
// tables without their head lines.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace pylox {

// The file name of the summary table inside the JSON folder.
inline constexpr const char* kBatchSummaryName = "summary.csv";

// What the batch knows of one listed project once it is done.
struct TBatchSummaryEntry {
  QString project;   // the full path, as the log names it
  QString status;    // the engine's status, or "missing", "refused", "not run"
  QString jsonFile;  // the document its run was to write; empty when none was to be written
};

// The document names of the listed projects in `folder`: the project's name
// with ".json"; a name taken by an earlier entry gets "-2", "-3", ...
QStringList BatchJsonFiles(const QStringList& projects, const QString& folder);

// The CSV head line and the row of one entry (its document read back; a
// document that is missing or unreadable leaves the values empty and says
// "no results" after the status).
QString BatchSummaryHead();
QString BatchSummaryRow(const TBatchSummaryEntry& entry);

// Writes the table (head and rows) into `file`; false with `error` set when
// it cannot be written.
bool WriteBatchSummary(const std::vector<TBatchSummaryEntry>& entries, const QString& file, QString* error);

}  // namespace pylox
