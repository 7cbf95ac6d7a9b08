/// `ClusteredMesh`: the editable polygon mesh of the retopology and UV rooms. Vertex and face
/// slots are addressed by indices that never move; a face is a closed ring of vertex (and UV
/// vertex) indices in hash tables, adjacency is rebuilt from the rings, and freed slots are
/// reused. It carries its layers, UV sets, selections, islands and seams, and is stored as one
/// record of bytes.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/uni_hash.h"
#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ClassArray.h"
#include "framework/core/DWORDS2.h"
#include "framework/core/UnlimitedBitset.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"
#include "retopo/mesh/MeshFaceInfo.h"
#include "retopo/mesh/NewVert.h"
#include "retopo/mesh/PickResult.h"
#include "retopo/mesh/RetopoGroup.h"

class BinStream;
class PolyMesh;
class StaticMesh;
class UnwrapCluster;
class Wrapper;
class TopoIntermediate;
struct TopoVertex;
namespace comms {
class cMeshConatainer;
template <class T>
class cList;
}

using VertexTable = uni_hash<unsigned int, unsigned int, 63241, 256>;
using EdgeTable = uni_hash<unsigned int, DWORDS2, 63241, 256>;
using EdgeSet = uni_hash<int, DWORDS2, 3517, 512>;

class ClusteredMesh : public BaseClass {
public:
    ClusteredMesh();
    ~ClusteredMesh() override;
    ClusteredMesh(const ClusteredMesh&) = delete;
    ClusteredMesh& operator=(const ClusteredMesh&) = delete;

    // Members, in their fixed order.
    bool Modified;
    bool DrawWires;
    bool RetopoMode;
    int SnapMode = 0;
    int UVMeshStamp;
    UnlimitedBitset VisibleVerts;
    DynArray<StaticMesh*, 15> DisplayMeshes;
    DynArray<unsigned int, 15> FreeFaces;
    DynArray<unsigned int, 15> FreeVerts;
    DynArray<unsigned int, 15> LoneVerts;
    DynArray<MeshFaceInfo, 15> Faces;
    VertexTable FaceVerts;
    VertexTable FaceUVVerts;
    VertexTable VertNeibs;
    StaticMesh* UVLineMesh = nullptr;
    StaticMesh* UVPolyMesh = nullptr;
    uni_hash<int, int, 63241, 256> UVVertNeibs;
    DynArray<comms::cVec3, 15> Verts;
    DynArray<comms::cVec3, 15> UndoVerts;
    DynArray<comms::cVec3, 15> PosBackup;
    DynArray<comms::cVec3, 15> VertNormals;
    DynArray<UVVert, 15> UVVerts;
    EdgeTable EdgeFaces;
    PickResult CurPick;
    EdgeTable SeamEdges;
    DynArray<ClusterInfo, 15> Clusters;
    int FixedClusters;
    DynArray<DWORDS2, 15> SelEdges;
    DynArray<DWORDS2, 15> SelUVEdges;
    DynArray<unsigned int, 15> SelVerts;
    DynArray<unsigned int, 15> SelUVVerts;
    DynArray<unsigned int, 15> TempSelUVVerts;
    DynArray<float, 15> TempSelWeights;
    DynArray<float, 15> SelVertWeights;
    DynArray<unsigned int, 15> SelFaces;
    uni_hash<int, DWORDS2, 63241, 256> UVEdgeFaces;
    ClassArray<RetopoGroup> Groups;
    ClassArray<RetopoUVSet> UVSets;
    int CurGroup = 0;
    int CurUVSet = 0;
    bool HashesInvalid;
    float UVScale = 1.0f;
    uni_hash<DWORDS2, DWORDS2, 3517, 512> OppUVEdgeCache;
    uni_hash<DWORDS2, DWORDS2, 3517, 512> OppEdgeCache;
    uni_hash<unsigned int, unsigned int, 3517, 512> OppFaceCache;
    uni_hash<VertCorrespondence, unsigned int, 3517, 512> UVCorrCache;
    unsigned int HashesSignature;

    /// A vertex slot is parked here when freed; code treats x below `kAliveBound` as alive.
    static constexpr float kParkedX = 2000000.0f;
    static constexpr float kAliveBound = 100000.0f;

