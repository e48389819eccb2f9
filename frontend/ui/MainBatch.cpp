// TMainForm: opening and running one file of the batch run. The log
// messages are the batch's (frontend/project/BatchRun.h); nothing here asks
// the user anything. Each file is read into the batch's own tables and
// project, never into the open one, and run as it stands on disk: the open
// project and the listed files are left as they are.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <utility>

#include "frontend/project/BatchRun.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/ui/Main.h"
#include "frontend/ui/Prompts.h"
#include "host/RunSteps.h"

namespace pylox {

namespace {

// The result files of a run of `ran` copied beside `original`, named after it.
void PlaceResults(const QString& ran, const QString& original) {
  for (const std::string& extension : resultExtensions()) {
    const QString from = QString::fromStdString(withExtension(ran.toStdString(), extension));
    const QString to = QString::fromStdString(withExtension(original.toStdString(), extension));
    if (!QFileInfo::exists(from)) continue;
    QFile::remove(to);
    QFile::copy(from, to);
  }
}

}  // namespace

bool TMainForm::OpenFileBatch(const QString& fname, QString& msg) {
  fBatchData.reset();
  fBatchSource.clear();
  msg = BatchOpenRefusal(fname);
  // An older format is read by its own reader; the engine gets the project
  // in the current format from a scratch copy (RunFileBatch).
  const bool older = msg == QLatin1String(kBatchOlderFormat);
  if (!msg.isEmpty() && !older) return false;
  msg.clear();
  const QFileInfo file(fname);
  QDir::setCurrent(file.absolutePath());
  if (fBatchTables == nullptr) fBatchTables = std::make_unique<TProjectTables>();
  fBatchData = TProgramData::CreateFromFile(*fBatchTables, file.absoluteFilePath(),
                                            older ? FilterOfFileName(fname) : ffVersion9);
  if (older) fBatchSource = file.absoluteFilePath();
  // The reader's own message, as on any opening; the log says the file was
  // not analysed (RunFileBatch).
  if (!fBatchData->ReadError().isEmpty()) Prompts().Message(TMsgKind::Information, fBatchData->ReadError());
  return true;
}

int TMainForm::RunFileBatch(QString& msg) {
  // One run for each file opened.
  const std::unique_ptr<TProgramData> data = std::move(fBatchData);
  if (data == nullptr) {
    msg = kBatchUntitled;
    return kBatchGoOn;
  }
  msg = BatchRunRefusal(*data);
  if (!msg.isEmpty()) {
    // A refused check warns as in the Run command.
    if (data->ReadError().isEmpty())
      if (const QString problem = CheckDataMessage(*data); !problem.isEmpty())
        Prompts().Message(TMsgKind::Warning, problem);
    return kBatchGoOn;
  }
  const QString source = std::exchange(fBatchSource, QString());
  QString runPath = data->FileName;
  QTemporaryDir scratch;
  if (!source.isEmpty()) {
    runPath = scratch.filePath(QFileInfo(source).completeBaseName() + ".px9d");
    QFile converted(runPath);
    if (!scratch.isValid() || !converted.open(QIODevice::WriteOnly) || converted.write(data->SaveToBytes()) < 0 ||
        !converted.flush()) {
      msg = QStringLiteral("  * Not analyzed: the converted project could not be written to a scratch folder");
      return kBatchGoOn;
    }
  }
  const TBatchEngineCall call = RunEngineForBatch(*this, runPath, EngineLibrary);
  QDir::setCurrent(QFileInfo(data->FileName).absolutePath());
  if (call.reinitialize) {
    msg = kBatchReinitialize;
    return kBatchStop;
  }
  const TBatchEngineOutcome outcome = BatchEngineOutcome(call.bound, call.status);
  msg = outcome.message;
  if (!source.isEmpty()) {
    if (call.bound) PlaceResults(runPath, source);
    msg = QLatin1String(kBatchConverted) + "\r" + msg;
  }
  return outcome.result;
}

}  // namespace pylox
