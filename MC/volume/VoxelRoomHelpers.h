/// Small helpers of the voxel room: unique file names, the signed depth step of pen pattern
/// distance fields, and clearing the layer cache folder.
#pragma once

#include "framework/core/cStr.h"

/// When a file exists at the path, replaces it by the first free "name_NNN.ext" (NNN from 000
/// to 999); the path stays as it was when all are taken.
void CheckUniqSuffix(comms::cStr& path);
/// d + 1 for d not below 0 (NaN included), else d - 1.
float IncDepth(float d);
/// Asks, then deletes the folder "Cache" with its contents.
void ClearAllCache();
