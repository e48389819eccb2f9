/*
 * Wraps a DynamicLibrary handle together with a stored file name. Open loads it, FindProcedure
 * looks up exported names and Close releases it; the destructor and SetFileName close first, so
 * the handle never belongs to a different name. Loader failures with a recognised reason become
 * exceptions. Every other failure goes through Tell, to OnMessage when it is set and to standard
 * error otherwise.
 */
#include "frontend/project/dynlib.h"

#include <QFileInfo>

#include <iostream>

namespace pylox {

TDynamicLibrary::TDynamicLibrary(const QString& AFileName, bool CreateOpened) : fFileName(AFileName) {
  if (CreateOpened) Open();
}

TDynamicLibrary::~TDynamicLibrary() { Close(); }

void TDynamicLibrary::SetFileName(const QString& AFileName) {
  Close();
  fFileName = AFileName;
}

void TDynamicLibrary::Open() {
  // A second Open keeps the handle already loaded and does not reload from a name changed since.
  if (IsOpen()) return;
  if (fFileName.isEmpty() || !QFileInfo(fFileName).isFile())
    throw EFileNotFoundError("Library could not be located");
  // On failure only the loader's reason text is left, so the cases below are picked by matching
  // phrases in it.
  if (fLibrary.load(fFileName.toStdString())) return;
  const QString reason = QString::fromStdString(fLibrary.error());
  // The loader gives a reason, not a code: a library it needs that is not
  // there, or a symbol it cannot bind, are the two failures with names.
  if (reason.contains(QLatin1String("cannot open shared object file")))
    throw EFileNotFoundError("Library could not be located");
  if (reason.contains(QLatin1String("undefined symbol")))
    throw EInitError("Library failed to properly initialize");
  // No exception here: the library stays closed, and a caller must check IsOpen to see the
  // failure.
  Tell("Error Loading Library, error code = " + reason);
}

void TDynamicLibrary::OpenFile(const QString& AFileName) {
  SetFileName(AFileName);
  Open();
}

void TDynamicLibrary::Close() { fLibrary.release(); }

void* TDynamicLibrary::FindProcedure(const QString& ProcName) {
  if (!IsOpen()) throw EDLLNotOpenError("Library is not open");
  void* address = fLibrary.procedure(ProcName.toStdString());
  // The message is told, then nullptr still goes back to the caller, who decides what a missing
  // entry means.
  if (address == nullptr)
    Tell("Error Getting Function, error code = " + QString::fromStdString(fLibrary.error()));
  return address;
}

void TDynamicLibrary::Tell(const QString& text) const {
  if (OnMessage)
    OnMessage(text);
  else
    std::cerr << text.toStdString() << "\n";
}

}  // namespace pylox
