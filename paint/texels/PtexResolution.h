/// The texel resolution of Ptex base quads: the rule that turns a quad's extents into a patch
/// size, and the search for the texel size that brings a whole mesh close to a texel budget.
#pragma once

#include <vector>

/// A base quad as the search sees it: its extents along u and v, each the sum of two opposite
/// edges, and n, the sub-faces along each of its sides.
struct PtexQuadExtent {
    float L1 = 0, L2 = 0;
    int Cells = 1;
};

/// r clamped into [2n, 256n].
int PtexClampResolution(int r, int n);
/// The patch size of a quad for texel size `divisor`: near-square extents are evened, each
/// extent divided and rounded, clamped by `PtexClampResolution` and raised to the power of two p
/// that is the smallest with 3p / 2 at least the value. A quotient that is not a number counts
/// as 0.
void PtexResolution(const PtexQuadExtent& quad, float divisor, int& ru, int& rv);
/// The texel size for `texels` texels over quads of total extent product `area`: six steps from
/// the square root of area / texels, each growing it by 1 + s while the quads would take more
/// texels than the budget and shrinking it by 1 - s otherwise, s halving from 0.5. `trace`, when
/// given, receives the texel count of every step.
float PtexSearchDivisor(const std::vector<PtexQuadExtent>& quads, double area, int texels,
                        std::vector<long long>* trace);
