/// The image of a grid-like part of the paint mesh: every corner of one UV set becomes a block of
/// 2 x 2 pixels at its texture position, coloured by its position relative to the part's centre.
#pragma once

namespace comms {
class cImage;
}
class PolyMesh;

/// Fills `image` (8-bit RGBA, 2c x 2d pixels, already flipped) for UV set `uvSet` of `mesh`: the
/// corners that its faces use must form a grid of c (4 to 512, a power of two) by d = c x H / W
/// corners, give or take one row and one column (W x H: the render target's size). False, with
/// the image untouched, when `uvSet` is no render target or no grid size matches.
bool BuildPositionMap(PolyMesh& mesh, int uvSet, comms::cImage& image);
