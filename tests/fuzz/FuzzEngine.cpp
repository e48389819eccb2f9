// The engine on any project file: the host's run steps in a private folder
// (run file, current directory, call, clean-up) around IPYLOX(9, 1), linked
// in rather than loaded so that the fuzzer sees the engine's coverage. A run
// must end with one of the engine's statuses; an unexpected failure inside
// the engine (status 17) is a fault of the engine, not of the input.
#include <cstdlib>
#include <set>

#include "engine/CaseGeometry.h"
#include "engine/EngineApi.h"
#include "engine/ListInput.h"
#include "engine/ReadProject.h"
#include "engine/RunSize.h"
#include "host/RunSteps.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

class LinkedEngine : public pylox::RunHost {
 public:
  pylox::EngineEntryPoint loadEngine(const std::string&, pylox::EngineCallResult&) override { return &IPYLOX; }
  void unloadEngine() override {}
};

bool isEngineStatus(int status) {
  using namespace pylox;
  static const std::set<int> kStatuses = {
      kStatusOk,           kStatusStrengthCurve, kStatusStrengthCurve2,  kStatusMaxTransfer,
      kStatusFrictionCurve, kStatusNeedLayer,    kStatusNoProjectFile,   kStatusCannotWrite,
      kStatusMalformedInput, kStatusTruncatedInput, kStatusInputOutOfRange};
  return kStatuses.count(status) != 0;
}

// The rows a fuzzed run may compute: a design chart of 2000 cases over a
// 125-ft profile, a few seconds under the sanitizers. The engine takes far
// larger runs (a chart over 600 ft, a series over 5000 ft); the fuzzer passes
// them over, so that it explores inputs instead of waiting on one.
constexpr double kFuzzMaxRows = 250000.0;

// Whether the project is read and measured larger than the fuzzer runs.
bool beyondFuzzWork(const std::string& text) {
  using namespace pylox;
  std::vector<std::string> lines;
  std::string line;
  for (char ch : text) {
    if (ch == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += ch;
    }
  }
  lines.push_back(line);
  try {
    ListInput in(lines);
    const Problem problem = readProject(in).problem;
    const models::Profile profile = models::buildProfile(problem);
    return measureRun(problem, profile, planSeries(problem.controls)).rows() > kFuzzMaxRows;
  } catch (const std::exception&) {
    return false;  // refused by the reader: the engine ends at once
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pylox;
  const std::string text(fuzz::bytesOf(data, size));
  if (beyondFuzzWork(text)) return 0;
  const std::string project = fuzz::writeInput("shaft.px9d", text);
  LinkedEngine host;
  const EngineCallResult result = runEngine(project, fuzz::folder(), "linked", host);
  if (result.outcome != EngineCallResult::Outcome::Ran || !isEngineStatus(result.status)) std::abort();
  return 0;
}
