// The engine library's public face: its file name, its one entry point and
// the statuses the entry point returns. This is all a host needs to run the
// engine; nothing else of engine/ is visible to it.
//
// A run: the host writes names.dat in the current directory, loads the
// library, calls IPYLOX(9, 1) and unloads it. names.dat holds the version
// text of the host on line 1 and the paths of the project file and of the
// twelve result files on lines 2 to 14.
#pragma once

extern "C" {
// The library's one export. Returns the run status below.
__attribute__((visibility("default"))) int IPYLOX(int a, int b);
}

namespace pylox {

inline constexpr const char* kEngineLibraryName = "Pylox2023_DLL.so";
inline constexpr const char* kEngineEntryPoint = "IPYLOX";

// The entry point's type: IPYLOX(9, 1) returns the run's status.
using EngineEntryPoint = int (*)(int, int);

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
  kStatusNoRunFile = 10,        // names.dat missing, unreadable or with a path over 255 characters; no file written
  kStatusShortRunFile = 11,     // names.dat has fewer than 14 lines
  kStatusNoProjectFile = 12,    // the project file cannot be opened, is not a regular file, exceeds 16 MB or 100000 lines; no result written
  kStatusCannotWrite = 13,      // a result file cannot be created, or a write or close of one failed
  kStatusMalformedInput = 14,   // a word of the project file is not the number expected
  kStatusTruncatedInput = 15,   // the project file ends before its last value
  kStatusInputOutOfRange = 16,  // a count or a code of the project file outside its range
  kStatusInternalError = 17,    // an unexpected failure inside the engine (out of memory)
};

// The start of every warning line of the run notes: the run went through,
// but something the engineer must see happened (a table cut short, an input
// that takes resistance away, a bell in cohesionless soil, a top stress above
// the concrete strength). Hosts show these lines after a run; the status
// stays what it is.
inline constexpr const char* kWarningNoteMark = "*** WARNING:";

// The start of the run-notes line of a case whose table of lengths ends above
// the shaft length asked for (too little profile below the base for its
// zone of two base diameters); the run's status stays what it is, so a host
// looks for this line to say that the table was cut short.
inline constexpr const char* kShortTableNote = "*** WARNING: THE TABLE OF CASE";

}  // namespace pylox
