// Small builders for the model tests: a problem of a few layers in internal
// units, and a profile, run and case around it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Problem.h"
#include "engine/models/Models.h"

namespace pylox::models::testing {

// Absolute plus relative tolerance of a hand calculation in single precision.
inline void expectNear(float got, float want, float rel = 1.0e-4f, float abs = 1.0e-6f) {
  EXPECT_NEAR(got, want, abs + rel * std::fabs(want)) << "got " << got << ", want " << want;
}

// A table of computed values against hand calculations, each row named.
struct Expected {
  const char* what;
  float got, want;
};
inline void expectEach(std::initializer_list<Expected> rows, float rel = 1.0e-4f) {
  for (const Expected& r : rows) {
    SCOPED_TRACE(r.what);
    expectNear(r.got, r.want, rel);
  }
}

// A layer of `kind` from `top` to `bottom` whose two ends are set by `fill`
// (called with the end index 0 top, 1 bottom). Limits default to "none".
inline Layer layer(int kind, float top, float bottom, const std::function<void(LayerValues&, int)>& fill,
                   int method = 0) {
  Layer l;
  l.kind = kind;
  l.top = top;
  l.bottom = bottom;
  l.method = method;
  for (int i = 0; i < 2; ++i) {
    LayerValues& v = l.ends[static_cast<size_t>(i)];
    v.maxSide = kNoLimitPsf;
    v.maxBase = kNoLimitPsf;
    v.lrfdSide = 1.0f;
    v.lrfdTip = 1.0f;
    fill(v, i);
  }
  return l;
}

inline Problem problemOf(std::vector<Layer> layers, float WTD = 1000.0f, float DSTART = 3.0f) {
  Problem p;
  p.controls.METHOD = 2;
  p.controls.KCYCL = 1;
  p.controls.RCYCL = 0.7f;
  p.controls.NLRFD = 2;
  p.controls.DSTART = DSTART;
  p.controls.DIALIM = DSTART;
  p.controls.WTD = WTD;
  p.layers = std::move(layers);
  return p;
}

// A straight shaft of diameter D.
inline CaseGeometry straightShaft(float D, float length = 0.0f, float DSTART = 0.0f) {
  CaseGeometry g;
  g.D = D;
  g.Db = D;
  g.Ab = 3.142f / 4.0f * D * D;
  g.baseZonePoints = static_cast<int>(2.0f * D);
  g.diameterRatio = DSTART > 0.0f ? D / DSTART : 1.0f;
  g.shaftLength = length;
  return g;
}

// One problem with its profile and the state of one run and one case.
struct Bench {
  Problem problem;
  Profile profile;
  RunState run;
  CaseGeometry geometry;
  CaseState cs;
  CollectingSink sink;

  Bench(Problem p, CaseGeometry g) : problem(std::move(p)), geometry(g) {
    profile = buildProfile(problem);
    cs = startCase(geometry);
  }
  Bench(const Bench&) = delete;

  SliceSide side(int layer, float z) { return sliceSide(profile, run, cs, geometry, layer, z, sink); }
  BasePoint base(int layer, float z) { return basePoint(profile, cs, geometry, layer, z, sink); }
  void newCase() { cs = startCase(geometry); }
};

// How many lines of `lines` start with `prefix`.
inline int countLines(const std::vector<std::string>& lines, const std::string& prefix) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

}  // namespace pylox::models::testing
