// CFA piles. The tables of Coleman and Arcement (CACLAY, CASAND,
// CASILT) and of the European LPC method (LPCCLAY, LPCSAND with their
// blends), and the cone base model CPTTIP. qc and qs in psf, depth in ft.
#pragma once

namespace pylox::models {

float CACLAY(float cu);  // alpha against cu (psf); 0.25 beyond 5221 psf
float CASAND(float z);   // beta of sand against depth (ft); 0.2 beyond 82.025 ft
float CASILT(float z);   // beta of silt against depth (ft); 0.2 beyond 82.025 ft
float LPCCLAY(float qc); // qs (psf) of clay, the two curves blended by qc
float LPCSAND(float qc); // qs (psf) of sand, the two curves blended by qc
// The single LPC curves (1 or 2), for tests of the blends.
float lpcClayCurve(int curve, float qc);
float lpcSandCurve(int curve, float qc);

// CPTTIP: base force (tons) = factor·qc/2000·Ab; factor 0.375 for sand,
// 0.15 for clay; no limit of its own.
float CPTTIP(float qc, bool sand, float Ab);

}  // namespace pylox::models
