// Stub bodies of the models' driver interface; the models follow.
#include "engine/models/Models.h"

namespace pylox::models {

bool LayerEstimates::anyMarked() const {
  for (const EndEstimates& e : ends)
    if (e.phiMarked || e.coefficientMarked || e.ocrMarked || e.ncMarked || e.ciucMarked) return true;
  return false;
}

float RunState::meanWeakRockModulus() const {
  return weakRockSliceCount > 0 ? static_cast<float>(weakRockModulusSum / weakRockSliceCount) : 0.0f;
}

Profile buildProfile(const Problem& problem) {
  Profile p;
  p.problem = &problem;
  return p;
}

CaseState startCase(const CaseGeometry& g) {
  CaseState cs;
  cs.baseArea = g.Ab;
  cs.baseZonePoints = g.baseZonePoints;
  return cs;
}

SliceSide sliceSide(const Profile&, RunState&, CaseState&, const CaseGeometry&, int, float, MessageSink&) { return {}; }
BasePoint basePoint(const Profile&, RunState&, CaseState&, const CaseGeometry&, int, float, MessageSink&) { return {}; }
float baseZoneMean(std::span<const float>, std::span<const int>, int, float) { return 0.0f; }
float EFFSTRESS(const Profile&, float, std::span<float>) { return 0.0f; }
float midSliceStress(const Profile&, int, float) { return 0.0f; }
float interpolate(const LayerModel&, float LayerValues::*, float) { return 0.0f; }

}  // namespace pylox::models
