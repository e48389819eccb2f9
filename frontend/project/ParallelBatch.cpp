#include "frontend/project/ParallelBatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "host/RunSteps.h"
#include "frontend/project/BatchRun.h"
#include "frontend/project/BatchSummary.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"

extern char** environ;

namespace pylox {

namespace {

// The log of one file, as the dialog writes it, and whether the file failed.
struct TFileBlock : TBatchLogLines {
  bool ready = false;
  bool failed = false;
  bool stops = false;  // the batch stops after this file (no empty line follows)
};

// What the parent knows of a file before its engine run.
struct TPreparedFile {
  QString fullPath;
  bool needsRun = false;
  QString resultKey;  // the project's path without extension: its results' names
};

// The log goes to standard output and to the messages file, line by line.
class TBatchOutput : public TBatchLog {
 public:
  TBatchOutput(std::ostream& out, QFile& messages) : fOut(out), fMessages(messages) {}
  void AddLine(const QString& line) override {
    const QByteArray bytes = line.toUtf8();
    fOut << bytes.constData() << '\n';
    fMessages.write(bytes + "\r\n");
  }
  void Flush() {
    fOut.flush();
    fMessages.flush();
  }

 private:
  std::ostream& fOut;
  QFile& fMessages;
};

class TParallelBatch {
 public:
  TParallelBatch(const TParallelBatchRequest& request, const QStringList& fullPaths, TBatchOutput& output,
                 std::ostream* progress)
      : fRequest(request), fPaths(fullPaths), fBlocks(fullPaths.size()), fOutput(output), fProgress(progress) {
    if (!request.jsonDir.isEmpty()) fJsonFiles = BatchJsonFiles(fullPaths, request.jsonDir);
    for (const QString& path : fullPaths) fSummary.push_back({path, QStringLiteral("not run"), QString()});
  }

  // Every listed project's status and document, once Run is over.
  const std::vector<TBatchSummaryEntry>& Summary() const { return fSummary; }

  // Returns true when no file failed.
  bool Run() {
    const int n = Count();
    while (fFlushed < n && !fStopped) {
      while (fNext < n && fRunning.size() < static_cast<size_t>(fRequest.jobs) && !fStopSeen) {
        if (!StartNext()) break;
      }
      if (!fRunning.empty()) WaitForOne();
      FlushReady();
    }
    while (!fRunning.empty()) WaitForOne();  // after a stop: let started runs end
    if (fProgress != nullptr && n > 0) *fProgress << '\n' << std::flush;
    return !fAnyFailed;
  }

 private:
  int Count() const { return static_cast<int>(fPaths.size()); }

  // Logs what precedes the engine run of file `index` (0-based), and starts
  // it when it is to run; false when it must wait for a run of the same
  // project to end first.
  bool StartNext() {
    const int index = fNext;
    TFileBlock& block = fBlocks[index];
    const TPreparedFile file = Prepare(index, block);
    if (!file.needsRun) {
      Finish(index, false);
      ++fNext;
      return true;
    }
    if (fRunningKeys.count(file.resultKey) != 0) {
      block.lines.clear();  // logged again when it can start
      return false;
    }
    const pid_t pid = Spawn(file.fullPath, fJsonFiles.value(index));
    if (pid <= 0) {
      Complete(index, false, 0);
    } else {
      fRunning[pid] = {index, file.resultKey};
      fRunningKeys.insert(file.resultKey);
    }
    ++fNext;
    return true;
  }

  TPreparedFile Prepare(int index, TFileBlock& block) {
    TPreparedFile file;
    file.fullPath = fPaths[index];
    LogBatchFileHeader(block, index + 1, Count(), file.fullPath);
    block.AddLine(QStringLiteral("- Reading File"));
    if (const QString refusal = BatchOpenRefusal(file.fullPath); !refusal.isEmpty()) {
      block.AddMessage(refusal);
      block.failed = true;
      fSummary[index].status =
          QFileInfo(file.fullPath).isFile() ? QStringLiteral("refused") : QStringLiteral("missing");
      return file;
    }
    block.AddLine(QStringLiteral("- Analyzing File"));
    const std::unique_ptr<TProgramData> data = TProgramData::CreateFromFile(fTables, file.fullPath, ffVersion9);
    if (const QString refusal = BatchRunRefusal(*data); !refusal.isEmpty()) {
      block.AddMessage(refusal);
      block.failed = true;
      fSummary[index].status = QStringLiteral("refused");
      return file;
    }
    const QFileInfo info(file.fullPath);
    file.needsRun = true;
    file.resultKey = QDir(info.canonicalPath()).filePath(info.completeBaseName());
    return file;
  }

