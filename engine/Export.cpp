// The library's only export. Nothing thrown inside the engine crosses it.
#include "engine/Engine.h"

extern "C" int IPYLOX(int a, int b) {
  if (a != 9 || b != 1) return pylox::kStatusBadArguments;
  int status = pylox::kStatusOk;
  try {
    pylox::RunEngine(status);
  } catch (...) {
    if (status == pylox::kStatusOk) status = pylox::kStatusInternalError;
  }
  return status;
}
