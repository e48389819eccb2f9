// The driver interface of the models (Models.h): the estimates at the layer
// ends, the slice side resistance with the treatment common to every slice,
// and the base point with its QBMAX limit, each dispatched to the model of
// the layer's kind.
#include "engine/models/Models.h"

#include <algorithm>
#include <cmath>

#include "engine/models/CfaPiles.h"
#include "engine/models/Cohesionless.h"
#include "engine/models/Cohesive.h"
#include "engine/models/Profile.h"
#include "engine/models/Rock.h"

namespace pylox::models {

namespace {

constexpr float kEstimatedMin = 0.25f;  // common limits of an estimated coefficient
constexpr float kEstimatedMax = 1.2f;
constexpr float kKoEstimate = 0.25f;    // Ko method, Ko not entered
constexpr float kCfaBetaNotEntered = 1.0e-8f;
constexpr float kPaClay = 2116.8f;      // psf
constexpr float kHighStrengthRatio = 2.5f;
constexpr float kGec10OcrMinStress = 120.0f;  // psf, OCR at the layer ends
constexpr float kMinSocketDiameter = 0.001f;  // ft

void send(MessageSink& sink, const std::vector<std::string>& lines, bool toNotes, bool toWarnings) {
  for (const std::string& l : lines) {
    if (toNotes) sink.runNote(l);
    if (toWarnings) sink.warning(l);
  }
}

bool allAtMost(const std::array<LayerValues, 2>& ends, float LayerValues::*field, float limit) {
  return ends[0].*field <= limit && ends[1].*field <= limit;
}

float at(const LayerModel& layer, float LayerValues::*field, float z) { return interpolate(layer, field, z); }

// Sand friction angle from N: PHIGEC10 for the GEC10 method, PHIFROMN otherwise.
float phiFromBlows(int method, float N, float sigv) { return method >= kSandGec10Method ? PHIGEC10(N, sigv) : PHIFROMN(N, sigv); }

// The coefficient (Ko, alpha) of a slice: an estimated one is the
// interpolated end estimate limited to 0.25..1.2; an entered one is
// interpolated when it was entered at both ends, and 0 otherwise.
float limitedOrEntered(const LayerModel& l, float z) {
  return l.coefficientEstimated ? std::clamp(at(l, &LayerValues::coefInUse, z), kEstimatedMin, kEstimatedMax)
                                : enteredCoefficient(l, &LayerValues::coefInUse, z);
}

// Sand beta (FHWA 1999) of a slice: an estimated beta is recomputed at the
// slice's own depth and blow count; an entered one is interpolated.
float sandBetaAt(const LayerModel& l, float z, float N) {
  return l.coefficientEstimated ? sandBeta(z, N) : enteredCoefficient(l, &LayerValues::coefInUse, z);
}

void estimateSand(LayerModel& m, const Profile& p) {
  auto& e = m.estimates.ends;
  const float depth[2] = {m.enteredTop, m.enteredBottom};
  float sigv[2];
  for (int i = 0; i < 2; ++i) sigv[i] = EFFSTRESS(p, depth[i]);
  for (int i = 0; i < 2; ++i) e[i].phi = m.ends[i].phi;

  m.phiEstimated = allAtMost(m.ends, &LayerValues::phi, kCoefficientEntered);
  const bool deltaMissing = m.ends[0].delta == 0.0f && m.ends[1].delta == 0.0f;
  if (m.phiEstimated && enteredAtEitherEnd(m.ends, &LayerValues::blows)) {
    // An end without a blow count has no friction angle to show.
    for (int i = 0; i < 2; ++i) {
      const float N = m.ends[i].blows;
      if (N <= 0.0f) continue;
      e[i].phi = phiFromBlows(m.method, N, sigv[i]);
      e[i].phiMarked = true;
    }
    if (deltaMissing)
      for (int i = 0; i < 2; ++i) m.ends[i].delta = e[i].phi;
  } else if (deltaMissing) {
    // The reader copies PHI into a missing interface angle for the Ko and
    // beta methods only; GEC10 gets the same rule here ("0 at both ends = PHI").
    for (int i = 0; i < 2; ++i) m.ends[i].delta = m.ends[i].phi;
  }

  if (m.method == kSandBetaMethod) {
    if (allAtMost(m.ends, &LayerValues::coefInUse, kCoefficientEntered)) {
      m.coefficientEstimated = true;
      for (int i = 0; i < 2; ++i) {
        m.ends[i].coefInUse = sandBeta(depth[i], m.ends[i].blows);
        e[i].coefficientMarked = true;
      }
    }
  } else if (m.method >= kSandGec10Method) {
    // GEC10: the coefficient holds the exponent m.
    const bool mEntered = m.ends[0].coefInUse > 0.0f || m.ends[1].coefInUse > 0.0f;
    for (int i = 0; i < 2; ++i) {
      LayerValues& v = m.ends[i];
      if (mEntered) {
        v.ocr = std::max(1.0f, 994.37897f * std::pow(v.blows, v.coefInUse) / std::max(kGec10OcrMinStress, sigv[i]));
        e[i].ocrMarked = true;
      } else {
        v.ocr = std::max(1.0f, v.ocr);
      }
      e[i].ocr = v.ocr;
    }
  } else if (allAtMost(m.ends, &LayerValues::coefInUse, kCoefficientEntered)) {
    // Ko method: 0.25, shown without a mark (the echo marks no Ko).
    m.coefficientEstimated = true;
    for (LayerValues& v : m.ends) v.coefInUse = kKoEstimate;
  }
  for (int i = 0; i < 2; ++i) e[i].coefficient = m.ends[i].coefInUse;  // Ko, beta or the GEC10 exponent m
}

void estimateClay(LayerModel& m, const Profile& p) {
  auto& e = m.estimates.ends;
  const bool shale = m.kind == kClayShale;
  const bool gec10 = !shale && m.method == kClayGec10Method;
  const float depth[2] = {m.enteredTop, m.enteredBottom};
  for (LayerValues& v : m.ends) v.phi = 0.0f;
  const bool cuMissing = allAtMost(m.ends, &LayerValues::cu, kCoefficientEntered);

  if (gec10) {
    for (int i = 0; i < 2; ++i) {
      const LayerValues& v = m.ends[i];
      const auto test = static_cast<ClayTest>(std::clamp(truncatedCode(v.testType), static_cast<int>(ClayTest::CIUC), static_cast<int>(ClayTest::UU)));
      if (cuMissing) {
        // No strength entered: the blow-count strength stands in for the CIUC strength.
        m.ciucStrength[i] = clayStrengthFromN(v.blows);
        e[i].ciucMarked = true;
      } else {
        m.ciucStrength[i] = ciucStrength(v.cu, EFFSTRESS(p, depth[i]), test);
        e[i].ciucMarked = test != ClayTest::CIUC;
      }
      e[i].ciucStrength = m.ciucStrength[i];
    }
  }

  if (allAtMost(m.ends, &LayerValues::coefInUse, kCoefficientEntered)) {
    m.coefficientEstimated = true;
    for (int i = 0; i < 2; ++i) {
      m.ends[i].coefInUse = gec10 ? gec10Alpha(m.ciucStrength[i]) : fhwaAlpha(m.ends[i].cu);
      e[i].coefficientMarked = true;
    }
    if (m.ends[0].cu / kPaClay >= kHighStrengthRatio) m.ends[0].coefInUse = 0.4f;
  }
  if (allAtMost(m.ends, &LayerValues::nc, kCoefficientEntered)) {
    m.ncEstimated = true;
    for (int i = 0; i < 2; ++i) {
      // The echo shows the estimate of the first diameter of the series.
      m.ends[i].nc = ncEstimate(depth[i], p.controls().DSTART, shale);
      e[i].ncMarked = true;
    }
  }
  for (int i = 0; i < 2; ++i) {
    e[i].coefficient = m.ends[i].coefInUse;
    e[i].nc = m.ends[i].nc;
  }
  if (m.ends[0].cu / kPaClay >= kHighStrengthRatio) m.estimates.echoWarnings = clayHighStrengthWarning();
}

void estimateGravel(LayerModel& m) {
  auto& e = m.estimates.ends;
  const float depth[2] = {m.enteredTop, m.enteredBottom};
  if (allAtMost(m.ends, &LayerValues::coefInUse, kCoefficientEntered)) {
    m.coefficientEstimated = true;
    for (int i = 0; i < 2; ++i) {
      m.ends[i].coefInUse = m.kind == kGravel ? gravelBeta(depth[i]) : gravellySandBeta(depth[i]);
      e[i].coefficientMarked = true;
    }
  }
  for (int i = 0; i < 2; ++i) e[i].coefficient = m.ends[i].coefInUse;
  m.estimates.echoWarnings = gravelBlowCountWarnings(m.ends[0].blows, m.ends[1].blows);
}

void estimateCfa(LayerModel& m) {
  auto& e = m.estimates.ends;
  const float depth[2] = {m.enteredTop, m.enteredBottom};
  if (m.kind == kCfaSand && m.method == kCfaFhwaMethod) {
    if (allAtMost(m.ends, &LayerValues::coefInUse, kCfaBetaNotEntered)) {
      m.coefficientEstimated = true;
      for (int i = 0; i < 2; ++i) {
        m.ends[i].coefInUse = sandBeta(depth[i], m.ends[i].blows);
        e[i].coefficientMarked = true;
      }
    }
  }
  // Clay for CFA piles by FHWA: alpha 0 at both ends is 0.25 at every slice
  // (the limits of an estimated coefficient); no end value is estimated.
  if (m.kind == kCfaClay && m.method == kCfaFhwaMethod && allAtMost(m.ends, &LayerValues::coefInUse, kCoefficientEntered))
    m.coefficientEstimated = true;
  for (int i = 0; i < 2; ++i) {
    e[i].coefficient = m.ends[i].coefInUse;
    e[i].nc = m.ends[i].nc;
    e[i].phi = m.ends[i].phi;
  }
}

// ------------------------------------------------------------------ helpers of the slices

struct SliceContext {
  const Profile& profile;
  const Controls& c;
  const LayerModel& layer;
  const CaseGeometry& g;
  int index;
  float z;
};

// Socket diameter at z scaled by the diameter ratio; `fallback` when below 0.001 ft.
float socketDiameter(const SliceContext& s, float fallback) {
  const float Ds = at(s.layer, &LayerValues::socketDiameter, s.z) * s.g.diameterRatio;
  return Ds >= kMinSocketDiameter ? Ds : fallback;
}

// The diameter of DECOMPROCK: the socket diameter where one is entered,
// else the stem diameter of the case, so that a wider shaft of a series gets
// the wider base and side it has.
float decompDiameter(const SliceContext& s) { return socketDiameter(s, s.g.D); }

// Ei of a weak-rock base: the mean over the case's socket slices marched so
// far; a base that reaches the rock before any socket slice of the case (a
// bottom portion or a bell below the end of the side) takes the intact
// modulus at its own depth.
float weakRockBaseModulus(const CaseState& cs, const LayerModel& l, float depth) {
  return cs.weakRockSliceCount > 0 ? cs.meanWeakRockModulus() : at(l, &LayerValues::modulus, depth);
}

// The shaft length of kinds 5 and 6: the case's length when designing by
// length; when designing by load, the middle of the layer plus TOPLENG.
float shaftLengthForRock(const SliceContext& s) {
  if (s.c.METHOD == kAnalyseLength) return s.g.shaftLength;
  return (s.layer.top + s.layer.bottom) / 2.0f + s.c.TOPLENG;
}

// The rock socket of the weak-rock model at depth z: its top is the top of
// the first layer of kind 6 or 7; the layer searched is the first such layer
// whose bottom is at or below z (none: no socket).
struct Socket {
  bool found = false;
  float top = 0.0f;             // ft
  float bottomDiameter = 0.0f;  // BDS at the bottom of the layer searched, ft
};

Socket socketAt(const Profile& profile, float z) {
  const auto& layers = profile.layers;
  const auto isSocket = [](const LayerModel& m) { return m.kind == kWeakRock || m.kind == kStrongRockSideAndBase; };
  const auto first = std::find_if(layers.begin(), layers.end(), isSocket);
  const auto searched =
      std::find_if(layers.begin(), layers.end(), [&](const LayerModel& m) { return isSocket(m) && m.bottom >= z; });
  Socket socket;
  if (first == layers.end() || searched == layers.end()) return socket;
  socket.found = true;
  socket.top = first->top;
  socket.bottomDiameter = searched->ends[1].socketDiameter;
  return socket;
}

WeakRockInput weakRockInput(const SliceContext& s, float Ei) {
  const LayerModel& l = s.layer;
  WeakRockInput in;
  in.qu = at(l, &LayerValues::quRock, s.z);
  in.ici = truncatedCode(l.ends[0].interfaceCondition);
  in.slump = at(l, &LayerValues::slump, s.z);
  in.phiRcDeg = at(l, &LayerValues::delta, s.z);
  in.rqd = at(l, &LayerValues::rqd, s.z);
  in.Ds = socketDiameter(s, s.g.D);
  in.L = shaftLengthForRock(s);
  in.Ei = Ei;
  in.Ec = s.c.EPILE;
  // Lz = max(Ds at the bottom of the layer searched, z − ztop); 1 ft when
  // negative. That socket diameter is scaled with the stem like every other
  // (BDS × D / DSTART), so that a shaft of a series has the socket it has alone.
  const Socket socket = socketAt(s.profile, s.z);
  if (socket.found) {
    in.ztop = socket.top;
    in.Lz = std::max(socket.bottomDiameter * s.g.diameterRatio, s.z - in.ztop);
    if (in.Lz < 0.0f) in.Lz = 1.0f;
  }
  return in;
}

// Socket length Ls = L − ztop; 0 without a socket.
float socketLength(const SliceContext& s, const WeakRockInput& in) {
  return socketAt(s.profile, s.z).found ? in.L - in.ztop : 0.0f;
}

// σ'v of DECOMPROCK. Near the base (z < L + 2·Ds) EFFSTRESS
// at z; deeper, the stress at the middle of the layer from the mean unit
// weights, bounds as entered.
float decompStress(const SliceContext& s, float d) {
  const float L = shaftLengthForRock(s);
  if (s.z < L + 2.0f * d) return EFFSTRESS(s.profile, s.z);
  float total = 0.0f;
  const auto& layers = s.profile.layers;
  for (int k = 0; k < s.index; ++k) {
    const LayerModel& m = layers[static_cast<size_t>(k)];
    total += (m.ends[0].gamma + m.ends[1].gamma) / 2.0f * (m.enteredBottom - m.enteredTop);
  }
  const LayerModel& m = s.layer;
  const float half = (m.enteredBottom - m.enteredTop) / 2.0f;
  total += (m.ends[0].gamma + m.ends[1].gamma) / 2.0f * half;
  const float zmid = m.enteredTop + half;
  if (zmid >= s.c.WTD) total -= kWaterUnitWeight * (zmid - s.c.WTD);
  return total;
}

// NC of CLAYTIP by the FHWA rules: the interpolated NC when entered at either
// end; otherwise, or where an NC entered at one end only has fallen to
// 1.0E-9 or below, 6·(1 + 0.2·z/D) at most 9 (7 for clay shale), with the
// stem diameter D of the case, so that every diameter of a series gets the
// depth ratio of its own base.
float fhwaNc(const SliceContext& s, bool shale) {
  if (!s.layer.ncEstimated) {
    const float nc = at(s.layer, &LayerValues::nc, s.z);
    if (nc > 1.0e-9f) return nc;
  }
  return ncEstimate(s.z, s.g.D, shale);
}

// Strength of CLAYTIP in tsf: cu/2000 when CU was entered at either end, else N/10.
float clayTipStrength(const SliceContext& s) {
  if (enteredAtEitherEnd(s.layer.ends, &LayerValues::cu)) return at(s.layer, &LayerValues::cu, s.z) / kPsfPerTsf;
  return at(s.layer, &LayerValues::blows, s.z) / 10.0f;
}

float weakRockChecks(const SliceContext& s, RunState& run, CaseState& cs, const WeakRockInput& in,
                     const WeakRockResult& r, MessageSink& sink) {
  const float Ls = socketLength(s, in);
  const float lengthRatio = Ls / in.Ds;
  const float withBase = (Ls + 2.0f * s.g.D) / in.Ds;
  if (lengthRatio <= 2.0f || withBase > 20.0f) {
    send(sink, socketLengthWarning(lengthRatio <= 2.0f ? lengthRatio : withBase), true, !cs.socketLengthWarned);
    cs.socketLengthWarned = true;
  }
  const float ecOverEm = r.Em > 0.0f ? in.Ec / r.Em : INFINITY;
  if (ecOverEm < 10.0f || ecOverEm > 500.0f) {
    send(sink, modulusRatioWarning(ecOverEm), true, !cs.modulusRatioWarned);
    cs.modulusRatioWarned = true;
  }
  if (in.Ds < 1.64f || in.Ds > 5.0f) {
    send(sink, socketDiameterWarning(in.Ds), true, !run.socketDiameterWarned);
    run.socketDiameterWarned = true;
  }
  return r.side;
}

// European LPC side of a CFA layer: f = qs(qc(z))/2000 tsf, qs from the
// chart; the coefficient in use is qs/qc, undefined at qc = 0, where the
// slice has no side resistance.
float lpcSide(const LayerModel& l, float z, float (*chart)(float), float reduction, float& coefficient) {
  const float qc = at(l, &LayerValues::qc, z);
  const float qs = qc > 0.0f ? chart(qc) : 0.0f;
  coefficient = qc > 0.0f ? qs / qc : 0.0f;
  return coefficient > 0.0f ? qs * reduction / kPsfPerTsf : 0.0f;
}

// The unit side resistance (tsf) of the layer's model before TRANLM;
// `coefficient` receives the coefficient whose sign decides whether the slice counts.
float sideOfKind(const SliceContext& s, RunState& run, CaseState& cs, MessageSink& sink, float& coefficient) {
  const LayerModel& l = s.layer;
  const Controls& c = s.c;
  const bool uplift = c.KCYCL == kUplift;
  // Uplift: every model is reduced by RCYCL (the beta forms on the mid-slice
  // stress, the others on their strength term); all but the beta forms are
  // credited by RATIO for the pull-out of a bell.
  const float reduction = uplift ? c.RCYCL * (c.RATIO > 1.0f && !isBetaSide(l) ? c.RATIO : 1.0f) : 1.0f;
  const float z = s.z;
  coefficient = 1.0f;

  switch (l.kind) {
    case kSand: {
      const float N = at(l, &LayerValues::blows, z);
      const float phiInput = at(l, &LayerValues::phi, z) / kDegreesPerRadian;
      const bool noStrength = N < 0.001f && phiInput < 0.001f;
      if (noStrength) send(sink, sandNoStrengthMessage(), true, false);
      if (l.method == kSandBetaMethod) {
        // The beta form needs no friction angle.
        coefficient = sandBetaAt(l, z, N);
        return betaSide(coefficient, midSliceStress(s.profile, s.index, z) * reduction, true);
      }
      // Without N and PHI the slice has no friction angle: it contributes nothing.
      if (noStrength) return 0.0f;
      const float sigv = EFFSTRESS(s.profile, z);
      float phi = phiInput;
      float delta = at(l, &LayerValues::delta, z) / kDegreesPerRadian;
      if (phi <= 1.0e-5f) {
        phi = phiFromBlows(l.method, N, sigv) / kDegreesPerRadian;
        delta = phi;
      }
      if (l.method >= kSandGec10Method) {
        // The exponent m is a coefficient like Ko or beta: entered at one end
        // only it is neither interpolated nor estimated, and the layer has no
        // side resistance (rather than an OCR from a made-up m = 0).
        const bool mEntered = l.ends[0].coefInUse > 0.0f || l.ends[1].coefInUse > 0.0f;
        if (mEntered && !enteredAtBothEnds(l.ends, &LayerValues::coefInUse)) {
          coefficient = 0.0f;
          return 0.0f;
        }
        const float m = enteredCoefficient(l, &LayerValues::coefInUse, z);
        const float ocr = mEntered ? gec10Ocr(N, m, sigv) : std::max(1.0f, at(l, &LayerValues::ocr, z));
        coefficient = gec10K(phi, ocr);
      } else {
        coefficient = limitedOrEntered(l, z);
      }
      return koSide(coefficient, sigv * reduction, delta);
    }
    case kGravellySand:
    case kGravel: {
      if (l.coefficientEstimated) coefficient = l.kind == kGravel ? gravelBeta(z) : gravellySandBeta(z);
      else coefficient = enteredCoefficient(l, &LayerValues::coefInUse, z);
      return betaSide(coefficient, midSliceStress(s.profile, s.index, z) * reduction, l.kind == kGravellySand);
    }
    case kClay:
    case kClayShale: {
      float cu = at(l, &LayerValues::cu, z);
      if (cu < 1.0e-5f) {
        const float N = at(l, &LayerValues::blows, z);
        if (l.kind == kClay) {
          cu = clayStrengthFromN(N);
          if (!cs.clayBlowCountWarned) send(sink, clayBlowCountWarning(), false, true);
          cs.clayBlowCountWarned = true;
        } else {
          cu = shaleStrengthFromN(N);
        }
      }
      coefficient = limitedOrEntered(l, z);
      return coefficient * cu * reduction / kPsfPerTsf;
    }
    case kStrongRockSideOrBase:
    case kStrongRockSideAndBase: {
      const float qur = at(l, &LayerValues::quRock, z);
      const float qucon = at(l, &LayerValues::quConcrete, z);
      run.lastStrongRockQuPsf = std::min(qur, qucon);
      return strongRockSide(qur, qucon, l.kind == kStrongRockSideOrBase, c.KCYCL == kCompression, reduction);
    }
    case kDecomposedRock: {
      const float d = decompDiameter(s);
      const float sigv = decompStress(s, d);
      return DECOMPROCK(sigv, at(l, &LayerValues::blows, z), d).side * reduction / kPsfPerTsf;
    }
    case kWeakRock: {
      cs.weakRockModulusSum += at(l, &LayerValues::modulus, z);
      ++cs.weakRockSliceCount;
      const WeakRockInput in = weakRockInput(s, cs.meanWeakRockModulus());
      const WeakRockResult r = WEAKROCK(in);
      return weakRockChecks(s, run, cs, in, r, sink) * reduction / kPsfPerTsf;
    }
    case kCfaSand: {
      if (l.method == kCfaColemanArcementMethod) {
        // Soil type 2 is silt; any other type is taken as sand.
        const bool silt = truncatedCode(l.ends[0].soilType) == kCfaSiltSoil;
        coefficient = silt ? CASILT(z) : CASAND(z);
        return coefficient * EFFSTRESS(s.profile, z) * reduction / kPsfPerTsf;
      }
      if (l.method == kCfaLpcMethod) return lpcSide(l, z, LPCSAND, reduction, coefficient);
      const float N = at(l, &LayerValues::blows, z);
      coefficient = sandBetaAt(l, z, N);
      return betaSide(coefficient, midSliceStress(s.profile, s.index, z) * reduction, true);
    }
    case kCfaClay: {
      const float cu = at(l, &LayerValues::cu, z);
      if (l.method == kCfaColemanArcementMethod) {
        coefficient = CACLAY(cu);
        return coefficient * cu * reduction / kPsfPerTsf;
      }
      if (l.method == kCfaLpcMethod) return lpcSide(l, z, LPCCLAY, reduction, coefficient);
      coefficient = limitedOrEntered(l, z);
      return coefficient * cu * reduction / kPsfPerTsf;
    }
    default:
      coefficient = 0.0f;  // a kind outside 1..11 has no parameters
      return 0.0f;
  }
}

}  // namespace

// ------------------------------------------------------------------ interface

bool LayerEstimates::anyMarked() const {
  for (const EndEstimates& e : ends)
    if (e.phiMarked || e.coefficientMarked || e.ocrMarked || e.ncMarked || e.ciucMarked) return true;
  return false;
}

float CaseState::meanWeakRockModulus() const {
  return weakRockSliceCount > 0 ? static_cast<float>(weakRockModulusSum / weakRockSliceCount) : 0.0f;
}

Profile buildProfile(const Problem& problem) {
  Profile p;
  p.problem = &problem;
  float roundedTop = 0.0f;
  for (const Layer& layer : problem.layers) {
    LayerModel m;
    m.kind = layer.kind;
    m.method = layer.method;
    m.enteredTop = layer.top;
    m.enteredBottom = layer.bottom;
    m.top = roundedTop;
    m.bottom = roundBound(layer.bottom);
    roundedTop = m.bottom;
    m.ends = layer.ends;
    // The coefficient in use is the coefficient read (Ko, beta, alpha, m),
    // except for clay by GEC10, whose alpha is always estimated.
    const bool gec10Clay = layer.kind == kClay && layer.method == kClayGec10Method;
    for (LayerValues& v : m.ends) v.coefInUse = gec10Clay ? 0.0f : v.coefficient;
    p.layers.push_back(m);
  }
  for (LayerModel& m : p.layers) {
    for (int i = 0; i < 2; ++i) {
      m.estimates.ends[i].phi = m.ends[i].phi;
      m.estimates.ends[i].coefficient = m.ends[i].coefInUse;
      m.estimates.ends[i].nc = m.ends[i].nc;
      m.estimates.ends[i].ocr = m.ends[i].ocr;
    }
    switch (m.kind) {
      case kSand: estimateSand(m, p); break;
      case kClay:
      case kClayShale: estimateClay(m, p); break;
      case kGravellySand:
      case kGravel: estimateGravel(m); break;
      case kCfaSand:
      case kCfaClay: estimateCfa(m); break;
      default: break;
    }
  }
  keepStressWalk(p);
  return p;
}

CaseState startCase(const CaseGeometry& g) {
  CaseState cs;
  cs.baseArea = g.Ab;
  cs.baseZonePoints = g.baseZonePoints;
  return cs;
}

SliceSide sliceSide(const Profile& profile, RunState& run, CaseState& cs, const CaseGeometry& g, int layer, float z,
                    MessageSink& sink) {
  const LayerModel& l = profile.layers.at(static_cast<size_t>(layer));
  const SliceContext s{profile, profile.controls(), l, g, layer, z};
  const bool checksUnitWeight = l.kind == kSand || l.kind == kClay || l.kind == kClayShale || l.kind == kDecomposedRock;
  if (checksUnitWeight && at(l, &LayerValues::gamma, z) < kMinUnitWeight) send(sink, unitWeightMessage(), true, false);

  float coefficient = 0.0f;
  float f = sideOfKind(s, run, cs, sink, coefficient);
  if (!(coefficient > 0.0f)) f = 0.0f;
  f = std::min(f, at(l, &LayerValues::maxSide, z) / kPsfPerTsf);

  SliceSide out;
  out.unitSide = f;
  const bool rock = l.kind >= kStrongRockSideOrBase && l.kind <= kStrongRockSideAndBase;
  out.perimeter = kPiCapacity * (rock ? socketDiameter(s, g.D) : g.D);
  out.force = f * out.perimeter * 1.0f;
  out.factoredForce = out.force * l.ends[0].lrfdSide;
  return out;
}

int baseLayer(const Profile& profile, int sideLayer, float t) {
  const int last = static_cast<int>(profile.layers.size()) - 1;
  int k = std::clamp(sideLayer, 0, std::max(last, 0));
  while (k < last && t > profile.layers[static_cast<size_t>(k)].bottom) ++k;
  return k;
}

bool isBetaSide(const LayerModel& l) {
  switch (l.kind) {
    case kSand: return l.method == kSandBetaMethod;
    case kGravellySand:
    case kGravel: return true;
    case kCfaSand: return l.method != kCfaColemanArcementMethod && l.method != kCfaLpcMethod;
    default: return false;
  }
}

BasePoint basePoint(const Profile& profile, CaseState& cs, const CaseGeometry& g, int layer,
                    float depth, MessageSink& sink) {
  const LayerModel& l = profile.layers.at(static_cast<size_t>(layer));
  const Controls& c = profile.controls();
  const SliceContext s{profile, c, l, g, layer, depth};
  float area = cs.baseArea;
  float force = 0.0f;
  switch (l.kind) {
    case kSand:
      force = SANDTIP(at(l, &LayerValues::blows, depth), at(l, &LayerValues::phi, depth), depth, g.Db, area, c.IMOD);
      break;
    case kGravellySand:
    case kGravel:  // SANDTIP with N; their friction angle is not used
      force = SANDTIP(at(l, &LayerValues::blows, depth), 0.0f, depth, g.Db, area, c.IMOD);
      break;
    case kClayShale:
      force = clayTipShale(clayTipStrength(s), fhwaNc(s, true), depth, g.Db, area);
      break;
    case kClay:
      if (l.method == kClayGec10Method) {
        const float suc = l.ciucStrength[0] +
                          (l.ciucStrength[1] - l.ciucStrength[0]) *
                              (l.bottom > l.top ? (depth - l.top) / (l.bottom - l.top) : 0.0f);
        float nc = enteredAtBothEnds(l.ends, &LayerValues::nc) && !l.ncEstimated ? at(l, &LayerValues::nc, depth)
                                                                                  : gec10Nc(suc);
        nc *= gec10ShallowFactor(depth, g.Db);
        force = clayTipGec10(suc, nc, clayTipStrength(s), depth, g.Db, area);
      } else {
        force = clayTipFhwa(clayTipStrength(s), fhwaNc(s, false), depth, g.Db, area);
      }
      break;
    case kStrongRockSideOrBase:
    case kStrongRockSideAndBase: {
      const float Ds = socketDiameter(s, g.D);
      const float qur = at(l, &LayerValues::quRock, depth);
      force = strongRockBase(qur, at(l, &LayerValues::spacing, depth), at(l, &LayerValues::thickness, depth), Ds);
      if (l.kind == kStrongRockSideOrBase && std::min(qur, at(l, &LayerValues::quConcrete, depth)) <= kStrongRockLimitPsf)
        force = 0.0f;
      cs.baseArea = area = kQuarterPi * Ds * Ds;
      // Whole feet in two socket diameters; the small allowance keeps a socket
      // scaled by the diameter ratio (2.5 ft × 3.6/3) from losing a point to
      // single-precision rounding.
      cs.baseZonePoints = static_cast<int>(2.0f * Ds + 1.0e-4f);
      cs.aboveStrongRock = false;
      break;
    }
    case kDecomposedRock: {
      const float d = decompDiameter(s);
      force = DECOMPROCK(decompStress(s, d), at(l, &LayerValues::blows, depth), d).baseForce;
      area = kQuarterPi * d * d;
      break;
    }
    case kWeakRock: {
      const WeakRockInput in = weakRockInput(s, weakRockBaseModulus(cs, l, depth));
      force = WEAKROCK(in).baseForce;
      area = kQuarterPi * in.Ds * in.Ds;
      break;
    }
    case kCfaSand:
      if (l.method == kCfaLpcMethod) force = CPTTIP(at(l, &LayerValues::qc, depth), true, area);
      else {
        // Coleman and Arcement: the friction angle does not enter.
        const float phi = l.method == kCfaFhwaMethod ? at(l, &LayerValues::phi, depth) : 0.0f;
        force = SANDTIP(at(l, &LayerValues::blows, depth), phi, depth, g.Db, area, c.IMOD);
      }
      break;
    case kCfaClay:
      if (l.method == kCfaLpcMethod) force = CPTTIP(at(l, &LayerValues::qc, depth), false, area);
      else force = clayTipFhwa(clayTipStrength(s), fhwaNc(s, false), depth, g.Db, area);
      break;
    default:
      break;
  }
  (void)sink;
  BasePoint out;
  out.force = limitBaseForce(force, at(l, &LayerValues::maxBase, depth), area);
  if (c.KCYCL == kUplift) out.force = 0.0f;
  out.rockFlag = cs.aboveStrongRock ? 1 : 0;
  return out;
}

}  // namespace pylox::models
