/// What one stroke pass shares with its per-face workers: the callbacks and the pen frame of
/// the pass (plain globals written on the main thread before the workers start), the workers
/// of the face-point and texel paths with their parallel bodies, and the drawing and growing
/// modificators.
#pragma once

#include "framework/core/cVec3.h"
#include "paint/brush/GeneralPen.h"
#include "paint/modificator/SurfaceModificator.h"
#include "ui/tools/FrameStep.h"

#include <tbb/blocked_range.h>

#include <atomic>

struct ModPointInfo;
struct ModPointInfoPL;
struct ShortPtIndex;
struct ShortPtArray;
class ModelPointsScope;
class OneLayerInfo;
struct OneLayerPoint;
struct OneFace;
struct TempBrushInfo;
struct SurfPoint3D;
struct VertexPos;
struct MapQuad;
struct OneFaceLayer;

/// The vertex and texel callbacks of the pass.
extern fnModPoint mp_fn;
extern fnModPointPL mp_fnPL;
/// Normal, tangent and binormal of the step.
extern comms::cVec3 mp_N0, mp_T, mp_B;
/// Length of the step (`PrevPos` to `CurrPos`).
extern float mp_dist;
/// The strip pen's aspect, 1 without a strip.
extern float mp_aspect;
/// Product of the mirror factors (1 when it is 0): flips the across-stroke coordinate.
extern float mp_ortM;
/// Pressure drives the strength (a depth, opacity or specular variation is on).
extern bool novar;
/// Texel passes also visit blocks without a block of the current layer.
extern bool ApplyToEmptyLayer;
/// While set, the colour-dependence step of the paint callbacks caches its factors.
extern bool EnableDepHash;
/// The plane-fit accumulators of `GetAvgDvPL`.
extern float _AvgM3[3][3];
extern comms::cVec3 _SumV3, _av_Center, _av_T, _av_B;

/// The current layer of the painted mesh is hidden: the user is told (the pass is dropped).
bool CurrentLayerHidden();
/// A strip pen that has not moved this step paints nothing.
bool ZeroStripStep();
/// The vertex's position divided by its accumulated weight, the weight back to 1.
void NormaliseVertex(VertexPos& v);
/// After a vertex pass: near vertices normalised (their normals too with `normals`), inside
/// vertices normalised and unmarked.
void FinishPassVertices(bool normals);

/// The pass frame shared by the stroke passes: a random pen shape out of the selected ones, the
/// tangent frame and the pass globals; on destruction the stroke parameter advances by the step
/// length in radii and the shape comes back.
struct PassFrame {
    int Shape = GeneralPen::CurrentShape;
    PenShapeFrameState* ShapePtr = GeneralPen::CurrentShapePtr;
    float DeepDegree = GeneralPen::DeepDegree;

    PassFrame();
    PassFrame(const PassFrame&) = delete;
    PassFrame& operator=(const PassFrame&) = delete;
    /// Runs the workers with the dependence cache on; the pen strength comes back afterwards.
    void Run(void (*worker)(int)) const;
    ~PassFrame();
};

/// The point's position before the stroke: its current layer's displacement since the stroke
/// began (scaled by the layer's depth opacity) and its emboss taken off.
comms::cVec3 PreStrokePosition(const SurfPoint3D& sp, const OneLayerPoint& cur, const OneLayerPoint& start, float depthT);
/// Points the record at grid point (x, y) of a face of width W: its surface point, current-layer
/// and stroke-start values, and its position before the stroke.
void AimAtPoint(ModPointInfo& rec, OneFace& f, OneLayerPoint* cur, OneLayerPoint* start, int x, int y, float depthT);
/// Pen mode 9 paints only the faces of the picked face's source polygon: true for the others.
bool OutsideSourcePolygon(PolyMesh& m, int face);
/// The depth opacity of the face's layer record (1 without a layer).
float DepthTransparencyOf(const OneFaceLayer* layer);
/// The block's per-stroke scratch array, made zero-filled on first use (safe on the workers).
TempBrushInfo* ScratchOf(MapQuad& q);
/// The current layer's record without creating one (workers must not grow the stack).
OneLayerInfo* CurrentLayerInfo(PolyMesh& m);

