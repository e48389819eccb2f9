// Cohesive soils. Clay by FHWA O'Neill and Reese 1999 or FHWA
// GEC10, clay shale by Reese and Aurora: the adhesion factor alpha, the
// bearing factor NC, the strength from blow counts, the CIUC correction of
// GEC10 and the base model CLAYTIP. Strengths in psf, forces in tons.
#pragma once

#include <string>
#include <vector>

#include "engine/Codes.h"

namespace pylox::models {

// FHWA 1999 and clay shale: with r = cu/2116.8, alpha = 0.55 (r ≤ 1.5),
// 0.55 − 0.1·(r − 1.5) (1.5 < r < 2.5), 0.4 (r ≥ 2.5).
float fhwaAlpha(float cu);
// GEC10: alpha = 0.3 + 0.17/(su/2116.0), su on a CIUC basis; a strength that
// is not positive gives the slices' upper limit 1.2.
float gec10Alpha(float su);
// GEC10: the strength on a CIUC basis, σ'v = max(240, σ'v):
// UC su = cu/(0.513·log10(cu/σ'v) + 0.893); UU su = cu/(0.499·log10(cu/σ'v) + 0.911).
float ciucStrength(float cu, float sigv, ClayTest test);
// NC = 6·(1 + 0.2·z/D), at most 9 (clay) or 7 (clay shale), D the stem
// diameter of the shaft (ft).
float ncEstimate(float z, float D, bool shale);
// GEC10 NC from the CIUC strength suc (psf), when NC was not entered at both ends.
float gec10Nc(float suc);
// GEC10 shallow-base factor of NC: (2/3)·(1 + z/(6·Db)) when z < 3·Db, else 1.
float gec10ShallowFactor(float z, float Db);
// Large-base reduction Fr for base diameter Db (ft), strength s (tsf), depth z.
float largeBaseReduction(float Db, float s, float z);

// Strength (psf) from the blow count when no cu is given at a slice.
inline float clayStrengthFromN(float N) { return 200.0f * N; }
inline float shaleStrengthFromN(float N) { return 2000.0f * N / 53.0f; }

// CLAYTIP, clay by FHWA 1999 and clay for CFA piles: Ab·min(40, s·NC)·Fr.
float clayTipFhwa(float s, float nc, float z, float Db, float Ab);
// CLAYTIP, clay shale: Ab·s·NC·Fr.
float clayTipShale(float s, float nc, float z, float Db, float Ab);
// CLAYTIP, clay by GEC10: suc·NC·Ab·Fr/2000 (NC already includes its rules), Fr from s.
float clayTipGec10(float suc, float nc, float s, float z, float Db, float Ab);

// Warning-collector lines: clay strength from blow counts.
std::vector<std::string> clayBlowCountWarning();
// Echo lines: strength too high for clay criteria.
std::vector<std::string> clayHighStrengthWarning();

}  // namespace pylox::models
