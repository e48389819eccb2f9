#include "engine/CaseGeometry.h"

#include <cmath>

namespace pylox {

namespace {

constexpr float kDegreesPerRadian = 57.29f;
// Toe of a bell: 3 in for stems up to 3.52 ft, 6 in for larger stems.
constexpr float kSmallStemLimit = 3.52f;  // ft
constexpr float kSmallToe = 0.25f;        // ft
constexpr float kLargeToe = 0.5f;         // ft
// Area of one percent of steel: 1 % of π/4·D² ft² in sq in = 0.01·144/4·π·D².
constexpr float kSteelFactor = 0.36f;     // sq in per ft² of π·D²
// Series (their limits and tolerance: engine/Codes.h). The length limit
// also ends a series whose step is too small to change the length in single
// precision.
constexpr float kDiameterSeriesStep = 0.5f;   // ft

}  // namespace

namespace {

// A whole number of feet as an int. Absurd geometry (a bell of almost no
// angle is miles high) stays within int, with room for the sums and
// differences of a few such values.
int savedWhole(float whole) {
  constexpr float kLimit = 1.0e9f;
  if (!(whole > -kLimit)) return -static_cast<int>(kLimit);
  if (!(whole < kLimit)) return static_cast<int>(kLimit);
  return static_cast<int>(whole);
}

}  // namespace

int roundHalfAway(float v) { return savedWhole(v < 0.0f ? -std::floor(-v + 0.5f) : std::floor(v + 0.5f)); }

int wholeFeet(float v) { return savedWhole(std::trunc(v)); }

ShaftGeometry shaftGeometry(const Controls& c, float D) {
  ShaftGeometry g;
  g.D = D;
  g.bell = c.RATIO != 0.0f;
  g.Db = g.bell ? c.RATIO * D : D;
  g.bellAngle = c.BELANGL / kDegreesPerRadian;
  g.Ab = kPiCapacity / 4.0f * g.Db * g.Db;
  if (g.bell) {
    g.toeHeight = D <= kSmallStemLimit ? kSmallToe : kLargeToe;
    // Frustum of the bell from the stem to the toe, then the cylindrical toe.
    g.H = (g.Db - D) / (2.0f * std::tan(g.bellAngle)) + g.toeHeight;
    const float frustum = kPiCapacity * (g.H - g.toeHeight) / 3.0f * (D * D / 4.0f + D * g.Db / 4.0f + g.Db * g.Db / 4.0f);
    g.Vu = (frustum + g.Ab * g.toeHeight) / kCuFtPerCuYd;
  }
  g.steelArea = kSteelFactor * kPiCapacity * D * D;
  g.perimeter = kPiCapacity * D;
  g.baseZonePoints = static_cast<int>(2.0f * g.Db);
  g.BSr = static_cast<float>(roundHalfAway(c.BS));
  g.diameterRatio = c.DSTART != 0.0f ? D / c.DSTART : 1.0f;
  return g;
}

SeriesPlan planSeries(const Controls& c) {
  SeriesPlan plan;
  plan.diameterStep = c.IChart > 0 ? c.DIAMINCR : kDiameterSeriesStep;
  const bool lengthSeries = c.IPENT > 0 || c.IChart > 0;

  float D = c.DSTART;
  float length = c.PD;
  int lengthIndex = 1, diameterIndex = 1;
  for (int caseNumber = 1;; ++caseNumber) {
    if (lengthSeries && lengthIndex > kMaxLengthVariations) {
      plan.endedByLimit = true;
      break;
    }
    PlannedCase pc;
    pc.caseNumber = caseNumber;
    pc.lengthIndex = lengthIndex;
    pc.diameterIndex = diameterIndex;
    pc.D = D;
    pc.length = length;
    // Design charts plot only the shafts of the first (longest) length.
    pc.writesPlotBlock = c.IChart <= 0 || lengthIndex == 1;
    plan.cases.push_back(pc);
    if (lengthIndex == 1) plan.diameters = diameterIndex;
    plan.lengths = lengthIndex;

    if (D < c.DIALIM) {
      D += plan.diameterStep;
      if (D < c.DIALIM + kSeriesTolerance) {
        // A design chart's diameters beyond its limit are dropped for this
        // length; the next length is analysed with the ones kept, so that
        // every chart curve has a point for each length.
        if (c.IChart <= 0 || diameterIndex < kMaxChartDiameters) {
          ++diameterIndex;
          continue;
        }
        plan.endedByLimit = true;
      }
    }
    if (!lengthSeries) break;
    D = c.DSTART;
    diameterIndex = 1;
    length -= c.PDINCR;
    if (!(length > c.PDMIN - kSeriesTolerance)) break;
    ++lengthIndex;
  }

  // NCURVES: the blocks of the run; with several lengths each block counts
  // the blocks from itself to the end (the reader takes the first block's).
  int remaining = 0;
  for (const PlannedCase& pc : plan.cases) remaining += pc.writesPlotBlock ? 1 : 0;
  plan.plotBlocks = remaining;
  for (PlannedCase& pc : plan.cases) {
    pc.curveCount = c.IPENT > 0 && c.IChart <= 0 ? remaining : plan.plotBlocks;
    if (pc.writesPlotBlock) --remaining;
  }
  return plan;
}

}  // namespace pylox