/// The per-face workers, run over the near faces by the mesh's parallel operation.
void ApplyMFN(int face);
void ApplyMFNPL(int face);
/// `ApplyMFN` for a face whose grid exceeds 12 x 12: its 8 x 8 tiles in parallel.
void ApplyMFN_Complex(int face);
/// Adds every near vertex not yet in the stroke's vertex backup (its first copy stays).
void AddNearVertsToBackup();
/// Texel callback of smoothing: accumulates the local plane fit; 1 inside the pen disc.
float GetAvgDvPL(float scale, ModPointInfoPL& p, float radius, float degree);

/// Where a point lies relative to the pen and the stroke rod.
struct PenPoint3 {
    float X = 0, Y = 0, U = 0, V = 0;
    float Radius = 0, Degree = 0;
    /// The rod parameter clamped to 0..1.
    float C = 0;
};
/// The pen-space coordinates of the point p (pen units) with normal n; false when it lies
/// outside the pen's sphere (its callback is not called). `wholePoint`: pen mode 9.
bool PenCoordsOf(const comms::cVec3& p, const comms::cVec3& n, bool wholePoint, PenPoint3& out);

/// The face sum and freeze counts shared by the pieces of one face.
struct FaceTally {
    std::atomic<float> Sum{0};
    std::atomic<int> Free{0}, Frozen{0}, Counted{0};
    void Add(float v);
};
/// Writes the face's freeze state from the counts of `points` points and adds the clamped sum
/// to its accumulated paint amount.
void FinishFace(OneFace& face, FaceTally& tally, int points, bool writeState);

/// The tile body of a large vertex face.
class ApplyMFN_SubParam2 {
public:
    struct FaceState {
        PolyMesh* Mesh;
        OneFace* Face;
        int FaceIndex;
        FaceTally* Tally;
        bool Type9;
        OneLayerInfo* Layer;
        OneLayerPoint* Current;
        OneLayerPoint* Start;
        TempBrushInfo* Info;
        int TilesAcross;
    };
    ApplyMFN_SubParam2(const FaceState* state, const ModPointInfo* templ) : State(state), Template(templ) {}
    void operator()(const tbb::blocked_range<int>& r) const;
    /// Processes the tile with the given column and row of tiles.
    void doit(int tx, int ty) const;

private:
    const FaceState* State;
    const ModPointInfo* Template;
};

/// The group body of a per-texel face.
class ApplyMFNPL_SubParam2 {
public:
    struct FaceState {
        PolyMesh* Mesh;
        int FaceIndex;
        float Radius;
        ModelPointsScope* Store;
        ShortPtArray* Texels;
        ShortPtIndex* Groups;
        FaceTally* Tally;
        bool Type9;
    };
    ApplyMFNPL_SubParam2(const FaceState* state, const ModPointInfoPL* templ) : State(state), Template(templ) {}
    void operator()(const tbb::blocked_range<int>& r) const;

private:
    const FaceState* State;
    const ModPointInfoPL* Template;
};

/// Runs the texel step over texels [first, first + count) of the face's list.
void TexelRun(const ApplyMFNPL_SubParam2::FaceState& s, const ModPointInfoPL& templ, int first, int count);

/// Draws with `GeneralPen::ModifyPointPS`.
class DrawingModificator : public SurfaceModificator {
public:
    void Apply() override;
};
/// Grows with `GeneralPen::ModifyPointGrow`; keeps applying while the pen stands.
class AdditiveModificator : public SurfaceModificator {
public:
    void Apply() override;
    bool UpdateDuringStand() override { return true; }
};

extern DrawingModificator DrawMod;
extern AdditiveModificator AddMod;
