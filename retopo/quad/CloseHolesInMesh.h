/// Hole closing of a mesh container: faces that make the boundary ambiguous go, then every
/// boundary loop is filled with a fan round a new centre or with one polygon or a quad strip.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "ClassEngine/containers/uni_hash.h"

namespace comms {
class cMeshConatainer;
}

/// Changes the container's polygons in place (and with `fanFill` its positions).
void CloseHolesInMesh(comms::cMeshConatainer* mesh, bool fanFill);
/// The shortest closed chain extending chain from its last point v back to its first point
/// (owned by the caller), or null; chain itself when one link closes it.
comms::cList<int>* find_link(int v, comms::cList<int>* chain, uni_hash<int, int, 3517, 512>& links);