    // Slots, rings and geometry.
    /// Empties the mesh; an island preview begun on the active tool's mesh before is stale.
    void Clear();
    /// A vertex slot holding pos and normal, the last freed one first.
    unsigned int GetNewVert(comms::cVec3 pos, comms::cVec3 normal);
    /// A face slot of the group and UV set (-1: the current ones), without ring.
    unsigned int GetNewFace(int group, int uvSet);
    unsigned int GetNewFace(bool, int group, int uvSet) { return GetNewFace(group, uvSet); }
    /// Makes verts the face's ring; fewer than 3 vertices leave the face deleted.
    void FromDA(unsigned int face, DynArray<unsigned int, 15>& verts);
    /// The face's ring without the closing repeat; its length (0 for a deleted face).
    int ToDA(unsigned int face, DynArray<unsigned int, 15>& verts);
    void CreateTopoLists();
    void ValidateFreeObjects();
    /// Every face normal and vertex normal; a face of zero area gets (0, 0, 0) and leaves its
    /// vertices' normals as they were.
    void CalcFacesNormals();
    comms::cVec3 GetFaceNormal(int face);
    comms::cVec3 GetFaceCenter(int face);
    float GetFaceSquare(int face);
    float GetFaceIntRadius(int face);
    float GetVertRadius(int vertex);

    // The record.
    void StoreInfo(BinStream& stream);
    void StoreSelInfo(BinStream& stream);
    /// Reads a full or a selection record. A damaged record (a count beyond the bytes left, an
    /// index beyond the counts read) returns false and leaves the mesh as it was.
    bool RestoreInfo(BinStream& stream);

    // Building from models. Corners beyond the container's positions or UVs refuse the whole
    // container with one warning and leave the mesh as it was (false).
    void CreateFromPMS(PolyMesh* mesh, bool skipReferenceTargets);
    bool CreateFromMC(comms::cMeshConatainer* container);
    bool AddMeshIntoScene(comms::cMeshConatainer* container, comms::cMat4* matrix, bool snap);
    /// False when no model is loaded from the file.
    bool MergeMeshIntoScene(const char* path, comms::cMat4* matrix, bool snap);

    // Export into a container owned by the caller.
    void ToMesh(comms::cMeshConatainer* out, float extrusion, const char* name);
    void VisToMesh(comms::cMeshConatainer* out, float extrusion, const char* name);
    void SelToMesh(comms::cMeshConatainer* out, float extrusion, const char* name);

    // Picking and snapping.
    PickResult Pick(int x, int y, bool verts, bool edges, bool faces, bool hideBySurface,
                    unsigned int ignoredVert);
    void FindClosestEdge(comms::cVec3 a, comms::cVec3 b, PickResult& result);
    /// The point projected onto the reference surface; hit gets the paint face, -2 (snapping
    /// off or the voxel surface), -3 or -1 (nothing hit).
    comms::cVec3 Snap(comms::cVec3 p, comms::cVec3 direction, unsigned int& hit, bool viewFallback);
    int SnapVertex(comms::cVec3& p, float pixels);
    float GetSplitPoint(DWORDS2 edge, comms::cVec3 p);

    // Adjacency and selection.
    DWORDS2 GetOppPEdge(DWORDS2 edge);
    int GetOppFace(int face);
    void GetFaceNeib(unsigned int face, DynArray<FaceNeibInfo, 15>& list);
    bool CheckAllowedEdge(unsigned int a, unsigned int b);
    int FindConnectiveEdge(DWORDS2 edge, DWORDS2& out, int skip, EdgeSet& selected, EdgeSet& visited);
    void ValidateSel();
    void CleanupSel();
    void ClearSel();
    void ToEdges();
    void ToFaces();
    void ToVerts();
    void CollectFacesInBrush(DynArray<unsigned int, 15>& list);
    void CollectVertsInBrush(DynArray<unsigned int, 15>& list);
    void CollectEdgesInBrush(DynArray<DWORDS2, 15>& list);
    void CollectVertsInsidePen(comms::cVec3 centre, float radius);
    void SelSharp(float angle);
    void ExpandConnectedSelFaces();

