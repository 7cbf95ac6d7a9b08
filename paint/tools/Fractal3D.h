/// Tileable noise fields the fill patterns sample: a 512 x 512 planar fractal (`fMap`, read
/// bilinearly and combined into a vector noise) and `Fractal3D`, a periodic cubic fractal read
/// trilinearly. Both come from the program's random generator, so one generator state gives
/// one pair of fields.
#pragma once

#include "framework/core/cVec3.h"

/// The planar field, element (x, y) at y * 512 + x.
extern float fMap[512 * 512];
/// Set once the planar field has been generated.
extern bool FGenerated;

/// The planar value at (x mod 512, y mod 512).
float GetfMap(unsigned int x, unsigned int y);
/// Stores v at (x, y); coordinates outside 0..511 change nothing.
void SetfMap(int x, int y, float v);
/// A random whole number from -a to a (one draw of the generator).
int GetRand(int a);
/// Fills `fMap` by midpoint displacement from a lattice of step 512 >> shift, normalises it
/// to about 0..1 and smooths it; sets `FGenerated`.
void GeneratePlanarFractal(int shift);
/// Bilinear sample of the planar field, period 1 in u and v; generates the field first.
float GetFractalVal(float u, float v);
/// Three planar samples at shifted coordinate pairs, each minus 0.5.
comms::cVec3 GetFractalVal3D(comms::cVec3 p);
/// The distance from p to the segment a-b (to a when a = b).
float GetPointToLineDist(comms::cVec3 a, comms::cVec3 b, comms::cVec3 p);

/// Faces of the unit cube as corner quadruples (corners as in `a2fVertexOffset`).
extern const int a2iFaces[6][4];

/// A cubic field of N^3 values that tiles in all three directions.
class Fractal3D {
public:
    Fractal3D() = default;
    Fractal3D(const Fractal3D&) = delete;
    Fractal3D& operator=(const Fractal3D&) = delete;
    ~Fractal3D() { delete[] data; }

    /// Sets N and M to n (n below 1 counts as 1) and makes a zeroed field.
    void SetSize(int n);
    void CreateEmptyFractal();
    /// Replaces the field by a new random one (midpoint displacement from a step of N / 8).
    void Create3DFractal();
    /// Trilinear sample with period 1 on every axis; 0 while the field is empty.
    float GetF3DFL(float x, float y, float z) const;
    /// Four octaves of `GetF3DFL`.
    float GetF3DFL4(float x, float y, float z) const;
    /// The cell (i, j, k), every index wrapped into 0..N-1.
    float& Cell(int i, int j, int k) const;

    float* data = nullptr;
    int N = 64;
    int M = 64;
};

/// The cubic field the patterns share; empty until a caller creates it.
extern Fractal3D F3D;