  // Starts `program --batch-job PROJECT [--json FILE]`.
  pid_t Spawn(const QString& project, const QString& jsonFile) const {
    std::string path = QFile::encodeName(project).toStdString();
    std::string program = fRequest.jobProgram;
    std::string option = "--batch-job";
    std::string jsonOption = "--json";
    std::string json = QFile::encodeName(jsonFile).toStdString();
    std::vector<char*> argv{program.data(), option.data(), path.data()};
    if (!jsonFile.isEmpty()) argv.insert(argv.end(), {jsonOption.data(), json.data()});
    argv.push_back(nullptr);
    // The job's own output (none is expected) stays out of the log.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
  }

  void WaitForOne() {
    int status = 0;
    pid_t pid = 0;
    do {
      pid = waitpid(-1, &status, 0);
    } while (pid < 0 && errno == EINTR);
    if (pid < 0) {  // no child left that we know of
      for (const auto& [child, job] : fRunning) Complete(job.index, false, 0);
      fRunning.clear();
      fRunningKeys.clear();
      return;
    }
    const auto found = fRunning.find(pid);
    if (found == fRunning.end()) return;
    const TRunningJob job = found->second;
    fRunning.erase(found);
    fRunningKeys.erase(job.resultKey);
    if (WIFEXITED(status) && WEXITSTATUS(status) < kBatchJobNotBound)
      Complete(job.index, true, WEXITSTATUS(status));
    else if (WIFEXITED(status))
      Complete(job.index, false, 0);
    else  // ended by a signal: the engine failed
      Complete(job.index, true, kStatusInternalError);
  }

  void Complete(int index, bool bound, int status) {
    const TBatchEngineOutcome outcome = BatchEngineOutcome(bound, status);
    if (bound) fSummary[index] = {fPaths[index], QString::number(status), fJsonFiles.value(index)};
    TFileBlock& block = fBlocks[index];
    block.AddMessage(outcome.message);
    block.failed = outcome.failed;
    Finish(index, outcome.result > 1);
  }

  void Finish(int index, bool stops) {
    TFileBlock& block = fBlocks[index];
    block.stops = stops;
    if (stops)
      fStopSeen = true;
    else
      block.AddLine(QString());
    block.ready = true;
    ++fDone;
    ShowProgress();
  }

  // Writes the blocks of the files finished so far, in list order.
  void FlushReady() {
    while (fFlushed < Count() && fBlocks[fFlushed].ready && !fStopped) {
      const TFileBlock& block = fBlocks[fFlushed];
      for (const QString& line : block.lines) fOutput.AddLine(line);
      fAnyFailed = fAnyFailed || block.failed;
      fStopped = block.stops;
      ++fFlushed;
    }
    fOutput.Flush();
  }

  void ShowProgress() {
    if (fProgress == nullptr) return;
    *fProgress << "\rpylox-run: " << fDone << "/" << Count() << " files done" << std::flush;
  }

  struct TRunningJob {
    int index = 0;
    QString resultKey;
  };