    // Mirror point tests.
    int CheckPointSymm2(comms::cVec3& p, bool side, float s, comms::cVec3* n);
    int CheckPointSymm(comms::cVec3& p, bool side, float s, comms::cVec3* n);
    int ApplySymmToPoint(comms::cVec3& p, bool side, float s);

    // The UV side that the operations above call.
    void ClearClusters();
    void CreateUvCrossVnV();
    void CreateUVedges();
    void CreateUVMesh();
    void ExpandClusters(EdgeTable* seams);
    void FromDAUV(unsigned int face, DynArray<unsigned int, 15>& uvs);
    int ToDAUV(unsigned int face, DynArray<unsigned int, 15>& uvs);
    int GetUvByFID(unsigned int face, unsigned int vertex);
    DWORDS2 GetOppUvEdge(DWORDS2 edge);
    VertCorrespondence* GetUvCorrespondence(int uvVert);
    void UpdateHashes();

    // Hit tests in UV space over the current UV set, in UV units (retopo_tools). The three
    // single tests answer nothing while a shape selection is being drawn.
    /// The nearest UV vertex within 0.05 (lowest index of equals), or -1.
    int GetNearVert(comms::cVec2 p);
    /// The nearest UV edge of a shown face within 0.1, smaller index first, or (-1, -1).
    DWORDS2 GetNearEdge(comms::cVec2 p);
    /// The face that contains p (highest index of overlapping ones), or -1.
    int GetNearFace(comms::cVec2 p);
    /// The vertex, the face (by its centre) or the middle of an edge nearest p, written to r
    /// (absent ones -1); true when any was found.
    bool GetNearSomething(comms::cVec2 p, PickResult& r);

    /// A click selection at (u, v) by the UV tool's selection switches (Shift adds, Ctrl
    /// removes); `replace` false only adds or removes, as while the button is held. Answers 1.
    int OnUV_Sel(float u, float v, bool replace);
    /// The UV vertex selection becomes the ends of the selected UV edges and the corners of the
    /// selected faces (a selection-only undo step; nothing without sources).
    void uvToVerts();
    /// The UV edge selection becomes the UV edges ending at a selected UV vertex and the edges of
    /// the selected faces, once each (a selection-only undo step; nothing without sources).
    void uvToEdges();
    /// The face selection becomes the faces with a corner at a selected UV vertex and the faces
    /// of the selected UV edges, once each (a selection-only undo step; nothing without sources).
    void uvToFaces();

    // The selection in UV space and the temporary weighted selection (retopo_tools).
    /// Moves, turns (radians, the v offsets scaled by the UV aspect) and scales the selected UV
    /// elements about their mean, mirrored when asked; the opposite UV vertices follow under
    /// symmetry unless it is ignored.
    void TransformSel(comms::cVec2 shift, float angle, float sx, float sy, bool mirrorU, bool mirrorV, bool faces,
                      bool edges, bool verts, bool ignoreSymmetry);
    /// (min u, min v, width, height) of the selected UV vertices, edge ends and face corners;
    /// 1e30 corners with negative sizes for an empty selection.
    comms::cVec4 GetSelUvRect();
    /// The selected UV vertices, edge ends and face corners, once each, weight 1.
    void UvSelToTemp();
    /// What the combined pick finds under the pointer, weight 1 (duplicates kept).
    void CreateTweakTempSel();
    /// Pulls the temporary vertices within `radius` of the point towards it by strength x weight.
    void CollapseTempSelVerts(comms::cVec2 point, float strength, float radius);
    /// The UV vertices under the pen circle (of the UV selection when there is one), weighted by
    /// the pen shape, each followed by its mirror image with symmetry when asked.
    void CreateTempSel(bool useSymmetry);
    /// One relaxing pass over the temporary selection; `amount` is not used.
    void SmoothTempSelVerts(float amount);
    /// One Catmull-Clark vertex step over the positions, topology unchanged (retopo_mesh).
    void SmoothWithCC();

