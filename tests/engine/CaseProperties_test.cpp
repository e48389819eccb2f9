// Properties of the capacity computation over generated projects of every
// soil kind and method, straight and belled, ASD and LRFD, compression and
// uplift, in both unit systems, read from the results the driver keeps as
// data (the rows the report prints and the plot block writes):
// - a case of a series gives the same rows as the same shaft analysed alone;
// - every row's QU is its QS plus its QB;
// - the side load of a load-settlement point never exceeds the side
//   resistance QS of the case;
// - an SI project gives the results of its English twin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/engine/InProcessRun.h"
#include "tests/engine/ProjectText.h"

namespace pylox {
namespace {

using testing::kForce;
using testing::kModulus;
using testing::kSlump;
using testing::kStress;
using testing::kWeight;
using testing::len;
using testing::num;
using testing::ProjectText;
using V = ProjectText::V;

// A soil kind with its side method (0 where the kind has none).
struct Variant {
  const char* name;
  int kind;
  int method;
};

const Variant kVariants[] = {
    {"sand Ko", kSand, kSandKoMethod},
    {"sand beta", kSand, kSandBetaMethod},
    {"sand GEC10", kSand, kSandGec10Method},
    {"clay FHWA", kClay, kClayFhwa1999Method},
    {"clay GEC10", kClay, kClayGec10Method},
    {"clay shale", kClayShale, 0},
    {"strong rock, side or base", kStrongRockSideOrBase, 0},
    {"decomposed rock", kDecomposedRock, 0},
    {"weak rock", kWeakRock, 0},
    {"strong rock, side and base", kStrongRockSideAndBase, 0},
    {"gravelly sand", kGravellySand, 0},
    {"gravel", kGravel, 0},
    {"CFA sand, Coleman and Arcement", kCfaSand, kCfaColemanArcementMethod},
    {"CFA sand, LPC", kCfaSand, kCfaLpcMethod},
    {"CFA sand, FHWA", kCfaSand, kCfaFhwaMethod},
    {"CFA clay, Coleman and Arcement", kCfaClay, kCfaColemanArcementMethod},
    {"CFA clay, LPC", kCfaClay, kCfaLpcMethod},
    {"CFA clay, FHWA", kCfaClay, kCfaFhwaMethod},
};

struct Shape {
  const char* name;
  bool belled;
  bool lrfd;
  bool uplift;
};

const Shape kShapes[] = {
    {"straight, ASD, compression", false, false, false},
    {"belled, LRFD, compression", true, true, false},
    {"straight, LRFD, uplift", false, true, true},
    {"belled, ASD, uplift", true, false, true},
};

// The shaft series of a project: stem diameters from `D` to `Dlim` (m), and
// lengths from `PD` down to `PDMIN` in steps of `step` when `step` > 0.
struct Series {
  double D = 0.9, Dlim = 1.05;
  double PD = 12.0, PDMIN = 10.5, step = 1.5;
  double socketScale = 1.0;  // socket diameters of the rock layers, × D / DSTART of a series
};

// The value line of a layer end of `kind` (SI values; `deeper` marks the bottom end).
std::vector<V> valueLine(int kind, bool deeper, double socketScale) {
  const double d = deeper ? 1.0 : 0.0;
  const V lrfd[] = {num(0.55), num(0.5)};
  const V noLimits[] = {num(0), num(0)};
  std::vector<V> v;
  switch (kind) {
    case kSand:  // None, γ, φ, δ, N, ...
      v = {num(0), {19.0 + d, kWeight}, num(34), num(0), num(22 + 6 * d)};
      break;
    case kClay:  // Nc, γ, φ, cu, N, test, ...
      v = {num(0), {18.5, kWeight}, num(0), {75 + 30 * d, kStress}, num(0), num(1)};
      break;
    case kClayShale:  // Nc, γ, φ, cu, N, ...
      v = {num(0), {20, kWeight}, num(0), num(0), num(40 + 10 * d)};
      break;
    case kStrongRockSideOrBase:  // qu below 1000 psi: side resistance only in compression
    case kStrongRockSideAndBase:
      v = {{kind == kStrongRockSideOrBase ? 5000.0 : 30000.0, kStress}, {28000, kStress}, len(0.6), len(0.003),
           len(1.0 * socketScale), {5e6, kModulus}, num(85), {24, kWeight}};
      break;
    case kDecomposedRock:  // γ, N, ν, EL, BDS (none: the stem diameter)
      v = {{20, kWeight}, num(40 + 10 * d), num(0.3), {1e5, kModulus}, len(0)};
      break;
    case kWeakRock:  // qu, ICI, slump, φrc, BDS, EL, RQD, γ
      v = {{3000 + 1000 * d, kStress}, num(1), {0.175, kSlump}, num(30), len(1.0 * socketScale),
           {1.5e6 + 0.5e6 * d, kModulus}, num(70), {22, kWeight}};
      break;
    case kGravellySand:
    case kGravel:  // γ, N, β (estimated)
      v = {{20, kWeight}, num(30 + 10 * d), num(0)};
      break;
    case kCfaSand:  // γ, N, soil type, qc, β, φ
      v = {{19, kWeight}, num(20 + 8 * d), num(1), {8000 + 4000 * d, kStress}, num(0), num(32)};
      break;
    case kCfaClay:  // γ, cu, Nc, qc, N, α
      v = {{18.5, kWeight}, {80 + 20 * d, kStress}, num(0), {1500 + 500 * d, kStress}, num(10), num(0)};
      break;
    default:
      break;
  }
  v.insert(v.end(), std::begin(noLimits), std::end(noLimits));
  v.insert(v.end(), std::begin(lrfd), std::end(lrfd));
  return v;
}

void layer(ProjectText& p, int kind, int method, double bottom, double socketScale) {
  p.values({num(kind), len(bottom)});
  p.values(valueLine(kind, false, socketScale));
  p.values(valueLine(kind, true, socketScale));
  switch (kind) {
    case kSand:
      p.line(std::to_string(method));
      p.line(method == kSandGec10Method ? "0 2 0 2" : method == kSandKoMethod ? "0.6 0.5" : "0 0");
      break;
    case kClay: p.line(std::to_string(method)).line("0 0"); break;
    case kClayShale: p.line("0 0"); break;
    case kCfaSand:
    case kCfaClay: p.line(std::to_string(method)); break;
    default: break;
  }
}

// A two-layer profile: the variant's kind over itself, or under a clay
// cover when it is rock.
std::string project(const Variant& v, const Shape& s, bool si, const Series& series) {
  const bool cfa = isCfaKind(v.kind);
  const bool rock = v.kind >= kStrongRockSideOrBase && v.kind <= kStrongRockSideAndBase;
  const bool bell = s.belled && !cfa;
  ProjectText p(si);
  p.line("Generated");
  p.line(si ? "2" : "1");
  p.line(std::string("2 ") + (s.uplift ? "2" : "1") + " 0.7 1 0 " + (s.lrfd ? "1" : "2") + " " +
         (series.step > 0 ? "1" : "0") + " 0 0 0 0 " + (cfa ? "1" : "0"));
  p.values({len(series.D), len(series.Dlim), num(bell ? 2.0 : 0.0), num(bell ? 30.0 : 0.0), len(0.5), len(0.3),
            {2.5e7, kModulus}});
  p.values({num(2), len(2), len(series.PD), num(2.5), num(3)});
  if (series.step > 0) p.values({len(series.PDMIN), len(series.step)});
  if (rock) layer(p, kClay, kClayFhwa1999Method, 4, 1.0);
  else layer(p, v.kind, v.method, 8, 1.0);
  layer(p, v.kind, v.method, 22, series.socketScale);
  return p.text();
}

std::vector<CaseResult> analyse(const std::string& text, int& status) {
  testing::InProcessRun run = testing::analyse(text);
  status = run.status;
  return std::move(run.cases);
}

void expectClose(float a, float b, const char* what, float rel = 1.0e-5f) {
  EXPECT_NEAR(a, b, rel * std::max({std::fabs(a), std::fabs(b), 1.0e-3f})) << what;
}

void expectSameRows(const std::vector<CaseRow>& a, const std::vector<CaseRow>& b, float rel) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t k = 0; k < a.size(); ++k) {
    SCOPED_TRACE(::testing::Message() << "row at " << a[k].t << " ft");
    ASSERT_EQ(a[k].t, b[k].t);
    expectClose(a[k].QS, b[k].QS, "QS", rel);
    expectClose(a[k].QB, b[k].QB, "QB", rel);
    expectClose(a[k].QSFactored, b[k].QSFactored, "factored QS", rel);
    expectClose(a[k].QBFactored, b[k].QBFactored, "factored QB", rel);
    expectClose(a[k].unitSide, b[k].unitSide, "unit side", rel);
  }
}

