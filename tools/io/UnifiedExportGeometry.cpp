// The geometry of the unified export: what the mesh container receives of the paint mesh.
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelStoreWalk.h"
#include "tools/io/ExportOpt.h"
#include "tools/io/FaceSampling.h"
#include "tools/io/UnifiedExportSteps.h"

#include <algorithm>

using comms::cVec3;

namespace {

// Corner k of a face in its unit square, going round from (0, 0): corner 2 lies at (1, 1).
constexpr float kCornerU[4] = {0, 1, 1, 0};
constexpr float kCornerV[4] = {0, 0, 1, 1};

// Calls corner(face, k, position) for the first four corners of every paint face whose
// position is below the container's position count.
template <class F>
void ForPaintCorners(UnifiedExportRun& run, F corner) {
    // A position shared by several faces is reported once for each of those corners, so a callback
    // has to sum up or accept that the last call wins.
    PolyMesh& m = run.mesh;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const std::vector<unsigned> ring = texelwalk::FaceRing(&m, f);
        for (size_t k = 0; k < ring.size() && k < 4; ++k) {
            if (ring[k] >= unsigned(m.UVVerts.NValues)) continue;
            const int p = m.UVVerts[int(ring[k])].PosIndex;
            if (p >= 0 && p < run.counts.positions) corner(f, int(k), p);
        }
    }
}

// The stored import UV set, taken as it is: its polygons whose indices reach what exists. A
// corner without texture coordinate or normal (-1) keeps its polygon: models without "vn" or "vt"
// lines have only such corners.
void TakeStoredUVSet(UnifiedExportRun& run) {
    PolyMesh& m = run.mesh;
    const OneUVSet& set = m.UVSetStore;
    comms::cMeshConatainer& c = run.container;
    FaceTableCounts n;
    n.faces = 0;
    for (int i = 0; i < set.TexCoords.NValues; ++i) c.TexCoords.Add(comms::cVec2(set.TexCoords[i].u, set.TexCoords[i].v));
    for (int at = 0; at < set.Polygons.NValues;) {
        const OneUVSet::PolyRecord& head = set.Polygons[at];
        const int corners = head.a;
        // The count must leave room for all its corners: with 9 records and a head at 5, a count
        // of 3 fits and 4 ends the walk, since the next head could not be found.
        if (corners < 0 || corners >= set.Polygons.NValues - at) break;
        bool valid = true;
        for (int k = 1; k <= corners && valid; ++k) {
            const OneUVSet::PolyRecord& r = set.Polygons[at + k];
            valid = r.a >= 0 && r.a < m.Verts.NValues && r.b >= -1 && r.b < set.TexCoords.NValues && r.c >= -1 &&
                    r.c < m.Normals.NValues;
        }
        if (valid) {
            for (int k = 0; k <= corners; ++k) {
                const OneUVSet::PolyRecord& r = set.Polygons[at + k];
                c.Raw.Add(comms::cVec<int, 3>(r.a, r.b, r.c));
                if (k == 0) continue;
                // The counts become the highest used index plus 1: corners at positions 2, 5 and 7
                // give 8. An index of -1 gives 0 and changes nothing.
                n.positions = std::max(n.positions, r.a + 1);
                n.corners = std::max(n.corners, r.b + 1);
                n.normals = std::max(n.normals, r.c + 1);
            }
            ++n.faces;
        }
        at += corners + 1;
    }
    if (n.faces == 0) n.positions = n.corners = n.normals = 1;
    // The caps keep the fallback of 1 from reaching into an empty vertex or normal list.
    n.positions = std::min(n.positions, m.Verts.NValues);
    n.normals = std::min(n.normals, m.Normals.NValues);
    run.counts = n;
    run.storedUV = true;
}

void AddPositions(UnifiedExportRun& run) {
    PolyMesh& m = run.mesh;
    for (int v = 0; v < run.counts.positions; ++v) {
        const cVec3 p = cVec3(m.Verts[v].x, m.Verts[v].y, m.Verts[v].z) + m.Shift;
        run.container.Positions.Add(p);
        // One entry per position, so FinishPositions can index the sources by vertex; where Pos0
        // is too short the current position stands in.
        run.sources.push_back(v < m.Pos0.NValues ? m.Pos0[v] : p);
    }
}

