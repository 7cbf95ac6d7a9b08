// The UV tool's commands on its mesh's current UV set: islands and seams, unwrapping, packing
// and applying, straightening and spacing of edge strips, relaxing, loops and rings of the
// selected edges, transforms of the selection, and hiding. Each records one undo step of the
// mesh first unless it only forwards to one that does.
#include "ABF/unwrap/UVTempTopology.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/tools/CutFace.h"
#include "retopo/tools/UVUndo.h"
#include "retopo/tools/UV_map_Tool.h"
#include "ui/tools/FaceUndoRecords.h"
#include "ui/widgets/BaseWidget.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Has to run while the clusters are still in the array, because the preview pointers are reached
// through them. Each pointer is nulled, so a repeated call deletes nothing twice.
void UV_map_Tool::DropIslandPreviews() {
    for (int i = 0; i < Mesh.Clusters.NValues; ++i) {
        delete Mesh.Clusters[i].preview;
        Mesh.Clusters[i].preview = nullptr;
    }
}

// The previews go before the array that holds them, and ExpandClusters comes last so that it works
// from the emptied list with no fixed clusters.
void UV_map_Tool::ClearClusters() {
    UV_Undo::Drop(false);
    DropIslandPreviews();
    Mesh.Clusters.Clear();
    Mesh.FixedClusters = 0;
    ExpandClusters();
}

void UV_map_Tool::AutoEdges() {
    UV_Undo::Drop(false);
    Mesh.AutoEdges(false);
    Mesh.Modified = true;
}

void UV_map_Tool::ClearEdges() {
    UV_Undo::Drop(false);
    Mesh.ClearHardEdgessOnCurUVset();
    ExpandClusters();
}

// Rebuilds the islands around an unwrap, expanding the clusters before it and again on its result.
// It records no undo step, so callers do that first. It also clears the selection, so they must
// have finished reading SelUVEdges.
void UV_map_Tool::ReCut() {
    Mesh.ClearSel();
    ExpandClusters();
    Mesh.Unwrap(0);
    ExpandClusters();
}

// Marks the selected edges as seams. A seam is keyed by the mesh vertices behind the UV vertices,
// so the two UV copies of an edge on an island border meet in one entry: UV edges 10-11 and 40-41,
// both lying on vertices 3 and 7, share the key of 3 and 7.
void UV_map_Tool::uvSeams() {
    UV_Undo::Drop(false);
    for (int i = 0; i < Mesh.SelUVEdges.NValues; ++i) {
        const DWORDS2 e = Mesh.SelUVEdges[i];
        // An edge whose UV index is out of range is skipped, since its mesh vertices cannot be
        // looked up.
        if (e.a >= unsigned(Mesh.UVVerts.NValues) || e.b >= unsigned(Mesh.UVVerts.NValues)) continue;
        const DWORDS2 key = EdgeKey(unsigned(Mesh.UVVerts[int(e.a)].Vert), unsigned(Mesh.UVVerts[int(e.b)].Vert));
        // An entry already present is set to 1 in place, so the key is not added a second time.
        if (unsigned* value = Mesh.SeamEdges.get(key, 0, false)) *value = 1;
        else Mesh.SeamEdges.add(key, 1u);
    }
    ReCut();
}

// The reverse of uvSeams: the entry is removed from the table rather than set to zero, then the
// islands are cut again.
void UV_map_Tool::uvNoSeams() {
    UV_Undo::Drop(false);
    for (int i = 0; i < Mesh.SelUVEdges.NValues; ++i) {
        const DWORDS2 e = Mesh.SelUVEdges[i];
        if (e.a >= unsigned(Mesh.UVVerts.NValues) || e.b >= unsigned(Mesh.UVVerts.NValues)) continue;
        Mesh.SeamEdges.del(EdgeKey(unsigned(Mesh.UVVerts[int(e.a)].Vert), unsigned(Mesh.UVVerts[int(e.b)].Vert)), -1);
    }
    ReCut();
}