// The largest movement-independent share of a curve set's relationships:
// the trend and lower-bound curves stay below the ultimate values, the upper
// bound of the cohesive relationship rises to 1.02 of them.
constexpr float kUpperBoundPeak = 1.02f;

TEST(CaseProperties, EveryCaseOfASeriesIsTheShaftAloneAndCarriesNoMoreSideThanQS) {
  for (const Variant& v : kVariants) {
    for (const Shape& s : kShapes) {
      SCOPED_TRACE(::testing::Message() << v.name << ", " << s.name);
      int status = -1;
      const Series series;
      const std::vector<CaseResult> cases = analyse(project(v, s, false, series), status);
      EXPECT_EQ(status, kStatusOk);
      ASSERT_EQ(cases.size(), 4u);
      for (const CaseResult& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << c.caseNumber << ": D " << c.D << " ft, L " << c.length);
        ASSERT_FALSE(c.rows.empty());
        for (const CaseRow& r : c.rows) {
          // Every row: QU = QS + QB, in the project's units.
          expectClose(r.out.QU, r.out.QS + r.out.QB, "QU");
        }
        // The side load of the load-settlement points (top load less tip load).
        if (c.curves.selector == kThreeCurves) {
          for (int set = 0; set < kCurveSets; ++set) {
            const float bound = c.QS * (set + 1 == kUpperBoundCurve ? kUpperBoundPeak : 1.0f) * 1.001f + 0.01f;
            for (const SettlementPoint& pt : c.curves.curves[static_cast<size_t>(set)])
              EXPECT_LE(pt.topLoad - pt.load2, bound) << "curve set " << set + 1;
          }
        }
        // The same shaft alone: its stem diameter as the first of its own
        // series, its sockets scaled as the series scales them.
        Series alone;
        alone.D = alone.Dlim = c.D / testing::kLength;
        alone.PD = c.proposedLength / testing::kLength;
        alone.step = 0;
        alone.socketScale = c.D / cases.front().D;
        int aloneStatus = -1;
        const std::vector<CaseResult> single = analyse(project(v, s, false, alone), aloneStatus);
        EXPECT_EQ(aloneStatus, kStatusOk);
        ASSERT_EQ(single.size(), 1u);
        expectClose(single[0].QS, c.QS, "final QS");
        expectClose(single[0].QB, c.QB, "final QB");
        expectSameRows(single[0].rows, c.rows, 1.0e-5f);
      }
    }
  }
}

