#include "engine/models/LoadTransfer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/models/Lookup.h"

namespace pylox {

LoadTransferInput loadTransferInput(const CaseAnalysis& c, const Problem& problem) {
  LoadTransferInput in;
  in.D = c.shaft.D;
  in.Db = c.shaft.Db;
  in.L = c.length;
  in.Lb = c.bottomLength;
  in.topLength = problem.controls.TOPLENG;
  in.sideEnd = c.length - c.shaft.BSr - c.shaft.H;
  in.Ec = problem.controls.EPILE;
  in.QB = c.QB;
  in.diameterIndex = c.diameterIndex;
  in.lengthIndex = c.lengthIndex;
  in.rows.reserve(c.rows.size());
  // Each row's unit side resistance belongs to the depth of its slice, the
  // row's length less the bottom portion and the bell.
  for (const CaseRow& r : c.rows)
    in.rows.push_back({static_cast<float>(r.t) - c.shaft.BSr - c.shaft.H, r.unitSide});
  for (const LayerSlices& ls : c.sideLayers) {
    const SliceRecord& first = c.slices[static_cast<size_t>(ls.firstSlice)];
    const SliceRecord& last = c.slices[static_cast<size_t>(ls.lastSlice)];
    in.layers.push_back({ls.kind, first.z, last.z, first.unitSide, last.unitSide, first.unitBase(), last.unitBase()});
  }
  if (!c.slices.empty()) in.marchedDepth = c.slices.back().z;
  return in;
}

bool tipWithinProfile(const LoadTransferInput& in, float tipDepthIn) {
  float unused = 0.0f;
  if (layerEndLookup(layerEndProfiles(in.layers).side, tipDepthIn, unused)) return true;
  return tipDepthIn - in.marchedDepth * kInPerFt < kProfileReach;
}

DepthProfile axialStiffness(float lengthIn, float bottomPartIn, float EcPsi, float stemDiameterIn,
                            float baseDiameterIn) {
  const float stem = EcPsi * kQuarterPi * stemDiameterIn * stemDiameterIn;
  const float base = EcPsi * kQuarterPi * baseDiameterIn * baseDiameterIn;
  const float bellTop = std::max(0.0f, lengthIn - bottomPartIn);
  return DepthProfile{{0.0f, bellTop, lengthIn}, {stem, stem, base}};
}

namespace {

// The first curve at or below depth x (in), or the number of curves when
// every curve lies above x.
size_t curveAtOrBelow(const std::vector<TzCurve>& c, float x, size_t from = 0) {
  size_t k = from;
  while (k < c.size() && c[k].depth < x) ++k;
  return k;
}

// Unit load transfer at depth x with k = curveAtOrBelow(x).
float transferAt(const ShaftModel& shaft, size_t k, float x, float z) {
  // Top portion, bottom portion and bell: no side resistance.
  if (x < shaft.topLength || x > shaft.sideEnd || shaft.tz.empty()) return 0.0f;
  const std::vector<TzCurve>& c = shaft.tz;
  if (k == c.size()) return transferOnCurve(c.back(), z);
  // At or above the first curve the first curve gives t: the side above it
  // is taken to behave like the shallowest soil described.
  if (k == 0 || c[k].depth == x) return transferOnCurve(c[k], z);
  const float upper = transferOnCurve(c[k - 1], z);
  const float lower = transferOnCurve(c[k], z);
  return upper + (lower - upper) * (x - c[k - 1].depth) / (c[k].depth - c[k - 1].depth);
}

// Mid-depth of segment i (in), counted from the tip.
float segmentMidDepth(const ShaftModel& shaft, float h, int i) {
  return shaft.length - 0.5f * h - h * static_cast<float>(i);
}

// curveAtOrBelow for the mid-depth of every segment. The mid-depths fall
// from the tip up, so walking the segments from the top down only ever
// moves the curve forward: one pass over segments and curves, made once for
// all the solutions of a shaft.
std::vector<size_t> segmentCurves(const ShaftModel& shaft) {
  std::vector<size_t> k(static_cast<size_t>(std::max(shaft.segments, 0)));
  const float h = shaft.segmentLength();
  size_t from = 0;
  for (int i = shaft.segments - 1; i >= 0; --i) {
    from = curveAtOrBelow(shaft.tz, segmentMidDepth(shaft, h, i), from);
    k[static_cast<size_t>(i)] = from;
  }
  return k;
}

// The part of the segment of length h above `bottom` (in) that lies along the
// side, between the top portion and the end of the side: the whole segment
// but where it crosses one of them, so that the transfer of the shaft never
// reaches beyond the length over which the capacity counts side resistance.
float sideWithin(const ShaftModel& shaft, float bottom, float h) {
  const float top = bottom - h;
  if (top >= shaft.topLength && bottom <= shaft.sideEnd) return h;
  return std::max(0.0f, std::min(bottom, shaft.sideEnd) - std::max(top, shaft.topLength));
}

}  // namespace

float unitTransfer(const ShaftModel& shaft, float x, float z) {
  return transferAt(shaft, curveAtOrBelow(shaft.tz, x), x, z);
}

TipSolution solveTipMovement(const ShaftModel& shaft, float tipMovement, std::vector<SegmentState>* trace) {
  TipSolution r;
  r.tipMovement = tipMovement;
  r.tipLoad = baseLoadAt(shaft.qw, tipMovement);
  if (trace) trace->clear();
  const float h = shaft.segmentLength();
  float Pb = r.tipLoad;
  float wb = tipMovement;
  const bool placed = shaft.segmentCurve.size() == static_cast<size_t>(std::max(shaft.segments, 0));
  for (int i = 0; i < shaft.segments; ++i) {
    const float bottom = shaft.length - h * static_cast<float>(i);
    const float x = segmentMidDepth(shaft, h, i);
    // Found once per segment, not at every pass.
    const size_t curve = placed ? shaft.segmentCurve[static_cast<size_t>(i)] : curveAtOrBelow(shaft.tz, x);
    const float AE = models::lookupClamped(shaft.stiffness.depth, shaft.stiffness.value, x);
    // Iterate on the movement at mid-segment: t there gives the load taken
    // by the segment, whose mean load over the lower half gives the
    // movement at mid-segment again.
    float wm = wb;
    SegmentState g;
    const float sideLength = sideWithin(shaft, bottom, h);
    for (int pass = 1;; ++pass) {
      const float t = transferAt(shaft, curve, x, wm);
      const float Q = t * kPiFourPlaces * shaft.diameter * sideLength;  // lb
      const float Ptop = Pb + Q;
      const float Pmid = Pb + 0.5f * Q;
      const float delta = h * Pmid / AE;  // elastic shortening of the segment, in
      const float wNext = wb + (Pb + 0.5f * (Pb + Ptop)) * (0.25f * h) / AE;
      const bool converged = std::fabs(wNext - wm) <= kSegmentTolerance;
      if (converged || pass >= kMaxSegmentPasses) {
        if (!converged) ++r.cappedSegments;
        g = SegmentState{bottom, Pb, wb, x, t, Q, Pmid, delta, wm, bottom - h, Ptop, wb + delta};
        break;
      }
      wm = wNext;
    }
    if (trace) trace->push_back(g);
    Pb = g.topLoad;
    wb = g.topMovement;
  }
  r.topLoad = Pb;
  r.topMovement = wb;
  return r;
}

std::string loadTransferCurveProblem(const LoadTransferInput& in) {
  if (!(in.D > 0.0f)) return "THE SHAFT DIAMETER MUST BE GREATER THAN ZERO.";
  if (in.rows.empty() || in.layers.empty()) return "NO DEPTH ROW WAS COMPUTED ALONG THE SHAFT.";
  return {};
}
std::string loadTransferSolutionProblem(const LoadTransferInput& in) {
  if (!(in.Ec > 0.0f)) return "THE ELASTIC MODULUS OF THE SHAFT, Ec, MUST BE GREATER THAN ZERO.";
  if (!(in.L > 0.0f)) return "THE SHAFT LENGTH MUST BE GREATER THAN ZERO.";
  return {};
}

ShaftModel shaftModel(const LoadTransferInput& in, std::vector<TzCurve> tz, const QwCurve& qw) {
  ShaftModel s;
  s.diameter = in.D * kInPerFt;
  s.length = in.L * kInPerFt;
  s.topLength = in.topLength * kInPerFt;
  if (in.sideEnd > 0.0f) s.sideEnd = in.sideEnd * kInPerFt;
  s.segments = static_cast<int>(in.rows.size());
  s.stiffness = axialStiffness(s.length, in.Lb * kInPerFt, in.Ec * kPsiPerTsf, s.diameter, in.Db * kInPerFt);
  s.tz = std::move(tz);
  s.qw = qw;
  s.segmentCurve = segmentCurves(s);
  return s;
}

CurveSetSolution solveCurveSet(const ShaftModel& shaft, const std::array<float, kSettlementPoints>& tipMovements) {
  CurveSetSolution r;
  for (size_t k = 0; k < tipMovements.size(); ++k) {
    r.segments[k].reserve(static_cast<size_t>(shaft.segments));
    r.points[k] = solveTipMovement(shaft, tipMovements[k], &r.segments[k]);
    r.cappedSegments += r.points[k].cappedSegments;
  }
  return r;
}

DesignSettlementSolution solveForSettlement(const ShaftModel& shaft, const CurveSetSolution& solved,
                                            float settlementIn) {
  std::array<float, kSettlementPoints> top{}, tip{};
  for (size_t k = 0; k < top.size(); ++k) {
    top[k] = solved.points[k].topMovement;
    tip[k] = solved.points[k].tipMovement;
  }
  DesignSettlementSolution r;
  r.tipMovement = tipMovementForSettlement(top, tip, settlementIn);
  r.solution = solveTipMovement(shaft, r.tipMovement, nullptr);
  return r;
}

}  // namespace pylox