// Cuts the islands again with the seams as they stand.
void UV_map_Tool::UpdClusters() {
    UV_Undo::Drop(false);
    ReCut();
}

void UV_map_Tool::Unwrap() {
    UV_Undo::Drop(false);
    Mesh.Unwrap(1);
    // The preview window may not have been created yet; when it exists it is shown, so the result
    // can be seen.
    if (UvPreview != nullptr) UvPreview->Visible = true;
    Mesh.Modified = true;
}

void UV_map_Tool::UnwrapSelectedBy(int method) {
    UV_Undo::Drop(false);
    Mesh.UnwrapSelected(method);
    Mesh.Modified = true;
}

void UV_map_Tool::PackBy(bool keepOrientation) {
    UV_Undo::Drop(false);
    Mesh.Pack(keepOrientation);
    Mesh.Modified = true;
}

void UV_map_Tool::AutoScale() {
    Mesh.AutoScale();
    Mesh.Modified = true;
}

bool UV_map_Tool::ApplyUV() { return Mesh.ApplyUVSet(true, false, false); }

// The normals and clusters are refreshed after the holes are closed, so that they take in the
// added faces.
void UV_map_Tool::CloseHoles() {
    UV_Undo::Drop(false);
    Mesh.CloseHoles();
    Mesh.CalcFacesNormals();
    ExpandClusters();
    Mesh.Modified = true;
}

// Takes the first unused selected edge and grows it at both ends into a chain of UV vertices;
// false means no edge is left. The caller passes the same bitset each time, which is how the next
// call finds the next strip. Where edges branch, the first one that fits continues the chain and
// the others wait for a later strip.
bool UV_map_Tool::ExtractStripFromEdges(UnlimitedBitset& used, DynArray<int, 15>& strip) {
    strip.Clear();
    const DynArray<DWORDS2, 15>& edges = Mesh.SelUVEdges;
    int first = 0;
    while (first < edges.NValues && used.get(first)) ++first;
    if (first >= edges.NValues) return false;
    used.set(first, true);
    std::vector<int> chain{int(edges[first].a), int(edges[first].b)};
    // Passes repeat until one attaches nothing, so the selection order does not matter. Edges 5-6,
    // 8-9, 6-8 start as 5,6; the first pass adds 8, the second adds 9. A closed triangle 1-2, 2-3,
    // 3-1 becomes 3,1,2,3, with the same vertex at both ends.
    for (bool attached = true; attached;) {
        attached = false;
        for (int i = 0; i < edges.NValues; ++i) {
            if (used.get(i)) continue;
            const int a = int(edges[i].a), b = int(edges[i].b);
            if (a == chain.front() || b == chain.front()) {
                chain.insert(chain.begin(), a == chain.front() ? b : a);
            } else if (a == chain.back() || b == chain.back()) {
                chain.push_back(a == chain.back() ? b : a);
            } else {
                continue;
            }
            used.set(i, true);
            attached = true;
        }
    }
    // A bad index counts as (0, 0) here only to choose the direction; ForEachStrip rejects such a
    // strip afterwards.
    const auto uvOf = [&](int uv) {
        return uv >= 0 && uv < Mesh.UVVerts.NValues ? Mesh.UVVerts[uv].UV : comms::cVec2(0, 0);
    };
    // The direction matters because PutOnLine keeps the first vertex in place. A span of (-0.5,
    // 0.2) is mostly along u and negative, so that chain is reversed.
    const comms::cVec2 d = uvOf(chain.back()) - uvOf(chain.front());
    // The strip runs towards growing u or v, whichever it spans more of.
    if ((std::fabs(d.x) >= std::fabs(d.y) ? d.x : d.y) < 0) std::reverse(chain.begin(), chain.end());
    for (int uv : chain) strip.Add(uv);
    return strip.NValues > 0;
}

