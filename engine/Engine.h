// The analysis engine: run driver and the analysis procedure, behind the
// entry point of engine/EngineApi.h.
#pragma once

#include <array>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "engine/CaseResults.h"
#include "engine/EngineApi.h"
#include "engine/Problem.h"
#include "engine/TextFile.h"

namespace pylox {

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
  TextFile report, plot, notes, tzListing, designChart;
  // Sections merged at the end into the curve listing and the plot data.
  TextFile qwScratch{TextFile::Use::Scratch}, tzPlot{TextFile::Use::Scratch}, qwPlot{TextFile::Use::Scratch},
      loadPlot{TextFile::Use::Scratch};
  // Rewritten during the run; the files keep the last copy: the warning
  // collector of the current case, the detailed load-transfer listing of the
  // last call and the count of q-w plot curves.
  TextFile warnings{TextFile::Use::Scratch}, detailed, extraPlot{TextFile::Use::Scratch};
  // Writes the detailed load-transfer listing of the last call that made one.
  std::function<void(TextFile&)> detailedListing;
  Problem problem;
  int status = kStatusOk;
  // The results of every case as data, for callers in the same process that
  // read them instead of the report (the files are written all the same).
  bool keepCaseResults = false;
  std::vector<CaseResult> caseResults;

  // Copies a line to the console (the error stream) when the environment
  // variable PYLOX_ENGINE_CONSOLE is set, so that a windowed host stays quiet.
  // The variable is read once, when the run starts.
  void console(std::string_view text) const;
  bool consoleOn() const { return consoleOn_; }
  // Writes a line to the run notes and to the report.
  void notesAndReport(std::string_view text);

 private:
  bool consoleOn_ = std::getenv("PYLOX_ENGINE_CONSOLE") != nullptr;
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
void mergeSideFile(TextFile& from, TextFile& to);
// Closes every file of the run. False when a file could not be written
// completely (a full disk, a failed write or close); the run notes then name
// each such file, unless they are the file that failed.
bool closeResultFiles(EngineRun& run);
// Writes the detailed load-transfer listing kept by the run into its file.
void writeDetailedListing(EngineRun& run);

}  // namespace pylox