void AddMorphTargets(UnifiedExportRun& run) {
    PolyMesh& m = run.mesh;
    for (int i = 0; i < bc.Morphs.NValues; ++i) {
        const OneMorphInfo* morph = bc.Morphs[i];
        // LayerID of a morph counts from the first layer after layer 0, hence the 1. The
        // interpolation takes the layer's own ID, which is read from that position in the list.
        const int position = int(morph->LayerID) + 1;
        if (position >= m.Layers.NValues || m.Layers[position] == nullptr) continue;
        const int layer = m.Layers[position]->LayerID;
        auto* target = new comms::cMeshConatainer::MorphTarget;
        target->Name = morph->MrName.GetText();
        // One offset per position keeps the two lists parallel; a vertex that no corner reaches
        // stays at zero.
        target->Offsets.Add(cVec3::Zero, run.counts.positions);
        ForPaintCorners(run, [&](int f, int k, int p) {
            target->Offsets[p] = GetInterpLayerPointPos(m, f, kCornerU[k], kCornerV[k], layer);
        });
        run.container.MorphTargets.Add(target);
    }
}

void AddTexCoordsAndNormals(UnifiedExportRun& run) {
    PolyMesh& m = run.mesh;
    if (!run.storedUV)
        for (int c = 0; c < run.counts.corners; ++c) {
            const VertexUV& r = m.UVVerts[c];
            run.container.TexCoords.Add(PolyMesh::UseOriginalUVforExport ? comms::cVec2(r.U0, r.V0)
                                                                          : comms::cVec2(r.u, r.v));
        }
    for (int k = 0; k < run.counts.normals; ++k) run.container.Normals.Add(m.Normals[k]);
}

void AddVertexMaps(UnifiedExportRun& run) {
    PolyMesh& m = run.mesh;
    comms::cMeshConatainer& c = run.container;
    const auto add = [&](int vertex, const VMapElm& e) {
        comms::cMeshConatainer::VertexMapValue v;
        v.Vertex = vertex;
        v.Map = e.Type;
        v.Dimension = int(e.Word);
        std::copy(e.Value, e.Value + 4, v.Values);
        c.VertexMapValues.Add(v);
    };
    for (int i = 0; i < m.VMapTypes.NValues; ++i) {
        comms::cMeshConatainer::VertexMap map;
        map.Name = m.VMapTypes[i]->Name.GetText();
        map.Type = m.VMapTypes[i]->Type;
        c.VertexMaps.Add(map);
    }
    // The full mesh has its values built per map, with the list index as vertex; the low-polygon
    // mesh reads the stored hash, whose key is the vertex.
    if (!run.lowPoly) {
        for (int i = 0; i < m.VMapTypes.NValues; ++i) {
            DynArray<VMapElm, 15> values;
            m.CreateVMap(values, unsigned(i));
            for (int v = 0; v < values.NValues; ++v) add(v, values[v]);
        }
        return;
    }
    hash_context ctx;
    m.VMapHash.start_scan(ctx);
    for (int node = m.VMapHash.next_i(ctx); node >= 0; node = m.VMapHash.next_i(ctx))
        add(int(*m.VMapHash.key(node)), *m.VMapHash.elem(node));
}

// The final positions: source positions on request, then (unless the source positions stand
// whole, or the texels are the truth) the average of the painted surface at the vertex's corners.
void FinishPositions(UnifiedExportRun& run) {
    PolyMesh& m = run.mesh;
    comms::cList<cVec3>& positions = run.container.Positions;
    if (bc.PickSourcePositions && run.lowPoly)
        for (int v = 0; v < positions.Count(); ++v) positions[v] = run.sources[size_t(v)];
    // Only a complete set of source positions ends the work here. With a shorter Pos0 the averages
    // below replace the positions just written.
    const bool sourcesWhole = bc.PickSourcePositions && run.lowPoly && m.Pos0.NValues == positions.Count();
    if (run.perPixel || sourcesWhole) return;
    std::vector<int> count(size_t(positions.Count()), 0);
    for (int v = 0; v < positions.Count(); ++v) positions[v] = cVec3::Zero;
    ForPaintCorners(run, [&](int f, int k, int p) {
        if (bc.PickDepthFromLayer0) {
            const OneFaceLayer* base = m.GetSomeLayer(f, 0, false);
            const OneFace& face = m.Faces[f];
            // Leaving before the count is raised keeps a face without texels out of the average.
            if (base == nullptr || base->Points == nullptr || face.TexW <= 0 || face.TexH <= 0) return;
            // The corner's texel is the outermost one: for 8 x 4 texels corner 2 gives x = 7, y =
            // 3 and index 7 + 8 * 3 = 31.
            const int x = kCornerU[k] > 0 ? face.TexW - 1 : 0, y = kCornerV[k] > 0 ? face.TexH - 1 : 0;
            positions[p] += base->Points[x + face.TexW * y].Disp + m.Shift;
        } else {
            positions[p] += m.GetInterpPointPos(f, kCornerU[k], kCornerV[k]) + m.Shift;
        }
        ++count[size_t(p)];
    });
    // Four corners at x = 1.0, 1.0, 1.3 and 1.1 sum to 4.4 and give 1.1. The test avoids a
    // division by zero for vertices without a counted corner.
    for (int v = 0; v < positions.Count(); ++v)
        if (count[size_t(v)] > 0) positions[v] = positions[v] / float(count[size_t(v)]);
}

} // namespace

