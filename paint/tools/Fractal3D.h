/// `Fractal3D`: the periodic table of 3D fractal noise that the fill patterns read, and
/// `GetFractalVal3D`, three smooth fractal values around a point. The table is created on
/// first use and kept for the run; lookups only read it.
#pragma once

#include "framework/core/cVec3.h"

#include <vector>

class Fractal3D {
public:
    /// Sets the edge length n and makes an empty n x n x n table (n below 1 empties it).
    static void SetSize(int n);
    /// Fills the table with fractal noise of values about 0 to 1.
    static void Create3DFractal();
    /// True once the table is filled.
    static bool Ready();
    /// F(x, y, z) + 0.5 (F(2.213 x, ...) - 0.5) + 0.25 (F(4.213 x, ...) - 0.5) + 0.125 (...):
    /// four octaves of the trilinear lookup F, which repeats once per unit on each axis. An
    /// empty table reads as 0.5 everywhere.
    static float GetF3DFL4(float x, float y, float z);
    /// The trilinear lookup F itself.
    static float Get(float x, float y, float z);

private:
    static inline int Size = 0;
    static inline bool Filled = false;
    static inline std::vector<float> Values;
};

/// Three smooth fractal values of p at shifted coordinate pairs, each minus 0.5 (about -0.5 to
/// 0.5).
comms::cVec3 GetFractalVal3D(comms::cVec3 p);
