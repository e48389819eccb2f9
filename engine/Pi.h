// The two roundings of π the engine computes with. Each method keeps the
// rounding it is calibrated with, so that its numbers do not move in the last
// figure printed:
//   kPiCapacity    base areas, perimeters and volumes of the capacity
//                  computation (π = 3.142);
//   kPiFourPlaces  the load transfer, the weak-rock socket and the rock
//                  load-settlement relationships (π = 3.1416), with
//                  kQuarterPi = π/4 = 0.7854 for their socket, shaft and base
//                  areas.
#pragma once

namespace pylox {

constexpr float kPiCapacity = 3.142f;
constexpr float kPiFourPlaces = 3.1416f;
constexpr float kQuarterPi = kPiFourPlaces / 4.0f;  // exactly 0.7854f

}  // namespace pylox