void FillExportGeometry(UnifiedExportRun& run) {
    PolyMesh& m = run.mesh;
    comms::cMeshConatainer& c = run.container;
    // Comes first because it replaces the counts that the steps below loop to.
    if (m.UVSetStore.Polygons.NValues > 0 && !run.ptex && (run.mode == 1 || (run.lowPoly && PolyMesh::UseOriginalUVforExport)))
        TakeStoredUVSet(run);
    // Names keep the order of the mesh's lists, since polygons refer to UV sets and objects by
    // index.
    for (int i = 0; i < m.UVSets.NValues; ++i) c.TextureNames.Add(comms::cStr(m.UVSets[i]->Name.GetText()));
    for (int i = 0; i < m.SubObjects.NValues; ++i) {
        comms::cMeshConatainer::Object object;
        object.Name = m.SubObjects[i]->Name.GetText();
        c.Objects.Add(object);
    }
    AddPositions(run);
    if (!run.perPixel) AddMorphTargets(run);
    AddTexCoordsAndNormals(run);
    AddVertexMaps(run);
    FinishPositions(run);
}

void FillExportPolygons(UnifiedExportRun& run) {
    if (run.storedUV) return;
    PolyMesh& m = run.mesh;
    for (int f = 0; f < run.counts.faces; ++f) {
        const std::vector<unsigned> ring = texelwalk::FaceRing(*run.faces, unsigned(f));
        // The ring repeats its first corner at the end, so a quad has 5 entries, and fewer than 2
        // leave no corner.
        if (ring.size() < 2) continue;
        // Material, UV set and object come from a paint face. For a low-polygon face that is the
        // one GetInvParent names, or the same index when it gives -1.
        int paint = f;
        if (run.lowPoly) {
            const int parent = int(m.GetInvParent(f));
            if (parent != -1) paint = parent;
        }
        if (paint < 0 || paint >= m.Faces.NValues) continue;
        bool valid = true;
        // One bad corner drops the polygon, because the count in its head must match the corners
        // that follow.
        for (size_t k = 0; k + 1 < ring.size() && valid; ++k) {
            valid = ring[k] < unsigned(run.counts.corners);
            if (!valid) break;
            const VertexUV& r = m.UVVerts[int(ring[k])];
            valid = r.PosIndex >= 0 && r.PosIndex < run.counts.positions && r.NormalIndex >= 0 &&
                    r.NormalIndex < run.counts.normals;
        }
        if (!valid) continue;
        const OneFace& face = m.Faces[paint];
        const int uv = face.UVSetIdx >= 0 ? face.UVSetIdx : comms::cMeshConatainer::NoTexture;
        // The material takes the low 16 bits and the UV set the bits above: material 3 with UV set
        // 2 gives 3 + 131072 = 131075. Material indices must therefore stay below 65536.
        run.container.Raw.Add(comms::cVec<int, 3>(int(ring.size()) - 1, int(face.MtlIdx) | (uv << 16), int(face.ObjIdx)));
        for (size_t k = 0; k + 1 < ring.size(); ++k) {
            const VertexUV& r = m.UVVerts[int(ring[k])];
            // The corner index serves as coordinate index, as the coordinates were added in corner
            // order.
            run.container.Raw.Add(comms::cVec<int, 3>(r.PosIndex, int(ring[k]), r.NormalIndex));
        }
    }
}

void FillExportPtex(UnifiedExportRun& run) {
    PolyMesh& m = run.mesh;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const OneFace& face = m.Faces[f];
        if (face.RTIdx < 0 || face.RTIdx >= m.RenderTargets.NValues || m.RenderTargets[face.RTIdx] == nullptr ||
            m.RenderTargets[face.RTIdx]->PatchSpace == nullptr)
            continue;
        comms::cMeshConatainer::KeyedList record;
        record.Key = f;
        // A face without texels gives an empty grid, so that the counts match the colours.
        const bool grid = face.Points != nullptr && face.TexW > 0 && face.TexH > 0;
        // Width and height come before the colours, so a 4 x 2 face gives 10 values.
        record.Values.Add(grid ? face.TexW : 0);
        record.Values.Add(grid ? face.TexH : 0);
        const int texels = grid ? int(face.TexW) * int(face.TexH) : 0;
        for (int i = 0; i < texels; ++i) record.Values.Add(int(face.Points[i].Color));
        run.container.KeyedLists.Add(record);
    }
}
