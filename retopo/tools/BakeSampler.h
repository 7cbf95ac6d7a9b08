/// The inner loop of the texture bake: `BakeRastr` samples one texel of a target triangle by a
/// short ray into the scene (voxel surface first, then the paint mesh's faces), and
/// `BakeOneUVSet` runs it over the faces of one UV set in bands of texel rows on TBB. Each band
/// takes the faces in index order and writes only its own rows, so the texels are the same for
/// one worker and for many.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/BezierPatch.h"
#include "framework/core/cVec3.h"
#include "retopo/quad/raster/RasterOp.h"

#include <atomic>
#include <vector>

class PolyMesh;
struct OcScan;

/// Empty values of the bake buffers: texels no face covers or whose ray found nothing.
constexpr unsigned kEmptyColor = 0xff070881u;
constexpr unsigned kEmptyNormal = 0xff808080u;
constexpr float kEmptyDisplacement = 3.4028235e38f;

/// One corner of the triangle being rasterised, in bake space (scene shift removed, times the
/// scene scale), with its texel position.
struct BakeCorner {
    comms::cVec3 P, T, B, N, X;
};

/// The output buffers of one bake (null: the map is not baked) and their size.
struct BakeTargets {
    int W = 0, H = 0;
    unsigned* Color = nullptr;
    unsigned* Specular = nullptr;
    unsigned* TangentNormal = nullptr;
    unsigned* WorldNormal = nullptr;
    float* Displacement = nullptr;
};

/// The packed tangent-space texel of normal n in the frame (T, B, N): (N.n, -+B.n, T.n, 255)
/// as 127 c + 128 each; `maya` keeps the binormal's sign (green up).
unsigned TangentTexel(const comms::cVec3& n, const comms::cVec3& T, const comms::cVec3& B, const comms::cVec3& N,
                      bool maya);

class BakeRastr : public RasterOp {
public:
    BakeTargets Out;
    float InScanDepth = 12, OutScanDepth = 12;
    BakeCorner Tri[3];  // fan apex, previous corner, current corner
    OcScan* Grid = nullptr;
    BezierPatch Patch;
    bool HasPatch = false;
    DynArray<int, 15> Candidates;
    int TriIndex = 0;
    int SubObject = 0;
    bool SameSubObject = false;
    /// The band of texel rows this copy writes, [RowBegin, RowEnd).
    int RowBegin = 0, RowEnd = 0;

    BakeRastr() = default;
    /// A worker's copy: the settings of the prototype, lists of its own.
    void CopySettings(const BakeRastr& from);
    void OnPoint(int x, int y, float z, float wb, float wc) override;

private:
    void WriteEmpty(int index);
    bool SamplePolygon(int index, const comms::cVec3& P, const comms::cVec3& N, const comms::cVec3& S, float limit,
                       float wb, float wc);
};

/// One UV set's bake: the target mesh, the prototype sampler, progress and break.
struct BakeRun {
    PolyMesh* Target = nullptr;
    const BakeRastr* Prototype = nullptr;
    bool Displacement = false;  // build a patch per quad (displacement baked with smoothing)
    int UVSet = 0;
    int Workers = 1;
    std::atomic<int> BandsDone{0};
    std::atomic<int> Bands{0};  // set by the worker when it starts; read for progress
    std::atomic<bool> Cancel{false};
    std::atomic<bool> Finished{false};
};

/// The visible faces of the run's UV set, baked band by band with `Workers` tasks at most;
/// returns when done or cancelled (`Finished` is set either way).
void BakeOneUVSet(BakeRun& run);
