/// The steps of the bake proper: the target mesh (read from a file or copied from the scene mesh,
/// then smoothed), the buffers of one bake, the source search grid and the written maps.
#pragma once

#include "retopo/tools/BakeParams.h"

#include <cstdlib>
#include <vector>

class PolyMesh;
struct OcScan;
namespace comms {
class cMeshConatainer;
}

/// Subdivision levels of a smoothed target: the fewest L with (faces + 1) x 4^L above 49,999;
/// one level at least when a face is not a quad.
int SmoothLevels(int faces, bool anyNonQuad);
/// The target from a mesh container; false (mesh empty) when it holds no face.
bool ReadTargetMesh(PolyMesh& target, comms::cMeshConatainer* container);
/// A copy of the scene mesh (its positions, or the stored original ones, plus the scene shift;
/// faces with the attributes of their base faces; no paint); false when the scene has no corners.
bool CopySceneMesh(PolyMesh& target, bool useOriginalPositions);
/// The subdivision and smoothing of the dialog's settings, then normals and tangent frames.
void PrepareTargetMesh(PolyMesh& target, const BakeParams& params);

/// A texel buffer of the bake, taken straight from the C library: a size the machine cannot
/// hold is an answer to give the user, not the program's fatal out-of-memory case.
template <class T>
class BakeArray {
public:
    /// n elements, contents undefined; false (and empty) when they cannot be had.
    bool Take(size_t n) {
        Free();
        if (n == 0) return true;
        Data = static_cast<T*>(std::malloc(n * sizeof(T)));
        if (Data != nullptr) Count = n;
        return Data != nullptr;
    }
    void Free() {
        std::free(Data);
        Data = nullptr;
        Count = 0;
    }
    BakeArray() = default;
    ~BakeArray() { Free(); }
    BakeArray(const BakeArray&) = delete;
    BakeArray& operator=(const BakeArray&) = delete;
    bool empty() const { return Data == nullptr; }
    size_t size() const { return Count; }
    T* data() { return Data; }
    T& operator[](size_t i) { return Data[i]; }

private:
    T* Data = nullptr;
    size_t Count = 0;
};

/// The buffers of one bake, W x H texels each; an empty buffer is a map not baked.
struct BakeBuffers {
    int W = 0, H = 0;
    BakeArray<unsigned> Color, Specular, TangentNormal, WorldNormal;
    BakeArray<float> Displacement;

    /// Allocates the buffers that `out` and `params` ask for; false, with nothing kept, when the
    /// memory cannot be had.
    bool Allocate(const OutTexList& out, const BakeParams& params);
    /// Every texel to its empty value.
    void Reset();
};

/// The grid of the scene mesh's visible faces over the box of both meshes in bake space.
void BuildSourceGrid(OcScan& grid, PolyMesh& target);

/// 1.05 x the largest over the interior texels of the smallest absolute neighbour value (texels
/// with an empty neighbour skipped); 1.05 when that is 0 or the map is too small.
float DisplacementAmplitude(const float* d, int W, int H);
/// The displacement map in the form the dialog's displacement file name chooses (".TIFF" or
/// ".EXR": float, ".TIF": 16-bit, else 8-bit grey), written under `file`.
bool WriteDisplacementMap(const char* file, float* d, int W, int H, const BakeParams& params);
/// A packed map: padded when asked (empty texels grown over `rings` rings, `leftover` after),
/// written beside its name and moved over it.
bool WritePackedMap(const char* file, unsigned* pixels, int W, int H, bool padding, unsigned empty, unsigned leftover);
