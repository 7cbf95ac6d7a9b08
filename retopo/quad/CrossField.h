/// `CrossField`: the whole state of the cross-field quad remesher for one triangle mesh (its
/// half-edge form, one `CrossFieldFace` per triangle, singular vertices, cut flags and the
/// integer-grid parametrisation), with the stages run on it one after another.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/cList.h"
#include "MC/surface/HalfEdgeMesh.h"
#include "framework/core/UnlimitedBitset.h"
#include "framework/core/cMat3.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

struct TriangulationContext;
class SparseMartixD;
namespace comms {
class cMeshConatainer;
}

struct CrossFieldFace {
    comms::cVec3 center;
    /// The angle of edge k in the face frame until the quarter-turn counts take the slots over.
    union {
        float edgeAngle[3];
        int periodJump[3];
    };
    float sizeWeight;
    /// An angle in the neighbour's frame across edge k is the angle here minus transport[k].
    float transport[3];
    comms::cMat3 tensor;
    comms::cVec3 normal;
    comms::cVec3 curvDir;
    comms::cVec3 fieldDir;
    float kMin;
    float kMax;
    float angle;
    float area;
    int tc[3];
    unsigned char level;
    unsigned char uTurns;
    unsigned char vTurns;
};

struct CrossFieldTexVert {
    float u;
    float v;
    int vert;
};

/// The state of one radius search over face centres.
struct FSearchStruct {
    comms::cVec3 center;
    float radius2 = 0;
    DynArray<int, 15> found;
    UnlimitedBitset visited;
};

/// A line traced across the faces along the field.
struct TraceLine {
    int faceIndex = 0;
    /// Edge (0..2) of the face through which the line leaves it.
    int exitEdge = 0;
    int exitEdgeCopy = 0;
    /// Direction of the line in the face frame.
    float dirAngle = 0;
    float prevExitT = 0;
    /// Exit point on the exit edge, 0 at its origin, 1 at its end.
    float exitT = 0;
    comms::cVec3 segStart;
    comms::cVec3 segEnd;
};

/// Span count of a vertex and one neighbour across a span.
struct VertSpans {
    int count;
    int neighbour;
};

class CrossField {
public:
    CrossField();
    ~CrossField();
    CrossField(const CrossField&) = delete;
    CrossField& operator=(const CrossField&) = delete;

    // Construction and the initial field.

    void Create(TriangulationContext* context, bool smoothVertices);
    /// The edge tensor of e; false (t untouched) without twin or for a zero-length edge.
    bool CalcT(heEdge* e, comms::cMat3& t);
    /// The signed angle from a to b about axis.
    static float GetAngle(comms::cVec3& a, comms::cVec3& b, comms::cVec3& axis);
    void CalcInitField();

    // Smoothing, averaging and singular vertices.

    void Average(float radius);
    static void Average_int(void* part);
    void CreateRList(int face, FSearchStruct& s);
    void Expand();
    void ExtrapolateField(bool longTrust);
    void ExtrapolateField_MT() {}
    void ExtrapolateStep() {}
    void SeekForSpecialVerts(int pass);
    /// The quarter turns of the field once round inner vertex v (from the period jumps of the
    /// last `CalcP`): 0 regular, -1 for valence 3, +1 for valence 5, 4 in size round the pole of
    /// a UV sphere; 0 on the boundary and for a vertex without triangles.
    float TurnsAround(int v);
    /// Spreads every singular vertex round which the field turns more than a quarter turn (no
    /// single grid node can take it) over a cap of faces around it: the cap gets one direction
    /// carried over it, so the turns gather as quarter-turn singular vertices on the cap's rim;
    /// then finds the singular vertices again. Returns the number of vertices spread.
    int SpreadPoles();
    void DecVertPriory(int vertex, int depth);
    float CalcP();
    void Smooth(int passes);

    // Cut graph.

