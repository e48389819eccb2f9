// TMainForm: opening and running one file of the batch run. The log
// messages are the batch's (frontend/project/BatchRun.h); nothing here asks
// the user anything, and the project of each file is replaced, never kept.
#include <QDir>
#include <QFileInfo>

#include "frontend/project/BatchRun.h"
#include "frontend/project/DataUnit.h"
#include "frontend/ui/Main.h"
#include "frontend/ui/Prompts.h"

namespace pylox {

bool TMainForm::OpenFileBatch(const QString& fname, QString& msg) {
  msg = BatchOpenRefusal(fname);
  if (!msg.isEmpty()) return false;
  const QFileInfo file(fname);
  HideAll();
  QDir::setCurrent(file.absolutePath());
  fSettings.CurDir = file.absolutePath();
  ReplaceProject(TProgramData::CreateFromFile(*fTables, file.absoluteFilePath(), ffVersion9));
  ClearResults();
  CheckSpeedButtons();
  // The reader's own message, as on any opening; the log says the file was
  // not analysed (RunFileBatch).
  if (!fData->ReadError().isEmpty()) Prompts().Message(TMsgKind::Information, fData->ReadError());
  return true;
}

int TMainForm::RunFileBatch(QString& msg) {
  msg = BatchRunRefusal(*fData);
  if (!msg.isEmpty()) {
    // A refused check warns as in the Run command.
    if (fData->ReadError().isEmpty())
      if (const QString problem = CheckDataMessage(*fData); !problem.isEmpty())
        Prompts().Message(TMsgKind::Warning, problem);
    return kBatchGoOn;
  }
  try {
    SaveProject();
  } catch (const std::exception& e) {
    msg = QStringLiteral("  * Not analyzed: the project file could not be saved\r    ") +
          ExceptionText(e).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return kBatchGoOn;
  }
  const TBatchEngineCall call = RunEngineForBatch(*this, fData->FileName, EngineLibrary);
  QDir::setCurrent(QFileInfo(fData->FileName).absolutePath());
  if (call.reinitialize) {
    msg = kBatchReinitialize;
    return kBatchStop;
  }
  const TBatchEngineOutcome outcome = BatchEngineOutcome(call.bound, call.status);
  msg = outcome.message;
  return outcome.result;
}

}  // namespace pylox
