/// `SLMapParams`: the answers of the SL map import (the map and colour images, the grid
/// topology, the grid cells across and along and the texture width), kept for the whole run.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ReflectionGlue.h"

class SLMapParams : public BaseClass {
public:
    /// Texture ids of the images, -1 none.
    int SL_MapName = -1;
    int SL_ColorTex = -1;
    /// Index into "MESH_TOPO": 0 cylinder, 1 sphere, 2 torus, 3 plane.
    unsigned SL_Topology = 0;
    /// Indices into "WIRE_RESSLA": 0 automatic, else 2 << n cells.
    unsigned SL_WireResX = 0;
    unsigned SL_WireResY = 0;
    /// Index into "MESH_RESSLA": 0 from the images, else 16 << n texels across.
    unsigned SL_TexResX = 5;

    REFLECTED_CLASS(SLMapParams);
};

/// Refills "MESH_TOPO", "WIRE_RESSLA", "MESH_RESSLA", "WIRE_RESSL" and "MESH_RESSL".
void FillSLMapEnums();
