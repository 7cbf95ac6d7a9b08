/// The smooth reference surface of the scene paint mesh through given vertex positions: its
/// smoothed normals, and the height of every quad texel above it (the input of the mid-polygon
/// displacement export). Main thread only.
#pragma once

#include "framework/core/cVec3.h"

/// Normals of the scene mesh for `positions` (one per vertex) into `normals` (one per normal
/// slot), each corner's vertex replaced by the mean of its ring neighbours, which smooths them.
void CalcNormals(comms::cVec3* positions, comms::cVec3* normals);
/// Stores in the `Opacity` of every texel of every quad of the scene mesh its height along its
/// base normal above the curved patch through `positions` and their smoothed normals; the value
/// stays there until those faces are composed again.
void CreateInterpolatedPositions(comms::cVec3* positions);
