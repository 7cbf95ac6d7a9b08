/// `MCMeshInCell`: one entry of a volume's mesh-cell table: the render mesh of 6 x 6 x 6 cells
/// (owned), its screen rectangle, its box and the render stamp the rectangle was made for.
#pragma once

#include "MC/volume/MCVertex.h"
#include "framework/core/Rct.h"
#include "framework/render/BaseMesh.h"

struct MCMeshInCell {
    StaticMesh* Mesh = nullptr;
    unsigned int Reserved = 0;
    Rct Rect{0, 0, 0, 0};
    AABoundBox Box{};
    unsigned short Stamp = 0;

    ~MCMeshInCell() { delete Mesh; }
};
