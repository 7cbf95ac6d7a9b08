/// The limit stencils of the subdivision scheme by valence (K = 0), shared by the projection of
/// a mesh onto its limit surface and by coarsening, which inverts it.
#pragma once

/// Row valence - 2 (valences 2 to 32): centre, edge-neighbour and diagonal-neighbour weight.
/// Row 0 is the cubic B-spline curve rule of boundary and crease vertices. Every row sums to 1
/// over a one-ring; users divide by the sum of the weights they actually apply.
extern const float SubWS[31][3];

/// The valences that have a row in use: 2 to 31.
constexpr int kMinStencilValence = 2;
constexpr int kMaxStencilValence = 31;
