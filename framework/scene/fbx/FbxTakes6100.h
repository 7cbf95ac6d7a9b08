/// The takes of a version-6100 file keep their curves in the "Takes" section, per take and
/// model as nested channels (Transform > T, R, S > X, Y, Z; lens values of cameras beside it);
/// this rewrites them as the animation stacks, layers, curve nodes and curves of 7.x files.
#pragma once

#include "framework/scene/fbx/FbxLinks6100.h"

#include <string>

namespace comms {

/// Appends a stack per "Take" of `takes` to `objects`, linked through `links` to the models
/// (and camera attributes) that `links` already numbers; channels of other models are left
/// out. False with the reason in `error` when a channel is damaged: a key count beyond the keys
/// it holds, or a key whose time or value is no number.
bool FbxTakesFrom6100(const cFbxNode& takes, cFbx6100Links& links, cFbxNode& objects, std::string* error);

} // namespace comms
