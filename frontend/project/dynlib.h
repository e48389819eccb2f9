// TDynamicLibrary loads one shared library by its file name and
// finds its exported procedures.
//
// Failures to load raise EInitError or EFileNotFoundError; asking a closed
// library for a procedure raises EDLLNotOpenError. The remaining failures
// (another loading error, a missing procedure) are told to the user through
// OnMessage and leave the library closed, or return nullptr.
#pragma once

#include <QString>

#include <functional>

#include "host/RunSteps.h"
#include "frontend/components/Misc.h"

namespace pylox {

class EDLLError : public Exception {
  using Exception::Exception;
};
// "Library failed to properly initialize"
class EInitError : public EDLLError {
  using EDLLError::EDLLError;
};
// "Library could not be located"
class EFileNotFoundError : public EDLLError {
  using EDLLError::EDLLError;
};
// "Library is not open"
class EDLLNotOpenError : public EDLLError {
  using EDLLError::EDLLError;
};

class TDynamicLibrary {
 public:
  TDynamicLibrary() = default;
  // CreateFile: sets the name and, when CreateOpened, opens the library.
  explicit TDynamicLibrary(const QString& AFileName, bool CreateOpened = false);
  ~TDynamicLibrary();  // closes first
  TDynamicLibrary(const TDynamicLibrary&) = delete;
  TDynamicLibrary& operator=(const TDynamicLibrary&) = delete;

  const QString& FileName() const { return fFileName; }
  // Closes an open library, then stores the name.
  void SetFileName(const QString& AFileName);
  bool IsOpen() const { return fLibrary.loaded(); }

  // Loads the library; nothing happens when it is already open. A library
  // that is not there, or needs one that is not, raises EFileNotFoundError;
  // one that cannot be bound (an unresolved symbol) raises EInitError; any
  // other failure shows "Error Loading Library, error code = " + the
  // loader's reason and leaves the library closed.
  void Open();
  void OpenFile(const QString& AFileName);
  void Close();
  // The address of an exported routine. Raises EDLLNotOpenError when the
  // library is closed; shows "Error Getting Function, error code = " + the
  // loader's reason and returns nullptr when the name is missing.
  void* FindProcedure(const QString& ProcName);

  // Where the messages go (a plain message box in the windowed program);
  // by default to the standard error stream.
  std::function<void(const QString&)> OnMessage;

 private:
  void Tell(const QString& text) const;

  QString fFileName;
  DynamicLibrary fLibrary;
};

}  // namespace pylox
