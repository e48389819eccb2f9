#include "engine/Engine.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>

#include "engine/CapacityDriver.h"
#include "engine/FixedFormat.h"
#include "engine/ListInput.h"
#include "engine/ReadProject.h"

namespace pylox {

namespace {

constexpr const char* kRunFileName = "names.dat";
constexpr int kRunFileLines = 1 + kFileRoleCount;

std::string stripLineEnd(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
  return s;
}

std::string trimTrailingBlanks(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

// Reads the lines of a file, at most `limit` of them (a file with more
// leaves `lines` at limit + 1).
bool readLines(const std::string& path, std::vector<std::string>& lines,
               size_t limit = std::numeric_limits<size_t>::max()) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (lines.size() <= limit && std::getline(in, line)) lines.push_back(stripLineEnd(line));
  return !in.bad();
}

// No project comes near this size; a larger file, or one that is not a
// regular file (a device, a pipe, a folder), is refused before it is read,
// so that reading it cannot take the memory or the time of the host.
constexpr std::uintmax_t kMaxProjectFileBytes = 16u * 1024u * 1024u;
// Nor does a project come near this many lines (40 layers of a few lines
// each); a file of blank lines within the size is refused without being
// read to its end.
constexpr size_t kMaxProjectLines = 100000;

// Why the project file cannot be read, or empty when it can be.
std::string projectFileProblem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return "cannot be opened";
  if (!fs::is_regular_file(status)) return "is not a regular file";
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return "cannot be opened";
  if (size > kMaxProjectFileBytes) return "is larger than 16 MB";
  return {};
}

struct PathParts {
  std::string drive, directory, name, extension;
};

// Splits a path into drive, directory (with its trailing separator), base
// name and extension (with its dot, at most 5 characters).
PathParts splitPath(const std::string& path) {
  PathParts parts;
  std::string rest = path;
  if (rest.size() >= 2 && rest[1] == ':') {
    parts.drive = rest.substr(0, 2);
    rest.erase(0, 2);
  }
  const auto slash = rest.find_last_of("/\\");
  if (slash != std::string::npos) {
    parts.directory = rest.substr(0, slash + 1);
    rest.erase(0, slash + 1);
  }
  const auto dot = rest.find_last_of('.');
  if (dot != std::string::npos) {
    parts.extension = rest.substr(dot, 5);
    rest.erase(dot);
  }
  parts.name = rest;
  return parts;
}

std::string nameAndExtension(const std::string& path) {
  const PathParts p = splitPath(path);
  return p.name + p.extension;
}

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

std::string twoDigits(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

void writeRunNote(EngineRun& run, const std::string& text) {
  run.notes.line(Line().x(5).a(text).str());
  run.notes.flush();
  run.console(text);
}

// Opens the run notes on their own to report a run that cannot go on.
void reportRunFailure(const RunFileNames& names, const std::string& text) {
  const std::string& notesPath = names.paths[kNotesFile];
  if (notesPath.empty()) return;
  TextFile notes;
  if (!notes.create(notesPath)) return;
  notes.line(Line().x(5).a(text).str());
}

std::string inputErrorNote(const std::string& file, const InputError& e) {
  std::string where = file;
  if (e.line() > 0) where += ", line " + std::to_string(e.line());
  if (e.item() > 0) where += ", item " + std::to_string(e.item());
  return "*** INPUT ERROR in " + where + ": " + e.what();
}

int statusOf(const InputError& e) {
  switch (e.kind()) {
    case InputError::Kind::Malformed: return kStatusMalformedInput;
    case InputError::Kind::EndOfFile: return kStatusTruncatedInput;
    case InputError::Kind::OutOfRange: return kStatusInputOutOfRange;
  }
  return kStatusMalformedInput;
}

void writeDepthBeyondProfileWarning(EngineRun& run) {
  const std::string lines[] = {
      "", "",
      Line().x(5).a("*********************WARNING**********************"),
      Line().x(5).a("PLEASE PROVIDE THE SOIL DEPTH THAT IS TWO-DIAMETER DEEPER"),
      Line().x(5).a("THAN THE TIP OF DRILLED SHAFTS"),
      "", ""};
  for (const std::string& l : lines) run.notesAndReport(l);
}

}  // namespace

void EngineRun::console(std::string_view text) const {
  if (!consoleOn_) return;
  std::cerr << text << '\n';
}

void EngineRun::notesAndReport(std::string_view text) {
  notes.line(text);
  report.line(text);
}

int readRunFile(const std::string& path, RunFileNames& names) {
  std::vector<std::string> lines;
  if (!readLines(path, lines)) return kStatusNoRunFile;
  // A path longer than the engine takes is not cut short: the cut path
  // would name another file, and results would be written over it.
  for (size_t k = 1; k < lines.size() && k < static_cast<size_t>(kRunFileLines); ++k)
    if (lines[k].size() > kMaxPathLength) return kStatusNoRunFile;
  for (size_t k = 1; k < lines.size() && k < static_cast<size_t>(kRunFileLines); ++k)
    names.paths[k - 1] = trimTrailingBlanks(lines[k]);
  names.version = fmtA(lines.empty() ? std::string() : lines[0], 12);
  if (lines.size() < static_cast<size_t>(kRunFileLines)) return kStatusShortRunFile;
  for (const std::string& p : names.paths)
    if (p.empty()) return kStatusShortRunFile;
  return kStatusOk;
}

void writeReportHeader(TextFile& file, const std::string& version) {
  const std::string rule = Line().x(5).fill('=', 73);
  file.line(rule);
  file.line();
  file.line(Line().x(20).a("  PYLOX for Windows, Version ").a(version, 12).str());
  file.line();
  file.line(Line().x(20).a("VERTICALLY LOADED DRILLED SHAFT ANALYSIS").str());
  file.line();
  file.line(rule);
  file.lines(2);
}

void writeFileBlock(TextFile& report, const RunFileNames& names) {
  const PathParts project = splitPath(names.paths[kProjectFile]);
  report.line(Line().x(5).a("Path to file locations      : ").a(trimTrailingBlanks(project.drive + project.directory)).str());
  report.line(Line().x(5).a("Name of input data file     : ").a(trimTrailingBlanks(project.name + project.extension)).str());
  report.line(Line().x(5).a("Name of output file         : ").a(trimTrailingBlanks(nameAndExtension(names.paths[kReportFile]))).str());
  report.line(Line().x(5).a("Name of plot output file    : ").a(trimTrailingBlanks(nameAndExtension(names.paths[kPlotFile]))).str());
  report.line(Line().x(5).a("Name of runtime file        : ").a(trimTrailingBlanks(nameAndExtension(names.paths[kNotesFile]))).str());
  report.lines(2);
}

void writeRunDateTime(EngineRun& run, const std::tm& now) {
  const std::string rule = Line().x(5).fill('-', 73);
  const int month = now.tm_mon + 1;
  std::vector<std::string> lines = {rule, Line().x(26).a("Time and Date of Analysis"), rule, ""};
  if (month >= 1 && month <= 12) {
    lines.push_back(Line()
                        .x(15)
                        .a("Date:  ")
                        .a(kMonths[month - 1])
                        .a(" ")
                        .a(twoDigits(now.tm_mday))
                        .a(", ")
                        .i(now.tm_year + 1900, 4)
                        .x(5)
                        .a("Time:  ")
                        .a(twoDigits(now.tm_hour) + ":" + twoDigits(now.tm_min) + ":" + twoDigits(now.tm_sec)));
  }
  lines.push_back("");
  for (const std::string& l : lines) {
    run.report.line(l);
    run.tzListing.line(l);
  }
}

void WriteRunDateTime(EngineRun& run) {
  const std::time_t t = std::time(nullptr);
  std::tm now{};
  localtime_r(&t, &now);
  writeRunDateTime(run, now);
}

void mergeSideFile(const std::string& from, TextFile& to) {
  std::vector<std::string> lines;
  if (!readLines(from, lines)) return;
  for (const std::string& l : lines) to.line(fmtA(l, static_cast<int>(kMergedLineWidth)));
}

void mergeSideFile(TextFile& from, TextFile& to) {
  if (!from.isOpen()) return;
  std::string merged;
  from.forEachLine([&](std::string_view l) {
    while (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    merged.clear();
    appendA(merged, l, static_cast<int>(kMergedLineWidth));
    to.line(merged);
  });
}

void writeDetailedListing(EngineRun& run) {
  run.detailed.discard();
  if (run.detailedListing) run.detailedListing(run.detailed);
}

void AnalyzeProject(EngineRun& run) {
  ListInput in(run.projectLines);
  ReadResult input;
  try {
    input = readProject(in);
  } catch (const InputError& e) {
    run.status = statusOf(e);
    writeRunNote(run, inputErrorNote(run.names.paths[kProjectFile], e));
    run.report.line(Line().x(5).a(inputErrorNote(run.names.paths[kProjectFile], e)).str());
    return;
  }
  run.problem = std::move(input.problem);

  // Input echo: general input, the depth warning, the factors of safety
  // (after the models' estimates), the soil and the shaft.
  ReportWriter report(run);
  report.generalInput(run.problem);
  if (input.depthBeyondProfile) writeDepthBeyondProfileWarning(run);
  const models::Profile profile = models::buildProfile(run.problem);
  report.factorsOfSafety(run.problem);
  report.soilInformation(run.problem, profile);
  report.shaftInput(run.problem);
  if (!checkShaftControls(run)) return;

  report.computationResults();
  runCapacityAnalysis(run, profile, report);
}

int RunEngine(int& status) {
  EngineRun run;
  run.console("PYLOX analysis engine");

  status = readRunFile(kRunFileName, run.names);
  if (status == kStatusNoRunFile) {
    run.console("The run file names.dat cannot be read.");
    return status;
  }
  if (status == kStatusShortRunFile) {
    reportRunFailure(run.names, "*** RUN FILE ERROR: names.dat must name the project file and twelve result files.");
    return status;
  }

  const std::string& projectPath = run.names.paths[kProjectFile];
  std::string problem = projectFileProblem(projectPath);
  if (problem.empty() && !readLines(projectPath, run.projectLines, kMaxProjectLines)) problem = "cannot be opened";
  if (problem.empty() && run.projectLines.size() > kMaxProjectLines)
    problem = "has more than " + std::to_string(kMaxProjectLines) + " lines";
  if (!problem.empty()) {
    status = kStatusNoProjectFile;
    reportRunFailure(run.names, "*** INPUT ERROR: the project file " + projectPath + " " + problem + ".");
    return status;
  }

  struct Output {
    TextFile* file;
    FileRole role;
  };
  const Output outputs[] = {{&run.designChart, kDesignChartFile}, {&run.report, kReportFile},
                            {&run.plot, kPlotFile},               {&run.notes, kNotesFile},
                            {&run.tzListing, kTzListingFile},     {&run.qwScratch, kQwScratchFile},
                            {&run.tzPlot, kTzPlotFile},           {&run.qwPlot, kQwPlotFile},
                            {&run.loadPlot, kLoadPlotFile}};
  for (const Output& o : outputs) {
    if (!o.file->create(run.names.paths[o.role])) {
      status = kStatusCannotWrite;
      const std::string note = "*** RUN ERROR: the result file " + run.names.paths[o.role] + " cannot be created.";
      if (run.notes.isOpen()) writeRunNote(run, note);
      else reportRunFailure(run.names, note);
      return status;
    }
  }

  // The files rewritten during the run start empty, so that nothing of an
  // earlier run is merged into this run's plot data or read as its own. A
  // failure to create them leaves their text out, as it always has.
  for (auto [file, role] : {std::pair{&run.warnings, kWarningsFile}, {&run.detailed, kDetailedFile},
                            {&run.extraPlot, kExtraPlotFile}})
    file->create(run.names.paths[role]);

  writeReportHeader(run.report, run.names.version);
  writeReportHeader(run.tzListing, run.names.version);
  writeFileBlock(run.report, run.names);
  WriteRunDateTime(run);

  run.status = status;
  AnalyzeProject(run);
  status = run.status;

  writeDetailedListing(run);
  mergeSideFile(run.qwScratch, run.tzListing);
  for (TextFile* side : {&run.tzPlot, &run.extraPlot, &run.qwPlot, &run.loadPlot}) mergeSideFile(*side, run.plot);
  if (!closeResultFiles(run)) status = kStatusCannotWrite;
  return status;
}

bool closeResultFiles(EngineRun& run) {
  // The run notes close last, so that they can name the files that failed.
  TextFile* const files[] = {&run.report,    &run.plot,   &run.tzListing, &run.qwScratch,
                             &run.tzPlot,    &run.qwPlot, &run.loadPlot,  &run.designChart,
                             &run.warnings,  &run.detailed, &run.extraPlot};
  bool complete = true;
  for (TextFile* file : files) {
    file->close();
    if (!file->failed()) continue;
    complete = false;
    if (!run.notes.failed())
      writeRunNote(run, "*** RUN ERROR: the result file " + file->path() + " cannot be written completely.");
  }
  run.notes.close();
  return complete && !run.notes.failed();
}

}  // namespace pylox
