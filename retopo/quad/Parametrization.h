/// Helpers of the integer-grid parametrisation of a `CrossField`: the integer tests, the
/// quarter-turn count of a frame rotation, the rotation tables and the solve seam.
#pragma once

class SparseMartixD;

/// True when x lies farther than tolerance from its nearest integer (floor(x + 0.5)).
bool NotInt(float x, float tolerance);
/// True when x lies within 0.01 of floor(x + 0.5).
bool AlmostInt(float x);
/// The quarter turns of an angle: +1 for every pi/2 taken off while h >= pi/4, then -1 for
/// every pi/2 added while h <= -pi/4, modulo 4 (-1 gives 3).
int QuarterTurns(float h);

/// Rotation by r quarter turns: (du, dv) becomes (c du + n dv, -n du + c dv).
inline constexpr int rcos[4] = {1, 0, -1, 0};
inline constexpr int rsin[4] = {0, 1, 0, -1};

struct ParametrizationSeams {
    /// Solves the system in place; null: `SparseMartixD::solve_mkl2`. Tests install a refusing
    /// solve here.
    using SolveFn = bool (*)(SparseMartixD& system);
    static inline SolveFn Solve = nullptr;
};