// Runs one placing function over every strip of the selected edges under a single undo step. A
// strip holding an index out of range is skipped whole, so the placing functions may index without
// checks. The loop ends because each extraction uses up at least one edge.
void UV_map_Tool::ForEachStrip(void (*place)(DynArray<UVVert, 15>&, const DynArray<int, 15>&, bool, bool),
                               bool horizontal, bool vertical) {
    UV_Undo::Drop(false);
    UnlimitedBitset used;
    DynArray<int, 15> strip;
    while (ExtractStripFromEdges(used, strip)) {
        bool valid = strip.NValues >= 2;
        for (int k = 0; k < strip.NValues && valid; ++k) valid = strip[k] >= 0 && strip[k] < Mesh.UVVerts.NValues;
        if (valid) place(Mesh.UVVerts, strip, horizontal, vertical);
    }
    Mesh.Modified = true;
}

namespace {

// The end vertices stay and those between are spread evenly on the straight line joining them:
// with five vertices from u = 0 to u = 1, the inner ones land on 0.25, 0.5 and 0.75. The unnamed
// flags only match the signature ForEachStrip expects.
void SpaceEqually(DynArray<UVVert, 15>& uvs, const DynArray<int, 15>& strip, bool, bool) {
    const int m = strip.NValues;
    const comms::cVec2 p0 = uvs[strip[0]].UV, pn = uvs[strip[m - 1]].UV;
    // Coinciding ends, as in a closed loop, leave the strip untouched; the negated test also
    // catches NaN.
    if (!((pn - p0).Length() > 0)) return;
    for (int k = 1; k < m - 1; ++k) uvs[strip[k]].UV = p0 + (pn - p0) * (float(k) / float(m - 1));
}

// Projects the strip onto a line through its first vertex. With neither flag the line runs to the
// last vertex; a flag flattens it to one axis. For (0,0), (1,2), (4,3) and horizontal, the
// direction is (1,0) and the points become (0,0), (1,0), (4,0). The last vertex can move too, so
// the loop includes it.
void PutOnLine(DynArray<UVVert, 15>& uvs, const DynArray<int, 15>& strip, bool horizontal, bool vertical) {
    const int m = strip.NValues;
    const comms::cVec2 p0 = uvs[strip[0]].UV;
    comms::cVec2 d = uvs[strip[m - 1]].UV - p0;
    if (horizontal) d.y = 0;
    if (vertical) d.x = 0;
    const float length = d.Length();
    // No direction remains when the ends coincide or differ only along the dropped axis; the strip
    // is then left alone.
    if (!(length > 0)) return;
    d = d / length;
    for (int k = 1; k < m; ++k) {
        const comms::cVec2 p = uvs[strip[k]].UV - p0;
        uvs[strip[k]].UV = p0 + d * (p.x * d.x + p.y * d.y);
    }
}

} // namespace

void UV_map_Tool::EquDst() { ForEachStrip(SpaceEqually, false, false); }

void UV_map_Tool::ToLine(bool horizontal, bool vertical) { ForEachStrip(PutOnLine, horizontal, vertical); }

// Relaxes the selection through a temporary topology and a temporary weighted selection, both gone
// again at the end. For n = 200 the rounds are 100 passes at strength 2, 101 at 1 and 5 at 0.5;
// the last count does not depend on n.
void UV_map_Tool::Smooth(int n) {
    UV_Undo::Drop(false);
    uvTempHash topology;
    topology.Create(&Mesh);
    Mesh.UvSelToTemp();
    // Three rounds of falling strength; the last few passes settle what the first ones moved.
    topology.RelaxTempSelected(2, n / 2);
    topology.RelaxTempSelected(1, n / 2 + 1);
    topology.RelaxTempSelected(0.5f, 5);
    Mesh.TempSelUVVerts.Clear();
    Mesh.TempSelWeights.Clear();
    Mesh.Modified = true;
}

