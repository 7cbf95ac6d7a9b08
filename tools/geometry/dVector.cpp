// The double-precision vector: `Dim` rules of sums, normalisation and formatting.
#include "tools/geometry/dVector.h"

#include "framework/core/cMath.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

// The lowest double is -DBL_MAX; DBL_MIN would be the smallest positive normal one.
const dVector dVector::MinValue(-DBL_MAX, -DBL_MAX, -DBL_MAX, 3);
const dVector dVector::MaxValue(DBL_MAX, DBL_MAX, DBL_MAX, 3);
const dVector dVector::Origin(0, 0, 0, 3);
const dVector dVector::Origin1D(0, 0, 0, 1);
const dVector dVector::Origin2D(0, 0, 0, 2);
const dVector dVector::xAxis(1, 0, 0, 3);
const dVector dVector::xAxis2D(1, 0, 0, 2);
const dVector dVector::yAxis(0, 1, 0, 3);
const dVector dVector::yAxis2D(0, 1, 0, 2);
const dVector dVector::zAxis(0, 0, 1, 3);
const dVector dVector::Unit(1, 1, 1, 3);

namespace {

// Clears the coordinates beyond dim, so leftovers in them cannot enter later lengths or products,
// which read all three.
dVector Trimmed(double x, double y, double z, int dim) {
    if (dim == 1) return dVector(x, 0, 0, 1);
    if (dim == 2) return dVector(x, y, 0, 2);
    return dVector(x, y, z, dim);
}

} // namespace

// The larger `Dim` wins: (1, 2) in two dimensions plus (0, 0, 5) in three gives (1, 2, 5) in
// three.
dVector operator+(const dVector& a, const dVector& b) {
    return Trimmed(a.X + b.X, a.Y + b.Y, a.Z + b.Z, std::max(a.Dim, b.Dim));
}

dVector operator-(const dVector& a, const dVector& b) {
    return Trimmed(a.X - b.X, a.Y - b.Y, a.Z - b.Z, std::max(a.Dim, b.Dim));
}

// The result has three dimensions even for flat inputs, as their product points along z: xAxis2D
// and yAxis2D give (0, 0, 1).
dVector dVector::Cross(const dVector& a, const dVector& b) {
    return dVector(a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X, 3);
}

double dVector::Length() const { return std::sqrt(X * X + Y * Y + Z * Z); }

// Works in place and returns the vector itself. A length within dEpsilon becomes the zero vector
// of the same `Dim`, which avoids dividing by almost nothing.
dVector& dVector::Normalize() {
    const double l = Length();
    if (std::fabs(l) <= comms::cMath::dEpsilon) {
        if (Dim == 1) *this = Origin1D;
        else if (Dim == 2) *this = Origin2D;
        else if (Dim == 3) *this = Origin;
        return *this;
    }
    const double inv = 1 / l;
    X *= inv;
    Y *= inv;
    Z *= inv;
    return *this;
}

// Only widens the box, so lo and hi must already hold a point or start at `MaxValue` and
// `MinValue` respectively.
void dVector::UpdateBoundBox(dVector& lo, dVector& hi) const {
    lo.X = std::min(lo.X, X), lo.Y = std::min(lo.Y, Y), lo.Z = std::min(lo.Z, Z);
    hi.X = std::max(hi.X, X), hi.Y = std::max(hi.Y, Y), hi.Z = std::max(hi.Z, Z);
}

// Prints as many coordinates as `Dim` says, at most three: (1, 2.5) in two dimensions reads
// [1.000000, 2.500000].
comms::cStr& operator<<(comms::cStr& s, const dVector& v) {
    const double c[3] = {v.X, v.Y, v.Z};
    s.Append("[", 0, 1);
    for (int i = 0; i < v.Dim && i < 3; ++i) s.AppendFormat(i == 0 ? "%f" : ", %f", c[i]);
    s.Append("]", 0, 1);
    return s;
}
