/// Files of version 6100 name their objects instead of numbering them, keep a mesh's geometry
/// inside its model, give textures per polygon and keep the curves of takes in their own
/// section; this rewrites such a tree in the 7.x object layout that the scene reader builds from.
#pragma once

#include "framework/scene/fbx/cFbxNode.h"

#include <string>

namespace comms {

/// In `out`, the tree with numbered objects, a Geometry object per mesh model, a node
/// attribute per camera or null model, Properties70 in place of Properties60, number lists as arrays,
/// each model's textures linked to the materials of the polygons that use them and an animation
/// stack per take. Objects of other kinds and other top-level nodes are copied. False, with
/// `out` empty and the reason in `error`, when a take's channel is damaged.
bool FbxTreeFrom6100(const cFbxTree& tree, cFbxTree* out, std::string* error);

} // namespace comms