// Common body of the loop and ring commands, which differ only in the uvTempHash method passed in.
// The topology is built from the mesh first because that method works on it.
void UV_map_Tool::GrowSelectedEdges(void (uvTempHash::*grow)()) {
    UV_Undo::Drop(false);
    uvTempHash topology;
    topology.Create(&Mesh);
    (topology.*grow)();
    Mesh.Modified = true;
}

void UV_map_Tool::uvEdgeLoop() { GrowSelectedEdges(&uvTempHash::SelectEdgeLoop); }
void UV_map_Tool::uvEdgeRing() { GrowSelectedEdges(&uvTempHash::SelectEdgeRing); }

// Rotates or mirrors with the scale kept at 1. A body selection is passed as a face selection,
// hence uvFaces || uvBody.
void UV_map_Tool::TransformSelection(float angle, bool mirrorU, bool mirrorV) {
    UV_Undo::Drop(false);
    Mesh.TransformSel(comms::cVec2(0, 0), angle, 1, 1, mirrorU, mirrorV, uvFaces || uvBody, uvEdges, uvVerts, true);
    Mesh.Modified = true;
}

void UV_map_Tool::FlipX() { TransformSelection(0, true, false); }
void UV_map_Tool::FlipY() { TransformSelection(0, false, true); }
// The angle is a quarter turn in radians; the opposite command negates it.
void UV_map_Tool::RotateCW() { TransformSelection(1.5707964f, false, false); }
void UV_map_Tool::RotateCCW() { TransformSelection(-1.5707964f, false, false); }

void UV_map_Tool::SetSelectedVisibility(unsigned char visible) {
    for (int i = 0; i < Mesh.SelFaces.NValues; ++i) {
        const unsigned f = Mesh.SelFaces[i];
        if (f < unsigned(Mesh.Faces.NValues)) Mesh.Faces[int(f)].Visible = visible;
    }
}

// Applies the face indices selected in the UV mesh to the paint mesh, which relies on both
// numbering their faces alike. The render meshes are rebuilt once, after all the flags are set.
void UV_map_Tool::SetSelectedPaintVisibility(bool visible) {
    for (int i = 0; i < Mesh.SelFaces.NValues; ++i) {
        const unsigned f = Mesh.SelFaces[i];
        if (f < unsigned(PMS.Faces.NValues)) PMS.Faces[int(f)].Visible = visible;
    }
    PMS.CreateMeshes();
}

// In retopology mode the tool's own faces carry the visibility and the mesh undo covers it.
// Otherwise the paint mesh's faces do, and the step goes to the hiding undo instead. The other
// three visibility commands choose their mesh by the same flag.
void UV_map_Tool::uvHide() {
    if (Mesh.RetopoMode) {
        UV_Undo::Drop(false);
        SetSelectedVisibility(0);
    } else {
        PolyHideUndo::Drop();
        SetSelectedPaintVisibility(false);
    }
    Mesh.Modified = true;
}

void UV_map_Tool::uvInvHide() {
    if (Mesh.RetopoMode) {
        UV_Undo::Drop(false);
        // Visible is treated as a truth value: whatever is not zero becomes 0, and zero becomes 1.
        for (int k = 0; k < Mesh.Faces.NValues; ++k) Mesh.Faces[k].Visible = Mesh.Faces[k].Visible ? 0 : 1;
    } else {
        CutFace::Invert();
    }
    Mesh.Modified = true;
}

void UV_map_Tool::uvUnHide() {
    if (Mesh.RetopoMode) {
        UV_Undo::Drop(false);
        SetSelectedVisibility(1);
    } else {
        SetSelectedPaintVisibility(true);
    }
    Mesh.Modified = true;
}

void UV_map_Tool::uvUnHideAll() {
    if (Mesh.RetopoMode) {
        UV_Undo::Drop(false);
        for (int k = 0; k < Mesh.Faces.NValues; ++k) Mesh.Faces[k].Visible = 1;
    } else {
        PMS.RefineObjectsVisibility();
    }
    Mesh.Modified = true;
}
