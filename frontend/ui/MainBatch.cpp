// TMainForm: opening and running one file of the batch run. The log
// messages are the batch's (frontend/project/BatchRun.h); nothing here asks
// the user anything. Each file is read into the batch's own tables and
// project, never into the open one, and run as it stands on disk: the open
// project and the listed files are left as they are.
#include <QDir>
#include <QFileInfo>

#include "frontend/project/BatchRun.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/ui/Main.h"
#include "frontend/ui/Prompts.h"

namespace pylox {

bool TMainForm::OpenFileBatch(const QString& fname, QString& msg) {
  fBatchData.reset();
  msg = BatchOpenRefusal(fname);
  if (!msg.isEmpty()) return false;
  const QFileInfo file(fname);
  QDir::setCurrent(file.absolutePath());
  if (fBatchTables == nullptr) fBatchTables = std::make_unique<TProjectTables>();
  fBatchData = TProgramData::CreateFromFile(*fBatchTables, file.absoluteFilePath(), ffVersion9);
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
  const TBatchEngineCall call = RunEngineForBatch(*this, data->FileName, EngineLibrary);
  QDir::setCurrent(QFileInfo(data->FileName).absolutePath());
  if (call.reinitialize) {
    msg = kBatchReinitialize;
    return kBatchStop;
  }
  const TBatchEngineOutcome outcome = BatchEngineOutcome(call.bound, call.status);
  msg = outcome.message;
  return outcome.result;
}

}  // namespace pylox
