/// Files of version 6100 name their objects instead of numbering them, keep a mesh's geometry
/// inside its model and give textures per polygon; this rewrites such a tree in the 7.x object
/// layout that the scene reader builds from.
#pragma once

#include "framework/scene/fbx/cFbxNode.h"

namespace comms {

/// The tree with numbered objects, a Geometry object per mesh model, Properties70 in place of
/// Properties60, number lists as arrays and each model's textures linked to the materials of
/// the polygons that use them. Objects of other kinds and other top-level nodes are copied.
cFbxTree FbxTreeFrom6100(const cFbxTree& tree);

} // namespace comms
