// A project entered in SI units gives the same resistances as the same
// project entered in English units: rock sockets (weak and strong rock) and
// LPC layers, read through the project reader.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ListInput.h"
#include "engine/ReadProject.h"
#include "tests/engine/ProjectText.h"
#include "tests/engine/models/ModelTesting.h"

namespace pylox::models {
namespace {

using namespace testing;
using pylox::testing::ProjectText;
using pylox::testing::len;
using pylox::testing::num;
using pylox::testing::kStress;
using pylox::testing::kWeight;
using pylox::testing::kModulus;
using pylox::testing::kSlump;
using pylox::testing::kForce;

// A 1.2 m shaft 12 m long through clay into weak rock and strong rock.
std::vector<std::string> rockSocketProject(bool si) {
  // Both calls build the same lines from the same numbers. Only the unit line below and the values
  // tagged with len or a unit kind depend on si, and those pass through this ProjectText, which
  // was built with si.
  ProjectText p(si);
  p.line("Rock socket");
  p.line(si ? "2" : "1");
  p.line("2 1 0.7 1 0 2 0 0 0 0 0 0");
  p.values({len(1.2), len(1.2), num(0), num(0), len(0.5), num(0), {2.5e7, kModulus}});
  p.values({num(3), len(2), len(12), num(2.5), num(3)});
  p.values({num(2), len(3)});
  p.values({num(0), {18.5, kWeight}, num(0), {75, kStress}, num(0), num(1), num(0), num(0), num(1), num(1)});
  p.values({num(0), {19, kWeight}, num(0), {100, kStress}, num(0), num(1), num(0), num(0), num(1), num(1)});
  p.line("1").line("0 0");
  p.values({num(6), len(9)});
  // Two value lines that differ only in their first, stress-tagged value (3000, then 4000). The
  // rest of the weak-rock row is repeated unchanged.
  for (double qu : {3000.0, 4000.0})
    p.values({{qu, kStress}, num(1), {0.175, kSlump}, num(30), len(1.0), {1.5e6, kModulus}, num(70), {22, kWeight},
              {150, kStress}, num(0), num(1), num(1)});
  p.values({num(7), len(15)});
  // Both lines of the strong-rock layer carry identical values.
  for (int end = 0; end < 2; ++end)
    p.values({{30000, kStress}, {28000, kStress}, len(0.6), len(0.003), len(1.0), {5e6, kModulus}, num(85),
              {24, kWeight}, num(0), {9000, kStress}, num(1), num(1)});
  return p.lines();
}

// A 0.45 m CFA pile in LPC clay over LPC sand.
std::vector<std::string> lpcProject(bool si) {
  ProjectText p(si);
  p.line("LPC pile");
  p.line(si ? "2" : "1");
  p.line("1 1 0.7 1 0 2 0 0 0 0 0 1");
  p.values({len(0.45), len(0.45), num(0), num(0), num(0), num(0), {2.5e7, kModulus}});
  p.values({num(2), len(1.5), {900, kForce}, num(2.5), num(3)});
  p.values({num(11), len(5)});
  for (double qc : {1500.0, 3000.0})
    p.values({{18, kWeight}, num(0), num(0), {qc, kStress}, num(0), num(0), num(0), num(0), num(1), num(1)});
  p.line("2");
  p.values({num(10), len(15)});
  for (double qc : {5000.0, 12000.0})
    p.values({{19.5, kWeight}, num(0), num(1), {qc, kStress}, num(0), num(0), num(0), num(0), num(1), num(1)});
  p.line("2");
  return p.lines();
}

// Only the problem part of readProject's result is kept; everything else it returns is dropped
// here.
Problem read(const std::vector<std::string>& lines) {
  ListInput in(lines);
  return readProject(in).problem;
}

// Every slice and base point of the layers from `firstLayer` down, in both projects.
void expectSameResistances(const std::vector<std::string>& siLines, const std::vector<std::string>& enLines,
                           size_t firstLayer) {
  const Problem siProblem = read(siLines);
  const Problem enProblem = read(enLines);
  // These asserts confirm that the unit line was read as intended. Without them, two English
  // readings would compare equal and the test would pass trivially.
  ASSERT_TRUE(siProblem.isSI());
  ASSERT_FALSE(enProblem.isSI());
  // Each bench takes its shaft from its own problem's controls, so the two cases are built the
  // same way from what was read.
  const CaseGeometry siCase = straightShaft(siProblem.controls.DSTART, siProblem.controls.PD, siProblem.controls.DSTART);
  const CaseGeometry enCase = straightShaft(enProblem.controls.DSTART, enProblem.controls.PD, enProblem.controls.DSTART);
  Bench si(siProblem, siCase);
  Bench en(enProblem, enCase);
  ASSERT_EQ(si.profile.layers.size(), en.profile.layers.size());
  int compared = 0;
  // The rock project passes 1, which skips the clay layer so only the sockets are compared. The
  // LPC project passes 0, which compares every layer.
  for (size_t k = firstLayer; k < si.profile.layers.size(); ++k) {
    const LayerModel& layer = si.profile.layers[k];
    ASSERT_EQ(layer.bottom, en.profile.layers[k].bottom);
    // Depths step 1 ft at a time from one foot below the layer top down to its bottom. The same z
    // is used on both benches, which is why equal layer bottoms are asserted first.
    for (float z = layer.top + 1.0f; z <= layer.bottom; z += 1.0f) {
      SCOPED_TRACE(::testing::Message() << "layer " << k + 1 << " at " << z << " ft");
      const int kk = static_cast<int>(k);
      const SliceSide a = si.side(kk, z);
      const SliceSide b = en.side(kk, z);
      // A positive force is required so that two zero resistances cannot pass the comparison.
      EXPECT_GT(a.force, 0.0f);
      expectNear(a.force, b.force, 2e-4f);
      expectNear(a.unitSide, b.unitSide, 2e-4f);
      const BasePoint pa = si.base(kk, z);
      const BasePoint pb = en.base(kk, z);
      EXPECT_GT(pa.force, 0.0f);
      expectNear(pa.force, pb.force, 2e-4f);
      EXPECT_EQ(pa.rockFlag, pb.rockFlag);
      ++compared;
    }
  }
  // This guards against the loops running too few times, for example if a profile ended up with no
  // layers below firstLayer.
  EXPECT_GT(compared, 10);
  // Notes and warnings must match line for line, including every value printed in them.
  EXPECT_EQ(si.sink.notes, en.sink.notes);
  EXPECT_EQ(si.sink.warnings, en.sink.warnings);
}

TEST(SiProject, RockSocketGivesTheEnglishResistances) {
  expectSameResistances(rockSocketProject(true), rockSocketProject(false), 1);
}

TEST(SiProject, LpcLayersGiveTheEnglishResistances) {
  expectSameResistances(lpcProject(true), lpcProject(false), 0);
}

}  // namespace
}  // namespace pylox::models
