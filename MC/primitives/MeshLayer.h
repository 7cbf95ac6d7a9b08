/// `CreateMeshLayer`: an open surface mesh thickened, in place, into a closed layer, as the
/// free-form placer makes a solid of a surface preset.
#pragma once

namespace comms {
class cMeshConatainer;
}

/// Moves every position `t` against its smooth normal and adds a copy `t` along it (a second
/// sheet 2t away, its polygons reversed), then closes every border edge with a side quad.
/// A closed mesh gets no side quads.
void CreateMeshLayer(comms::cMeshConatainer* mesh, float t);
