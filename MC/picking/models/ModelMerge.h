/// Model merges: what the voxelizer is handed when a polygon model goes into a volume (the
/// projected areas of a model, the queue element of the many-model merge, the test for objects
/// that are cut away) and the install of the voxel tool's merge services.
#pragma once

#include "MC/volume/MergeQueueElement.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

#include <vector>

class VolumeObject;
namespace comms {
class cMeshConatainer;
}

/// Summed absolute areas of the model's fan triangles projected onto the y-z (x), x-z (y) and
/// x-y (z) planes; zero for an empty model. Polygons naming missing positions are skipped.
comms::cVec3 CalcMeshProjSquare(const comms::cMeshConatainer& mesh);
/// Voxelizes one object (-1 all polygons) of the model, positions in the volume's voxel space,
/// with the rasterizer's direction flag `invert`; the visited cells are backed up.
void VoxelizeModel(VolumeObject& volume, comms::cMeshConatainer& mesh, int mode, bool invert, int object);
/// True when the object's name contains "_negative" in any case.
bool IsNegativeObject(const comms::cMeshConatainer& mesh, int object);
/// Keeps the container's positions (and object transforms) and puts them back when it ends.
class SavedModelPlacement {
public:
    explicit SavedModelPlacement(comms::cMeshConatainer& mesh);
    ~SavedModelPlacement();
    SavedModelPlacement(const SavedModelPlacement&) = delete;
    SavedModelPlacement& operator=(const SavedModelPlacement&) = delete;
    /// Sets the positions to the kept ones transformed by m (with the division by w).
    void Place(const comms::cMat4& m);
    /// Sets every object transform O to inv · O_kept · m.
    void ConjugateObjects(const comms::cMat4& inv, const comms::cMat4& m);

private:
    comms::cMeshConatainer& m_Mesh;
    std::vector<comms::cVec3> m_Positions;
    std::vector<comms::cMat4> m_Objects;
};

/// Installs the voxel tool's merge of its merge model and its polygon count.
void InstallModelMergeHooks();