TEST(CaseProperties, AnSIProjectGivesTheResultsOfItsEnglishTwin) {
  for (const Variant& v : kVariants) {
    for (const Shape& s : kShapes) {
      SCOPED_TRACE(::testing::Message() << v.name << ", " << s.name);
      int siStatus = -1, enStatus = -1;
      const std::vector<CaseResult> si = analyse(project(v, s, true, Series{}), siStatus);
      const std::vector<CaseResult> en = analyse(project(v, s, false, Series{}), enStatus);
      EXPECT_EQ(siStatus, enStatus);
      ASSERT_EQ(si.size(), en.size());
      for (size_t k = 0; k < si.size(); ++k) {
        SCOPED_TRACE(::testing::Message() << "case " << k + 1);
        expectClose(si[k].length, en[k].length, "length");
        expectClose(si[k].QS, en[k].QS, "QS", 2.0e-4f);
        expectClose(si[k].QB, en[k].QB, "QB", 2.0e-4f);
        expectSameRows(si[k].rows, en[k].rows, 2.0e-4f);
        ASSERT_EQ(si[k].curves.selector, en[k].curves.selector);
        for (int set = 0; set < kCurveSets; ++set)
          for (int p = 0; p < kSettlementPoints; ++p) {
            const SettlementPoint& a = si[k].curves.curves[static_cast<size_t>(set)][static_cast<size_t>(p)];
            const SettlementPoint& b = en[k].curves.curves[static_cast<size_t>(set)][static_cast<size_t>(p)];
            expectClose(a.topLoad * static_cast<float>(kForce), b.topLoad, "top load", 2.0e-3f);
          }
      }
    }
  }
}

}  // namespace
}  // namespace pylox