    // The left press, the double clicks and the drawing helpers of the UV preview window
    // (retopo_tools). The presses record one undo step and answer as the window expects.
    int OnUV_LMB(float u, float v);
    int OnLMB_DBL(float u, float v);
    int OnMMB_DBL(float u, float v);
    /// A 3-pixel square at the UV vertex; nothing for -1.
    void DrawUvVertex(int uvVert, unsigned colour);
    /// A line between the edge's UV vertices; nothing when the first is -1.
    void DrawUvEdge(DWORDS2 edge, unsigned colour);
    /// The face's closed UV outline.
    void DrawUvFace(int face, unsigned colour);
    /// The part of the UV transform handle under the pointer (-1 none), 100 + part while that
    /// part is dragged; the pointer at the last drag step.
    int UvHandleState = -1;
    int UvHandleLastX = 0, UvHandleLastY = 0;

    // Islands, seams, unwrapping and packing of the UV side. `ExpandUV` and
    // `SetHardEdgesBetweenUVSets` live in retopo_mesh; the others in abf_unwrap, which this
    // library never calls.
    /// Appends every face sharing a UV edge with a listed face; true when any was appended.
    bool ExpandUV(DynArray<unsigned int, 15>& faces);
    /// A seam on every edge between faces of different UV sets.
    void SetHardEdgesBetweenUVSets();
    void ClearHardEdgessOnCurUVset();
    /// Replaces the seams by those of a projection onto the six cube directions (every face,
    /// or the current UV set and group only) and renumbers the islands.
    void AutoEdges(bool all);
    /// Builds island `island` into c (the caller finalizes it); true when every face's
    /// triangles were made.
    bool CreateCluster(int island, UnwrapCluster* c);
    /// 1: unwraps, equalises and packs every island of the current UV set; 0: only rebuilds
    /// the UV vertices from the islands as they are.
    void Unwrap(int mode);
    void CreateWrapperFromUV(Wrapper& w);
    void CreateUV_FromWrapper(Wrapper& w);
    void Pack(bool keepOrientation);
    void AutoScale();
    /// Re-unwraps the islands holding a selected face in place (0 flattening and conformal,
    /// 1 conformal, 2 planar), keeping each island's UV centre and area.
    void UnwrapSelected(int method);
    void UnwrapUnassigned(bool);
    float CalcUvSq(int face);
    float CalcGeoSq(int face);
    /// Stores the face's 3D-to-UV area ratio in its record.
    void CalcPolySqTrash(int face);
    /// One smoothing pass over the selected UV vertices.
    void uvRelax();

    // The island preview (abf_unwrap).
    /// The unwrapped preview of island `island` (owned by the caller): empty for an island of no
    /// face or of more than 10000; null when the island cannot be built or solved, or the face
    /// count changed meanwhile. Writes the relative area factors of the island's faces.
    ClusterPreview* CalcClusterInfo(unsigned int island);
    /// Stops the island preview jobs on this mesh, then deletes every island's preview.
    void KillClustersPreview();
    /// The current UV set has a face with UV corners and an existing face without.
    bool TestPartialAssignment();

    // Copy and paste of UV layouts between islands of equal topology (abf_unwrap).
    void CopyUVFaces(comms::cList<int>& list);
    /// The island of `list` takes the layout of the selected faces' island; false (nothing
    /// changed) when their topologies do not match.
    bool PasteUVFaces(comms::cList<int>& list);
    void CreateEdgeList(comms::cList<int>& faces, comms::cList<TopoVertex>& loop, TopoIntermediate* topo);
    bool TryToSubst(comms::cList<TopoVertex>& loopA, comms::cList<TopoVertex>& loopB, comms::cList<int>& result,
                    TopoIntermediate* topo);
    /// Height over width of the packing layout of the UV sets.
    float UVAspectRatio = 1.0f;

    // Writing the layout back into the scene paint mesh (abf_unwrap).
    /// A second (u, v) per UV vertex, parallel to `UVVerts`, as the UV-set import hands it over.
    DynArray<comms::cVec2, 15> AlternateUV;
    /// Asks, then replaces the UV vertices, both corner tables and the weights of `PMS` from this
    /// mesh and carries the paint over; false (nothing changed) without UV vertices or when the
    /// user cancels. Every undo step is deleted after the change.
    bool ApplyUVSet(bool fromTool, bool useAlternateUV, bool matchByPosition);
    /// Writes this mesh's UVs into the unsubdivided `mesh` face by face, nothing else.
    void ApplyUVtoPMS(PolyMesh* mesh);

