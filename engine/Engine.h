// The analysis engine: entry point, run driver and the analysis procedure.
//
// A run: the host writes names.dat in the current directory, loads the
// library, calls IPYLOX(9, 1) and unloads it. names.dat holds the version
// text of the host on line 1 and the paths of the project file and of the
// twelve result files on lines 2 to 14.
#pragma once

#include <array>
#include <ctime>
#include <string>
#include <string_view>

#include "engine/Problem.h"
#include "engine/TextFile.h"

extern "C" {
// The library's one export. Returns the run status below.
__attribute__((visibility("default"))) int IPYLOX(int a, int b);
}

namespace pylox {

// Run status returned by IPYLOX. The host tells only 0 from any other value.
enum Status : int {
  kStatusOk = 0,
  kStatusBadArguments = 1,      // IPYLOX not called with (9, 1); nothing read or written
  kStatusStrengthCurve = 2,     // load-transfer look-up beyond an input strength curve
  kStatusStrengthCurve2 = 4,    // look-up beyond the input strength curve
  kStatusMaxTransfer = 5,       // look-up beyond the input maximum load transfer
  kStatusFrictionCurve = 6,     // look-up beyond the input friction-angle curve
  kStatusNeedLayer = 7,         // the computation needed soil below the last layer
  // Conditions of the run itself; each leaves a line in the run notes when
  // the run-notes path is known.
  kStatusNoRunFile = 10,        // names.dat missing or unreadable; no file written
  kStatusShortRunFile = 11,     // names.dat has fewer than 14 lines
  kStatusNoProjectFile = 12,    // the project file cannot be opened; no result written
  kStatusCannotWrite = 13,      // a result file cannot be created
  kStatusMalformedInput = 14,   // a word of the project file is not the number expected
  kStatusTruncatedInput = 15,   // the project file ends before its last value
  kStatusInputOutOfRange = 16,  // a count or a code of the project file outside its range
  kStatusInternalError = 17,    // an unexpected failure inside the engine (out of memory)
};

// The longest path taken from names.dat.
constexpr size_t kMaxPathLength = 255;
// Lines of a merged side file are exactly this wide.
constexpr size_t kMergedLineWidth = 80;

// Roles of the paths on lines 2 to 14 of names.dat.
enum FileRole : int {
  kProjectFile,      // .px9d
  kReportFile,       // .px9o
  kPlotFile,         // .px9p
  kNotesFile,        // .px9r  processor-run notes
  kTzListingFile,    // .px9z  t-z and q-w curve listing
  kQwScratchFile,    // .px9w  q-w listing, appended to .px9z
  kTzPlotFile,       // .px9t  t-z plot data, appended to .px9p
  kQwPlotFile,       // .px9q  q-w plot data, appended to .px9p
  kLoadPlotFile,     // .px9l  load-distribution plot data, appended to .px9p
  kDesignChartFile,  // .px9c
  kWarningsFile,     // .px9k  warning collector
  kDetailedFile,     // .px9m  detailed load-transfer listing
  kExtraPlotFile,    // .px9n  extra plot data, appended to .px9p
  kFileRoleCount
};

struct RunFileNames {
  std::string version;  // 12 characters, blank-padded
  std::array<std::string, kFileRoleCount> paths;
};

// Everything one run owns: its files, its problem and its status.
struct EngineRun {
  RunFileNames names;
  std::vector<std::string> projectLines;  // the project file, read once
  TextFile report, plot, notes, tzListing, qwScratch, tzPlot, qwPlot, loadPlot, designChart;
  Problem problem;
  int status = kStatusOk;

  // Copies a line to the console (the error stream) when the environment
  // variable PYLOX_ENGINE_CONSOLE is set, so that a windowed host stays quiet.
  void console(std::string_view text) const;
  // Writes a line to the run notes and to the report.
  void notesAndReport(std::string_view text);
};

// Reads names.dat from the current directory. Returns a status other than
// kStatusOk when the file is missing or short; `names` then holds what was read.
int readRunFile(const std::string& path, RunFileNames& names);

int RunEngine(int& status);
void AnalyzeProject(EngineRun& run);
void WriteRunDateTime(EngineRun& run);
void writeRunDateTime(EngineRun& run, const std::tm& now);

void writeReportHeader(TextFile& file, const std::string& version);
void writeFileBlock(TextFile& report, const RunFileNames& names);
// Appends every line of `from` to `to`, each cut or blank-filled to 80 columns.
void mergeSideFile(const std::string& from, TextFile& to);

}  // namespace pylox
