/// `dVector`: the double-precision vector of the triangle-mesh library, with a count of meaningful
/// coordinates (1, 2 or 3; those beyond it are 0) that sums and differences carry along.
#pragma once

#include "framework/core/cStr.h"

struct dVector {
    int Dim;
    double X, Y, Z;

    dVector() : Dim(3), X(0), Y(0), Z(0) {}
    dVector(double x, double y, double z, int dim = 3) : Dim(dim), X(x), Y(y), Z(z) {}

    static const dVector MinValue, MaxValue, Origin, Origin1D, Origin2D, xAxis, xAxis2D, yAxis, yAxis2D, zAxis, Unit;

    /// Divides by the length over all three coordinates; a length of 1e-6 or less gives the
    /// origin of the vector's `Dim`. Returns the vector itself.
    dVector& Normalize();
    double Length() const;
    /// Lowers lo and raises hi on each axis to include this point.
    void UpdateBoundBox(dVector& lo, dVector& hi) const;

    /// The larger `Dim` of the two; coordinates beyond it are 0 (a `Dim` other than 1 or 2 counts as 3).
    friend dVector operator+(const dVector& a, const dVector& b);
    friend dVector operator-(const dVector& a, const dVector& b);
    /// Scaling keeps `Dim`.
    friend dVector operator*(const dVector& a, double s) { return dVector(a.X * s, a.Y * s, a.Z * s, a.Dim); }
    friend dVector operator*(double s, const dVector& a) { return a * s; }
    friend dVector operator/(const dVector& a, double s) { return dVector(a.X / s, a.Y / s, a.Z / s, a.Dim); }
    dVector operator-() const { return dVector(-X, -Y, -Z, Dim); }
    dVector& operator+=(const dVector& b) { return *this = *this + b; }
    dVector& operator-=(const dVector& b) { return *this = *this - b; }
    static double Dot(const dVector& a, const dVector& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
    /// `Dim` 3.
    static dVector Cross(const dVector& a, const dVector& b);
};

/// Appends "[" , the first `Dim` coordinates with six decimals separated by ", ", then "]".
comms::cStr& operator<<(comms::cStr& s, const dVector& v);