    // UV symmetry and the UV caches (retopo_mesh).
    /// The opposite UV vertex; the vertex itself when symmetry is off or it has no answer.
    int GetOppUvVert(int uvVert);
    void CalcCorrespondence(int uvVert, int oppFace, int face, VertCorrespondence& out);
    void ClearUvHashes();

    // Topology edits. They leave the undo step, normals and the cleanup to their caller.
    /// Splits the edge at t from a; the new vertex and the last new UV vertex (-1 for none).
    DWORDS2 SplitEdge(unsigned int a, unsigned int b, float t);
    /// b merges into a at the snapped midpoint.
    void CollapseEdge(unsigned int a, unsigned int b);
    /// a is replaced by b in every face around a.
    void ReplaceVertex(unsigned int a, unsigned int b);
    /// Merges the two faces beside the edge into the lower-numbered one.
    void EraseEdge(unsigned int a, unsigned int b);
    void EraseFace(unsigned int face);
    /// Renumbers the faces densely once more than 1024 slots are free.
    void KillEmptyFaces();

    // Cleanup.
    /// Repairs the rings after edits; with the flag every corner between two neighbours goes.
    void Cleanup(bool removeAllTwoNeighbourCorners);
    /// Whether the ordered vertex list may become a new face.
    bool CheckImpossibleFace(DynArray<unsigned int, 15>& verts);
    /// Selects the side edges of a strip of quads between two three-edge poles.
    bool FindAndremoveQuadSnake();
    /// Fills every closed boundary loop with one face oriented like its neighbours, in the
    /// layer and UV set of the face along its first edge; rebuilds normals and tables.
    void CloseHoles();
    /// Pairs off odd faces (triangle pairs merged, shortest edges between odd faces collapsed)
    /// and cuts faces of six or more corners along their best diagonal (retopo_quad).
    void CleanupQuads();
    /// Turns each pair of pentagons whose corners opposite their shared edge have three
    /// neighbours into four quads (retopo_quad).
    void CleanupQuads2();

    // Visibility shared by picking, loops and selection.
    /// Marks the vertices of the shown faces of the current layer and UV set, and the lone
    /// vertices; drops the selected vertices (and in retopology, faces) that do not show.
    void UpdatePosVisibility();
    bool GetEdgeVisibility(unsigned int a, unsigned int b);

    // Edge loops and rings.
    /// The vertex continuing the loop that arrives at b from a, or -1.
    unsigned int GetNextEdge(unsigned int a, unsigned int b, bool, bool alongSeams);
    /// The edge opposite (a, b) across the quad running from b to a, directed for the next call.
    DWORDS2 GetNextEdgeRing(unsigned int a, unsigned int b, bool);
    void GetEdgeList(DWORDS2 edge, DynArray<DWORDS2, 15>& out, int steps, bool alongSeams);
    void GetEdgeRing(DWORDS2 edge, DynArray<DWORDS2, 15>& out, int steps);
    void SelEdgeLoops();
    void SelEdgeRings();

    // Building faces. The caps and the spin finish their own bookkeeping; the cuts rewrite
    // rings only.
    /// Orders four clicked corners without crossing and turns the list towards the viewer.
    void CreateFaceFromVerts(DynArray<unsigned int, 15>& verts);
    /// A fan of triangles from the outline to the centre vertex.
    void CreateFaceFromCap(DynArray<unsigned int, 15>& outline, unsigned int centre);
    /// One polygon of the whole outline.
    void CreateSingleFaceFromCap(DynArray<unsigned int, 15>& outline, unsigned int);
    /// Cuts a face holding a and b apart between them; true when a cut is (or would be) made.
    bool ConnectVerts(unsigned int a, unsigned int b, bool testOnly);
    /// Cuts a face along the polyline; its inner points become vertices, also when testing.
    bool ConnectVertsPoly(DynArray<uv_NewVert, 15>& line, bool testOnly);
    /// Turns each selected edge one step inside its two faces.
    void SpinSelEdges(bool backwards);
    /// The boundary loop nearest p (at most 81 vertices; emptied beyond).
    void FindBestHole(DynArray<unsigned int, 15>& loop, comms::cVec3 p);
    bool CheckPtInVerts(DynArray<unsigned int, 15>& verts, comms::cVec3 p);
    /// Appends the n boundary or lone vertices nearest p, when there are n.
    void FindBestNearVerts(DynArray<unsigned int, 15>& list, comms::cVec3 p, int n);

