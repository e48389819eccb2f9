// Load-settlement of a drilled shaft or CFA pile whose base rests in soil, by
// the load-transfer method: the shaft is cut into segments and, for each of
// 15 assumed tip movements, load and movement are carried up from the tip to
// the top through the t-z curves of the side and the q-w curve of the base
// (TzCurves.h). The analysis runs once per curve set (trend, upper bound,
// lower bound); for design charts the trend set also gives the loads at the
// design settlements.
//
// Units inside the analysis: depths, lengths and movements in inches, unit
// load transfer in psi, loads in pounds, the concrete modulus in psi. The
// case arrives in the engine's internal units (ft, tsf, tons) and the
// results leave in report units (tons and inches, or kN and metres).
#pragma once

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "engine/CaseResults.h"
#include "engine/Pi.h"
#include "engine/Problem.h"
#include "engine/models/TzCurves.h"

namespace pylox {

// Passes of one segment's iteration after which its last values are
// accepted (and the run notes say so).
constexpr int kMaxSegmentPasses = 100;
// A segment's mid movement has converged when it changes by this much (in).
constexpr float kSegmentTolerance = 1.0e-5f;
// Units of the segment solution against the engine's internal units.
constexpr float kInPerFt = 12.0f;
constexpr float kLbPerTon = 2000.0f;
constexpr float kPsiPerTsf = 2000.0f / 144.0f;  // concrete modulus, tsf to psi

// One case as the load-transfer analysis reads it (internal units).
struct LoadTransferInput {
  float D = 0.0f;          // stem diameter, ft
  float Db = 0.0f;         // base diameter, ft (D for a straight shaft)
  float L = 0.0f;          // shaft length, the depth of the tip, ft
  float Lb = 0.0f;         // bell height plus the bottom portion, ft
  float topLength = 0.0f;  // TOPLENG: top portion without side resistance, ft
  // Where the side resistance of the shaft ends, ft: the length less the
  // bottom portion BS (rounded, as the capacity takes it) and the bell,
  // which carry no side resistance. 0 or less: the side reaches the tip.
  float sideEnd = 0.0f;
  float Ec = 0.0f;         // concrete modulus, tsf
  float QB = 0.0f;         // ultimate base resistance, tons
  std::vector<DepthRow> rows;         // N rows, the segments of the solution
  std::vector<TzLayerRecord> layers;  // the layers along the side, from the top
  // The deepest slice the capacity computation evaluated (ft), which lies
  // below the tip: the base zone was marched. 0 when unknown; the tip is
  // then checked against the side layers alone.
  float marchedDepth = 0.0f;
  int diameterIndex = 1;  // from 1
  int lengthIndex = 1;    // from 1
  bool firstLength() const { return lengthIndex == 1; }
  bool firstCase() const { return lengthIndex == 1 && diameterIndex == 1; }
};

// The input of a case just marched: its rows, and a t-z layer record for
// every layer along the side of the final shaft (first and last slice with
// a tip not below the shaft's).
LoadTransferInput loadTransferInput(const CaseAnalysis& c, const Problem& problem);

// Whether the tip (in) lies within the profile of the capacity computation:
// within the layer-end profile of the side layers, or above the deepest
// slice marched.
bool tipWithinProfile(const LoadTransferInput& in, float tipDepthIn);

// The shaft as the segment solution sees it.
struct ShaftModel {
  float diameter = 0.0f;   // stem, in
  float length = 0.0f;     // in
  float topLength = 0.0f;  // in
  // Side resistance ends here (in); the bottom portion and the bell below it
  // transfer no load to the soil along their sides.
  float sideEnd = std::numeric_limits<float>::infinity();
  int segments = 0;        // N, one per depth row
  DepthProfile stiffness;  // AE against depth, lb
  std::vector<TzCurve> tz;
  QwCurve qw;
  // For each segment from the tip, the first curve of tz at or below its
  // mid-depth (tz.size() when none is), found once by shaftModel for every
  // solution of the shaft. Left empty, each solution finds them itself.
  std::vector<size_t> segmentCurve;
  float segmentLength() const { return length / static_cast<float>(segments); }
};

// AE (lb) along the shaft: the stem's Ec·As down to the top of the bottom
// part, then a straight line to Ec·Ab at the tip (in, in², psi).
DepthProfile axialStiffness(float lengthIn, float bottomPartIn, float EcPsi, float stemDiameterIn,
                            float baseDiameterIn);

// Unit load transfer (psi) at depth x (in) and movement z (in): between two
// curves a straight line in depth; at or above the first curve the first
// curve, below the deepest the deepest; 0 within the top portion and below
// the end of the side (bottom portion and bell), where the capacity counts
// no side resistance either.
float unitTransfer(const ShaftModel& shaft, float x, float z);

// One accepted segment of a solution (in, psi, lb).
struct SegmentState {
  float bottomDepth = 0, bottomLoad = 0, bottomMovement = 0;
  float midDepth = 0, transfer = 0, increment = 0, midLoad = 0, shortening = 0, midMovement = 0;
  float topDepth = 0, topLoad = 0, topMovement = 0;
};

struct TipSolution {
  float topLoad = 0, topMovement = 0, tipLoad = 0, tipMovement = 0;  // lb, in
  int cappedSegments = 0;  // segments accepted after kMaxSegmentPasses
};

// Carries one tip movement (in) up the shaft; `trace`, when given, receives
// the accepted segments from the tip up.
TipSolution solveTipMovement(const ShaftModel& shaft, float tipMovement, std::vector<SegmentState>* trace);

// Why the curves of a case cannot be built (no diameter, no depth row), or
// why its shaft cannot be solved (no concrete modulus, no length); empty
// when it can.
std::string loadTransferCurveProblem(const LoadTransferInput& in);
std::string loadTransferSolutionProblem(const LoadTransferInput& in);

// The shaft of a case with its t-z curves and q-w curve, in the units of the
// segment solution.
ShaftModel shaftModel(const LoadTransferInput& in, std::vector<TzCurve> tz, const QwCurve& qw);

// The 15 assumed tip movements of a curve set carried up the shaft: each
// point's solution and its accepted segments from the tip up.
struct CurveSetSolution {
  std::array<TipSolution, kSettlementPoints> points{};
  std::array<std::vector<SegmentState>, kSettlementPoints> segments{};
  int cappedSegments = 0;
};
CurveSetSolution solveCurveSet(const ShaftModel& shaft, const std::array<float, kSettlementPoints>& tipMovements);

// A design settlement (in) of a solved curve set: the tip movement that gives
// it, and the shaft solved again with that tip movement.
struct DesignSettlementSolution {
  float tipMovement = 0.0f;  // in
  TipSolution solution;
};
DesignSettlementSolution solveForSettlement(const ShaftModel& shaft, const CurveSetSolution& solved,
                                            float settlementIn);

}  // namespace pylox
