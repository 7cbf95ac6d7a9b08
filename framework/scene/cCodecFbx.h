/// What the FBX camera and animation decoders share: reading a file into the FBX layer's scene
/// with the warnings of a failed read, the geometric offset of a node and the matrix conversion.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/scene/fbx/KFbxScene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace comms {

/// Reads the file at `path` (made absolute) into `scene`, whatever its extension. On failure
/// logs one warning, "Unable to open file \"<path as given>\"" for a file that cannot be read or
/// "Unable to import file \"<path as given>\"" for a damaged one, each followed by the log's
/// line end and the reason; the scene is then empty and the result false.
bool cCodecFbx_LoadScene(const char* path, KFbxScene* scene);

/// Element (r, c) of the double matrix rounded to the float at (r, c).
void cCodecFbx_Convert(const KFbxXMatrix& in, cMat4* out);

/// The node's geometric offset: an identity given its geometric translation, rotation and
/// scaling.
KFbxXMatrix cCodecFbx_GetGeometry(const KFbxNode* node);

/// The take names of the scene, in order.
void cCodecFbx_FillTakeNameArray(const KFbxScene& scene, std::vector<std::string>* names);

/// Frames per second of the scene's time mode rounded to the nearest whole number.
int cCodecFbx_FrameRate(const KTime& oneFrame);

/// The most frames a clip or a camera track is sampled at (over nine hours at 30 frames per
/// second), and the most keys a clip or all tracks of a camera hold: a file claiming more is
/// refused rather than exhausting memory.
constexpr int64_t cCodecFbx_MaxFrames = 1 << 20;
constexpr int64_t cCodecFbx_MaxKeys = 1 << 24;

} // namespace comms
