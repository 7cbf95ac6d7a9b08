/// The second half of the LWO writer: one "CLIP" per distinct texture file the surfaces name,
/// then one "SURF" per surface with its values, texture blocks and node graph.
#pragma once

#include <vector>

namespace comms {

class cFile;
class cMeshConatainer;

/// Appends the clips and surfaces of `mesh` to the FORM body `out`; `surfaceUvSet` gives each
/// surface's UV set (an index into the mesh's `TextureNames`).
void AddLwoClipsAndSurfaces(const cMeshConatainer& mesh, const std::vector<int>& surfaceUvSet,
                            cFile& out);

} // namespace comms

namespace AppExchange {
/// Set by the application exchange while an export it runs is written: the LWO clips then keep
/// the full texture paths instead of the bare file names.
inline bool NeedFullTexPathNow = false;
} // namespace AppExchange
