/// `SculptPool`: the working set of the polygon sculpt tool over the scene paint mesh `PMS` (the
/// positions at activation and at the start of a drag, soft selection degrees, freeze mobility,
/// vertex adjacency, undo tables, handlers) with its pen passes, selection edits, handler actions,
/// transforms and the closing pass that turns vertex moves into displacement of the current layer.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/uni_hash.h"
#include "framework/core/cMat4.h"
#include "framework/core/cSpinLock.h"
#include "framework/core/cVec3.h"
#include "ui/tools/VertexUndoRecords.h"

class PolyMesh;

/// A per-vertex callback of the pen passes: position (mesh units, changed in place), weight (in
/// and out), the pen normal and the mesh; the returned float is not used.
using SculptCallback = float (*)(comms::cVec3& pos, float& weight, comms::cVec3 normal, PolyMesh* mesh);
/// A per-vertex callback of the selection pass: position, its drag-start position, the degree
/// (selection times mobility) and the mesh.
using SculptSelCallback = float (*)(comms::cVec3& pos, comms::cVec3 start, float degree, PolyMesh* mesh);

/// A handler point: where it was placed, its radius, its vertex and the topological distance of
/// every vertex from it (owned, built on first need).
struct SculptHandler {
    comms::cVec3 Pos;
    float Radius;
    int Vertex;
    DynArray<float, 15>* DistMap;
};

class SculptPool {
public:
    SculptPool() = default;
    ~SculptPool();
    SculptPool(const SculptPool&) = delete;
    SculptPool& operator=(const SculptPool&) = delete;

    DynArray<comms::cVec3, 15> DragStartPos;
    DynArray<comms::cVec3, 15> BasePos;
    /// Bit 0 moved since Enter, bit 1 next to a moved vertex.
    DynArray<unsigned char, 15> VertMarks;
    DynArray<float, 15> SelDegree;
    DynArray<float, 15> FreezeK;
    DynArray<int, 15> SelVertList;
    DynArray<int, 15> SelFaceList;
    /// Bit l: the edge ending at corner l borders a face of another parent.
    DynArray<unsigned char, 15> FaceEdgeFlags;
    uni_hash<unsigned int, unsigned int, 65536, 2048> VertNeighbours;
    comms::cVec3 SelNormal = comms::cVec3::Zero;
    comms::cVec3 MirrSelNormal = comms::cVec3::Zero;
    VertexPositionTable UndoPos;
    VertexSelectionTable UndoSel;
    uni_hash<unsigned int, unsigned int, 32768, 1024> UndoFaces;
    DynArray<SculptHandler, 15> HandlerList;
    int CurrHandler = -1;
    DynArray<int, 15> ActiveHandlers;
    DynArray<comms::cVec3, 15> BaseCCPos, CurCCPos, CurPosCopy;
    DynArray<comms::cVec3, 15> CurCornerN, BaseCornerN;
    DynArray<int, 15> ChangedFaces;

    /// Steepness of the falloff between handlers.
    static inline float Hardness = 1;

    // Working set and lifecycle.
    void Enter();
    /// Moves the vertex changes into the current layer's texels: `closing` leaves the mesh in its
    /// final state with face undo recorded; otherwise the mesh keeps its positions and the pool
    /// rebases on them. A vertex that ends non-finite keeps its position from before.
    void ApplyChanges(bool closing);
    void ApplyOneFace(int face);
    void CreateVNV(PolyMesh* mesh);
    /// Adds one unit contribution per corner to `normals` (one per normal slot), then normalises;
    /// a slot left at zero gets z = -1. Needs VertNeighbours of that mesh.
    void CalcNormals(PolyMesh* mesh, DynArray<comms::cVec3, 15>& positions, DynArray<comms::cVec3, 15>& normals);
    void CalcNormals(DynArray<comms::cVec3, 15>& positions, DynArray<comms::cVec3, 15>& normals);
    /// The Catmull-Clark vertex rule at every vertex; needs VertNeighbours of that mesh.
    void CalcSmoothedPos(PolyMesh* mesh, DynArray<comms::cVec3, 15>& positions, DynArray<comms::cVec3, 15>& result);
    void RecalcNormals();
    void UpdateFreeze();
    /// The weighted centre of the selection (mesh units); zero for an empty selection.
    comms::cVec3 GetCenter(bool fromDragStart);
    void Clear();
    void ClearAllHandlers();
    void StartDrag();

    // Pen passes and transforms.
    void ApplySculptModification(SculptCallback callback, float);
    void ApplySmooth(SculptCallback callback, float strength);
    void ApplySelModification(SculptSelCallback callback);
    void ApplyTransform(const comms::cMat4& m);
    void ApplyRotateTransform(comms::cVec3 a, comms::cVec3 v);
    /// A start point on the scaled centre has no defined factor: the selection stays where it is.
    void ApplyScaleTransform(comms::cVec3 a, comms::cVec3 v);
    void ApplyTranslation(comms::cVec3, comms::cVec3 d);

    // Undo.
    void AddVeretexToUndo(int vertex);
    void AddSelToUndo(int vertex);
    void TryUndo();

    // Selection.
    void CreateSelLists();
    void AddCurrVertsListToSelection(float factor, int type);
    void AddCurrVertsListToSelectionWithSymmetry(int type);
    void ApplyRect(int type);
    void ClearSelection();
    void GrowSelection(float factor);
    void ConractSelection();
    void ExpandSelection();
    void WideSelection();
    void SmoothSelection(int iterations, bool record);
    /// Two points that meet on the screen give no direction: the seed's piece then keeps its
    /// degrees and only the lists are rebuilt.
    void Set2PSelection(comms::cVec3 p1, comms::cVec3 p2);
    void SelectClosedObject(comms::cVec3 p);

    // Handlers.
    /// Nothing on a mesh without vertices.
    void AddHandler(comms::cVec3 worldPos, float worldRadius);
    void ActivateHandler(int index, bool additive);
    void CreateTopDistMap(int vertex, DynArray<float, 15>& map);
    void RemoveHandler(int index);
    void DrawHandlers(comms::cVec3 worldPos);
    /// Grabs the handler under the mouse ray or adds one at the picked point.
    void OnClickOnHandlers(comms::cVec3 worldPos);
    /// Written to a temporary file renamed over the target; false (reported) when it fails.
    bool StoreHandlers(const char* path);
    /// False, with a message naming the file and the handlers unchanged, for an unreadable or
    /// damaged file or one stored for another mesh.
    bool RestorHandlers(const char* path);

    /// The vertex's mobility; 1 for a vertex the pool has not seen (added since Enter).
    float Mobility(int v) const { return v >= 0 && v < FreezeK.NValues ? FreezeK[v] : 1.0f; }
    /// Calls f(neighbour) for every vertex sharing an edge with `vertex`.
    template <class F>
    void ForNeighbours(int vertex, F f) {
        hash_context ctx;
        VertNeighbours.start_scan(unsigned(vertex), ctx);
        while (const unsigned* n = VertNeighbours.next(ctx)) f(int(*n));
    }
};

/// The pool the parallel face step works on, the closing flag of the running ApplyChanges and
/// the lock of the face step's shared updates.
extern SculptPool* Curr_SCP;
extern bool mp_Exit;
extern comms::cSpinLock ApplyOneFaceMutex;
/// The pen frame of the current sculpt pass.
extern comms::cVec3 GL_T, GL_N, GL_B;

void ApplyModToFaces(int face);
/// A random value in [-a, a] in steps of a / 16384.
float rnv(float a);
