// Cohesionless soils. Sand (Ko method, beta method of FHWA O'Neill
// and Reese 1999, FHWA GEC10 method), gravelly sand and gravel (Rollins et
// al.), the friction-angle estimates PHIFROMN and PHIGEC10, and the base
// model SANDTIP. Stresses in psf, unit resistances in tsf, depths in ft.
#pragma once

#include <string>
#include <vector>

namespace pylox::models {

// Beta of sand at depth z (ft) for blow count N: β = 1.5 − 0.135·√z, times
// N/15 when 0 < N < 15, limited to 0.25 ≤ β ≤ 1.2 (FHWA O'Neill and Reese 1999).
float sandBeta(float z, float N);
// Gravelly sand: β = 2.0 − 0.15·(0.3048·z)^0.75, 0.25 ≤ β ≤ 1.8 (Rollins et al.).
float gravellySandBeta(float z);
// Gravel: β = 3.4·e^(−0.085·z[m]), 0.25 ≤ β ≤ 3.0 (Rollins et al.).
float gravelBeta(float z);

// Beta form: f = β·σ'mid/2000 tsf, limited to 2.1 tsf when `capped` (sand,
// gravelly sand; not gravel).
float betaSide(float beta, float sigmaMid, bool capped);
// Ko method: f = Ko·σ'v·tan δ / 2000 tsf (δ in radians).
float koSide(float Ko, float sigv, float deltaRad);

// GEC10: OCR = 994.37897·N^m / σ'v (0.47·2115.7 psf), then at least 1.
float gec10Ocr(float N, float m, float sigv);
// GEC10: K = min((1 − sin φ)·OCR^(sin φ), tan²(45° + φ/2)), φ in radians.
float gec10K(float phiRad, float ocr);

// Friction angle (degrees) from N and σ'v (psf): the digitised chart of
// PHI against N at 0, 20 and 40 psi.
float PHIFROMN(float N, float sigv);
// Friction angle (degrees), GEC10: 27.5 + 9.2·log10(N·√(2115.7/max(σ'v, 240))).
float PHIGEC10(float N, float sigv);

// SANDTIP: base force (tons) for base area Ab and base diameter Db at the
// depth z of the point, from N (tsf = 0.6·N at most 30) or, when N = 0, from
// PHI (degrees); IMOD = 1 applies the large-base and shallow-base reductions.
float SANDTIP(float N, float phiDeg, float z, float Db, float Ab, int IMOD);

// The sand N-and-PHI error of the run notes.
std::vector<std::string> sandNoStrengthMessage();
// The blow-count warnings of gravelly sand and gravel printed after the
// layer's echo (none when 25 < N ≤ 50 at both ends).
std::vector<std::string> gravelBlowCountWarnings(float topN, float bottomN);

}  // namespace pylox::models