    void CreateCollapsedSpanningTree();
    void RemoveSpan(int v);
    VertSpans GetVertSpans(int v);
    bool CheckOnEdge(int v);
    /// Distance from start to the nearest cut vertex (0 when none is reached); with getPath the
    /// path from the reached vertex back to start.
    float Djakstra(int start, comms::cList<int>& path, bool getPath);
    void AddSungularSeams();

    // Parametrisation.

    void AssignDUDV();
    void AssignTC();
    /// False when the solver refused a system: the parametrisation is then unusable.
    bool SolveTC(int target);

    // Extraction.

    comms::cMeshConatainer* CreateCoarseMesh(comms::cMat4& toScene, float unused, bool closeHoles);

    // Diagnostics in the debug drawing lists.

    /// The parameter directions of every trusted face and the edges around singular vertices.
    void DrawDbg();
    /// Every cut and boundary edge.
    void DrawSpans();

    // Developer aids.

    /// Writes the cut-open mesh with its parametrisation, textured with "grid64.png".
    void SaveTestMesh(const char* fileName);
    /// Starts a line at the mesh vertex nearest to point; nothing without vertices.
    void CreateTrace(TraceLine& line, comms::cVec3 point);
    /// Advances the line by one face; false (line unchanged) at the boundary.
    bool TraceFace(TraceLine& line);

    // Helpers shared by the stages.

    int FaceCount() const { return faces.Count(); }
    int VertCount() const { return static_cast<int>(mesh.vertices.NValues); }
    /// Edge k (0..2) of face f.
    heEdge* FaceEdge(int f, int k);
    /// 2 if e is its face's edge 2, 1 if edge 1, else 0.
    static int EdgeIndex(heEdge* e);
    /// The connected piece of a face: that of the origin of its edge 0.
    int FaceCluster(int f);
    /// The first face of every piece, in face order.
    void CollectRoots(comms::cList<int>& roots);

    comms::cMat4 worldToMesh;
    comms::cList<unsigned char> faceCutFlags;
    comms::cList<int> vertPrev;
    comms::cList<float> vertDist;
    comms::cList<int> vertCluster;
    DynArray<int, 15> singularVerts;
    HalfEdgeMesh mesh;
    comms::cList<CrossFieldFace> faces;
    comms::cList<int> vertType;
    comms::cList<CrossFieldTexVert> texVerts;
    DynArray<comms::cMat3, 15> avgTensors;
    DynArray<comms::cVec3, 15> avgNormals;
    DynArray<std::pair<int, int>, 15> featureEdges;
    UnlimitedBitset fixedVerts;
    bool useStrokes = false;
    int symmAxis = 0;

private:
    void ApplyStrokes();
    void ApplySymmetryPlane();
    void ApplyFeatureEdges();
    void CalcFaceFrames();
};

/// The frame of face f: x along its edge 0, y = normal x x, both unit.
void FaceFrame(CrossField& cf, int f, comms::cVec3& x, comms::cVec3& y);

/// Calls f(e) for every outgoing half-edge of v's one-ring, from `outEdge` on, turning through
/// e.next.next.twin; true when the walk stopped at the boundary.
template <class F>
bool ForEachOutEdge(heVertex& v, F f) {
    heEdge* start = v.outEdge;
    if (start == nullptr) return false;
    heEdge* e = start;
    do {
        f(e);
        e = e->next->next->twin;
        if (e == nullptr) return true;
    } while (e != start);
    return false;
}

/// The two parameter directions of a face (edge: its edge 0), scale / 4 long.
void DbgTriBasis(CrossFieldFace* face, heEdge* edge, float scale);
/// The triangle of edge, shrunk towards its centre, and its edge 0 once more shrunk; the int has
/// no effect.
void DbgTri(heEdge* edge, int, unsigned colour);
/// Ten unit lines through the centre in random directions.
void AddDbgStar(comms::cVec3 centre, unsigned colour);

/// The arguments of the running `Average`; only one runs at a time.
extern CrossField* gCF;
extern float gCFR;
