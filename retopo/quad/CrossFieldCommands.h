/// The cross-field quad remeshing commands: the current volume (`MakeQuads2`) or a mesh
/// container (`MakeQuads3`) becomes a quad-dominant layer of the retopology mesh. Also the face
/// weight baker over frozen voxels and the pieces of the commands that tests reach directly.
#pragma once

#include "MC/picking/SpOcTree.h"
#include "framework/core/Threader.h"
#include "framework/core/cMat4.h"
#include "framework/core/cStr.h"

class CrossField;
class ClusteredMesh;
namespace comms {
class cMeshConatainer;
}

void MakeQuads2(float intermediateKFaces, int approxPolycount, float densityModulator, int additionalSmoothing);
/// The float and the last int are not used; the container stays the caller's.
void MakeQuads3(comms::cMeshConatainer* mesh, int approxPolycount, float, int);

/// Bakes the size weight of every face from the freeze values under it.
class FreezeBaker : public Threader {
public:
    CrossField* crossField = nullptr;
    SpOcTree scanTree;
    comms::cMat4 toWorld = comms::cMat4::Identity;
    float scanHalfLength = 0;
    float densityModulator = 1;

    /// Faces part, part + parts, ... of `crossField`.
    void maker(int part, int parts) override;
};

struct CrossFieldCommandSeams {
    /// Test seam: `MakeQuads2` calls it once every face has its size weight, with the baker whose
    /// octree gave the weights, or null when no vertex of the volume is frozen and no octree was
    /// built; null in the program.
    using FaceWeightsFn = void (*)(const CrossField& field, const FreezeBaker* baker);
    static inline FaceWeightsFn FaceWeights = nullptr;
    /// Bench seam: both commands call it as they enter each stage, "resample" (the volume
    /// command only), "triangulation", "field", "cut", "solve", "extraction" and "merge"; null
    /// in the program.
    using StageFn = void (*)(const char* stage);
    static inline StageFn Stage = nullptr;
};

/// The scale at which a surface of `triangles` triangles is resampled to about
/// intermediateKFaces thousand: 1 unless it is more than 1.1 times finer.
float IntermediateScale(int triangles, float intermediateKFaces);
/// -1 for no symmetry, else the highest mirrored axis of the mask.
int CrossFieldSymmAxis(int mask);
/// The first free layer name of the mesh: `base` itself (unless `alwaysNumbered`), then base
/// followed by 1, 2, ... 9999; false when every one is taken.
bool PickLayerName(ClusteredMesh& mesh, const char* base, bool alwaysNumbered, comms::cStr& out);