    // Ring splitting.
    /// Splits the selected edges connected across faces to the edge (a, b) at t from a, and cuts
    /// each face between two of them; the halves stay selected.
    void SplitSelEdges(unsigned int a, unsigned int b, float t);

    // Moving vertices. Parked slots neither move nor pull others.
    /// `PosBackup` = the positions of `SelVerts`, in selection order.
    void CreatePosBackup();
    /// Moves the selection by the weighted offset and projects it.
    void MoveSelected(comms::cVec3 offset);
    /// Projects the selection; a miss (with revert) or a jump beyond max(5, longest edge) goes back.
    void SnapSelectedVerts(bool revert, bool viewFallback);
    void SmoothSelected(bool keepBorder, bool viewFallback);
    /// Smooths the selection, or every visible vertex outside vertex select-and-operate.
    void SmoothAll();
    /// Slides the selected edges towards the side the drag points to, from `UndoVerts`.
    void SlideEdges(comms::cVec3 start, comms::cVec3 current);
    /// Replaces every vertex within 0.01 of a selected vertex by it; true when one was.
    bool WeldSelectedVerts();

    // Drawing, once per frame; the buffers are rebuilt while `Modified` is set.
    void DrawMesh();
    /// The outline of a face at its vertices lifted by the extrusion.
    void DrawFace(int face, unsigned colour);
    void DrawVert(int vertex, unsigned colour);
    /// The preview lines of `SplitSelEdges(a, b, t)`.
    void DrawSplittedSelEdges(unsigned int a, unsigned int b, float t);
    /// The UV set the buffers were last drawn for.
    int DrawnUVSet = 0;

    // Refinement. The callers drop the undo step first.
    /// Splits the face into one quad per corner round a snapped centre, reusing midpoints that
    /// a neighbour's split left on its edges; its quads stay selected when it was.
    void SubdivFace(unsigned int face);
    /// Splits every visible face of the current layer into quads; rebuilds the adjacency and
    /// normals and empties the face selection.
    void Subdiv();
    /// Rebuilds the mirrored half from the kept side (only the current layer and UV set when
    /// set); with no mirror axis only the tables, the cleanup and the normals are redone.
    void ApplySymmetry(bool currentOnly);
    /// Splits the selected edges into strips of faces whose width the modal dialog sets; Cancel
    /// restores the mesh through the undo step it dropped.
    void MakeBevel(float);
    /// Drags quads out of the selected border edges towards the point (only with create set).
    void MakeEdgeExtrude(comms::cVec3 point, bool create);
    /// Keeps the border edges selected and draws the quads an extrusion to the point would make.
    void DrawEdgeExtrudePreview(comms::cVec3 point, bool draw);

    /// Whether vertex v is in use (its slot is not parked).
    bool VertAlive(unsigned int v) const { return v < unsigned(Verts.NValues) && Verts[int(v)].x < kAliveBound; }

private:
    void FreeIslandData();
    void RebuildDisplayMeshes();
    // What `Clear` empties; the destructor's share, which runs when the tools may be gone.
    void FreeContents();
};

/// Change signature of the UV view: UV set, UV vertex, UV corner and seam counts.
unsigned int GetUVHash(ClusteredMesh* mesh);
/// Sort order of (int index, float distance) records by distance, for `qsort`.
int cms_idw_compare(const void* a, const void* b);

/// The sorted edge key of two vertex indices.
inline DWORDS2 EdgeKey(unsigned int a, unsigned int b) {
    DWORDS2 e{a, b};
    e.sort();
    return e;
}
