/// Segment-triangle tests of the mesh booleans: `iSectionTri` on integer coordinates with exact
/// 64-bit products, which also reports where the segment meets the triangle and whether the
/// contact is degenerate; `SectionTri` and `SectionTri2`, the same test in double precision.
#pragma once

#include "retopo/quad/plane/iVector.h"
#include "tools/geometry/dVector.h"

/// The parameter t along d of the point where the segment p .. p + d meets triangle a, b, c, or
/// -1 when it misses. On a hit the barycentric position along b - a and c - a goes to
/// `_isLastU` and `_isLastV`, and `_isCriticalSituation` is set when the contact lies on an end
/// of the segment or on the triangle's border; the range of t is left to the caller.
double iSectionTri(iVector const& p, iVector const& d, iVector const& a, iVector const& b, iVector const& c);
/// The same in doubles: a determinant of 1e-6 or less in size is a miss (-1).
double SectionTri(dVector const& p, dVector const& d, dVector const& a, dVector const& b, dVector const& c);
/// The same with the barycentric bounds tested after dividing by the determinant.
double SectionTri2(dVector const& p, dVector const& d, dVector const& a, dVector const& b, dVector const& c);
