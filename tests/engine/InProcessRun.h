// The capacity computation of a project run in this process, its results
// read as the data the driver keeps instead of from the report (no file is
// written: the run's files are never opened).
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace pylox::testing {

struct InProcessRun {
  int status = -1;
  std::vector<CaseResult> cases;
};

inline InProcessRun analyse(const std::string& project) {
  EngineRun run;
  std::istringstream in(project);
  for (std::string l; std::getline(in, l);) run.projectLines.push_back(l);
  run.keepCaseResults = true;
  AnalyzeProject(run);
  return {run.status, std::move(run.caseResults)};
}

}  // namespace pylox::testing