  const TParallelBatchRequest& fRequest;
  QStringList fPaths;
  std::vector<TFileBlock> fBlocks;
  TBatchOutput& fOutput;
  std::ostream* fProgress;
  QStringList fJsonFiles;  // the documents of the jobs, by list index; empty without a JSON folder
  std::vector<TBatchSummaryEntry> fSummary;
  TProjectTables fTables;  // the projects are read one at a time, into these
  std::map<pid_t, TRunningJob> fRunning;
  std::set<QString> fRunningKeys;
  int fNext = 0;
  int fFlushed = 0;
  int fDone = 0;
  bool fStopSeen = false;  // a finished file stops the batch: start no more
  bool fStopped = false;   // the log reached that file
  bool fAnyFailed = false;
};

int Usage() {
  std::cerr << "usage: pylox-run --batch LIST.pyb [--jobs N] [--json-dir DIR]\n";
  return 2;
}

// The options after the list: `--jobs N` and `--json-dir DIR`, each at most
// once; false on anything else.
bool ReadBatchOptions(int argc, char** argv, TParallelBatchRequest& request) {
  bool jobsSeen = false;
  for (int i = 3; i < argc; i += 2) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return false;
    if (option == "--jobs" && !jobsSeen) {
      char* end = nullptr;
      const long jobs = std::strtol(argv[i + 1], &end, 10);
      if (end == argv[i + 1] || *end != '\0' || jobs < 1 || jobs > 1024) return false;
      request.jobs = static_cast<int>(jobs);
      jobsSeen = true;
    } else if (option == "--json-dir" && request.jsonDir.isEmpty() && *argv[i + 1] != '\0') {
      request.jsonDir = QFile::decodeName(argv[i + 1]);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int RunBatchInParallel(const TParallelBatchRequest& request, std::ostream& out, std::ostream* progress) {
  QString error;
  const QStringList files = ReadBatchList(request.listFile, &error);
  if (!error.isEmpty()) {
    std::cerr << "pylox-run: cannot read the list file " << request.listFile.toLocal8Bit().constData() << ": "
              << error.toLocal8Bit().constData() << "\n";
    return 2;
  }
  const QFileInfo list(request.listFile);
  QFile messages(list.absoluteDir().filePath(list.completeBaseName() + kBatchMessagesExtension));
  if (!messages.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::cerr << "pylox-run: cannot write the messages file " << messages.fileName().toLocal8Bit().constData()
              << ": " << messages.errorString().toLocal8Bit().constData() << "\n";
    return 2;
  }
  TBatchOutput output(out, messages);
  LogBatchRunStart(output);
  if (!request.jsonDir.isEmpty() && !QDir().mkpath(request.jsonDir)) {
    std::cerr << "pylox-run: cannot create the JSON folder " << request.jsonDir.toLocal8Bit().constData() << "\n";
    return 2;
  }
  TParallelBatch batch(request, BatchFullPaths(files, QDir::currentPath()), output, progress);
  const bool allAnalysed = batch.Run();
  LogBatchRunEnd(output);
  output.Flush();
  if (!request.jsonDir.isEmpty()) {
    const QString summary = QDir(request.jsonDir).filePath(QString::fromLatin1(kBatchSummaryName));
    if (QString error; !WriteBatchSummary(batch.Summary(), summary, &error)) {
      std::cerr << "pylox-run: cannot write the summary " << summary.toLocal8Bit().constData() << ": "
                << error.toLocal8Bit().constData() << "\n";
      return 2;
    }
  }
  return allAnalysed ? 0 : 1;
}

int RunBatchJob(const std::string& projectPath) {
  const QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("pylox-run-XXXXXX")));
  if (!folder.isValid()) return kBatchJobNotBound;
  const std::string library = programDirectory() + "/" + kEngineLibraryName;
  const EngineCallResult r = runEngine(projectPath, folder.path().toStdString(), library);
  if (r.outcome != EngineCallResult::Outcome::Ran) return kBatchJobNotBound;
  return r.status < kBatchJobNotBound ? r.status : kStatusInternalError;
}

int BatchCommand(int argc, char** argv) {
  const std::string option = argv[1];
  if (option == "--batch-job") {
    if (argc != 3) return Usage();
    return RunBatchJob(argv[2]);
  }
  TParallelBatchRequest request;
  request.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (argc < 3 || !ReadBatchOptions(argc, argv, request)) return Usage();
  request.jobProgram = "/proc/self/exe";
  // The project reader needs an application object, never a display. The
  // application object takes the environment's locale for the process: the
  // process keeps the one it had.
  const std::string processLocale = std::setlocale(LC_ALL, nullptr);
  QCoreApplication app(argc, argv);
  std::setlocale(LC_ALL, processLocale.c_str());
  request.listFile = QFile::decodeName(argv[2]);
  std::ostream* progress = isatty(STDERR_FILENO) ? &std::cerr : nullptr;
  return RunBatchInParallel(request, std::cout, progress);
}

}  // namespace pylox
