/// The picture-to-mesh converter: the bright shape of a picture (its smoothed 128 iso-line) as a
/// closed slab, front and back faces cut strip by strip along the cell columns, side quads along
/// the outline.
#pragma once

namespace comms {
class cImage;
class cMeshConatainer;
} // namespace comms

/// Appends the slab `thickness` thick to the (empty) mesh, positions (row, column, +-thickness /
/// 2) in grid units; with `fit` the column extent is scaled to 1. Always appends one surface and
/// one object.
void ConvertPicToPolygones(comms::cImage& image, comms::cMeshConatainer& mesh, float thickness, bool fit);
