/// The UV layout of the preview window as two static meshes (faces tinted by their area
/// stretch, edges with seams in green) and the 2D line and triangle batches they are built from.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cVec3.h"
#include "framework/render/cVertex.h"

class StaticMesh;

/// Line segments (two vertices each) and triangles (three each), colours 0xAARRGGBB; filled while
/// a layout is built and emptied right after.
extern comms::cList<comms::cVertex::PositionColored> uvLines, uvPoly;

void uvLine2D(const comms::cVec3& a, const comms::cVec3& b, unsigned colour);
void uvPoly2D(const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c, unsigned ca, unsigned cb, unsigned cc);
/// A new static mesh of the list's vertices (line list, triangle list), null for an empty list.
StaticMesh* CreateUvLineMesh();
StaticMesh* CreateUvPolyMesh();
void ClearUv();

/// The layout colour of a face whose UV-to-surface area ratio is h times the mesh's average.
unsigned UvStretchColour(float h);
