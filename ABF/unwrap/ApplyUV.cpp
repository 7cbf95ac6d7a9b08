// Writing the retopology mesh's UVs into the scene paint mesh: every corner is expressed in the
// base vertices of its face through the subdivision weights, takes the UV of the matching corner
// of the retopology face made from that base face, and corners are shared again only where
// vertex, normal, orientation and UV agree.
#include "ABF/unwrap/ApplyUV.h"

#include "framework/render/IRenderSystem.h"
#include "paint/mesh/MeshRings.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/tools/TopoSymmTool.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "tools/io/TangentSpace.h"
#include "ui/tools/StdButtons.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <tbb/parallel_for.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Rebuilds the paint mesh's UV corners, face rings, base face rings and subdivision weights from a
// retopology mesh whose face indices match the base faces. ApplyUVSet asks the user and calls
// ApplyUVLayout, which reduces the old weights to base vertices, lays out the faces in parallel,
// merges their corners in face order, renumbers them and replaces the tables. Old corners are read
// until the new list is complete, so the replacement has to wait for that. ApplyUVtoPMS is a
// shorter path that works on the base rings alone. Rings are closed: the first corner is repeated
// at the end.
constexpr unsigned kNone = 0xFFFFFFFFu;

uint64_t PairKey(unsigned a, unsigned b) { return (uint64_t(a) << 32) | b; }

// Position vertex -> (base position vertex, weight), in list order.
using Derived = std::unordered_map<unsigned, std::vector<std::pair<unsigned, float>>>;

// Expands chains of records until vertices refer to base vertices. A source without a list of its
// own at that moment counts as a base vertex, so its records must come earlier. With 10 = half 1 +
// half 2, then 20 = half 10 + half 3, vertex 20 ends as 1: 0.25, 2: 0.25, 3: 0.5.
Derived BuildDerived(const DynArray<SubdRecord, 15>& weights) {
    Derived table;
    table.reserve(size_t(weights.NValues));
    for (int i = 0; i < weights.NValues; ++i) {
        const unsigned d = weights[i].Target, a = weights[i].Source;
        const float w = weights[i].Weight;
        const auto it = table.find(a);
        if (it == table.end() || it->second.empty()) {
            table[d].emplace_back(a, w);
            continue;
        }
        // A copy, because table[d] may insert and invalidate the iterator, and because d may equal
        // a, which would grow the list during the loop over it.
        const std::vector<std::pair<unsigned, float>> source = it->second;
        std::vector<std::pair<unsigned, float>>& list = table[d];
        for (const auto& [c, wa] : source) {
            bool found = false;
            for (auto& e : list)
                if (e.first == c) {
                    e.second += w * wa;
                    found = true;
                    break;
                }
            if (!found) list.emplace_back(c, w * wa);
        }
        for (auto& e : table[a])
            if (e.first == a) e.second += w;
    }
    return table;
}

// One corner of a paint face as the layout gives it.
struct NewCorner {
    int Pos, Normal;
    float u, v;
};

struct FaceLayout {
    // Empty: the face keeps its own corners.
    std::vector<NewCorner> Corners;
};

struct Source {
    ClusteredMesh& R;
    PolyMesh& M;
    const Derived& D;
    bool Alternate, ByPosition;

    comms::cVec2 UVOf(unsigned uv) const {
        // The alternate coordinates are indexed like UVVerts, so they are used only when both
        // lists have the same length.
        if (Alternate && R.AlternateUV.NValues == R.UVVerts.NValues) return R.AlternateUV[int(uv)];
        return R.UVVerts[int(uv)].UV;
    }
    int VertOf(unsigned uv) const { return R.UVVerts[int(uv)].Vert; }

    // The retopology face's UV corners that name UV vertices of the mesh; empty when any does not.
    std::vector<unsigned> Corners(unsigned p) const {
        DynArray<unsigned int, 15> list;
        const int n = R.ToDAUV(p, list);
        std::vector<unsigned> out;
        for (int i = 0; i < n; ++i) {
            // One bad index empties the whole result, since a partial ring could no longer be
            // matched to the base face by its corner count. Layout then lets the face keep its old
            // corners.
            if (list[i] >= unsigned(R.UVVerts.NValues)) return {};
            out.push_back(list[i]);
        }
        return out;
    }
    int FirstWithVert(const std::vector<unsigned>& uvs, unsigned vertex) const {
        for (unsigned uv : uvs)
            if (VertOf(uv) == int(vertex)) return int(uv);
        return -1;
    }
    int NearestByPosition(const std::vector<unsigned>& uvs, unsigned vertex) const {
        if (vertex >= unsigned(M.Verts.NValues)) return -1;
        const comms::cVec3 target = PosOf(M.Verts[int(vertex)]) + M.Shift;
        // The bound starts as the search radius, 0.01 divided by the mesh scale, and shrinks to
        // the best distance so far. Vertices at or beyond the radius give -1, and on a tie the
        // earlier corner wins.
        float bound = 0.01f / M.Scale;
        int best = -1;
        for (unsigned uv : uvs) {
            const int v = VertOf(uv);
            if (v < 0 || v >= R.Verts.NValues) continue;
            const float d = (R.Verts[v] - target).Length();
            if (d < bound) {
                bound = d;
                best = int(uv);
            }
        }
        return best;
    }
    // A derived vertex takes the weighted mean of its base vertices' UVs on this face. A base
    // vertex is looked up directly, by position first if asked, then by index. With no match the
    // result is (0, 0).
    comms::cVec2 CornerUV(const std::vector<unsigned>& uvs, unsigned vertex) const {
        const auto it = D.find(vertex);
        if (it != D.end() && !it->second.empty()) {
            comms::cVec2 sum(0, 0);
            float weight = 0;
            for (const auto& [c, w] : it->second) {
                const int uv = FirstWithVert(uvs, c);
                if (uv < 0) continue;
                sum += UVOf(unsigned(uv)) * w;
                weight += w;
            }
            // Dividing by the weight actually found makes up for base vertices that are not on
            // this face. If 0.5 and 0.25 are found and 0.25 is missing, the sum is divided by 0.75
            // and is not pulled towards the origin.
            return weight != 0 ? sum / weight : sum;
        }
        int uv = ByPosition ? NearestByPosition(uvs, vertex) : -1;
        if (uv < 0) uv = FirstWithVert(uvs, vertex);
        return uv < 0 ? comms::cVec2(0, 0) : UVOf(unsigned(uv));
    }
    // Works out the corners of paint face f from retopology face p. It changes no shared data, so
    // the faces can run in parallel. An empty result tells the caller to keep the old corners.
    FaceLayout Layout(unsigned f, unsigned p) const {
        FaceLayout out;
        if (p == kNone || p >= unsigned(R.Faces.NValues)) return out;
        const std::vector<unsigned> uvs = Corners(p);
        // A subdivided face has other corners than its base face: the base face is what the
        // retopology face was made from.
        const std::vector<unsigned> base = RingOf(M.BaseFaceVerts, p);
        // The base ring repeats its first corner and the UV list does not, hence the one extra
        // entry: a quad has 5 against 4.
        if (uvs.empty() || base.size() != uvs.size() + 1) return out;
        const std::vector<unsigned> ring = RingOf(M, f);
        for (size_t k = 0; k + 1 < ring.size(); ++k) {
            if (ring[k] >= unsigned(M.UVVerts.NValues)) return FaceLayout{};
            const VertexUV& old = M.UVVerts[int(ring[k])];
            const comms::cVec2 uv = CornerUV(uvs, unsigned(old.PosIndex));
            out.Corners.push_back(NewCorner{old.PosIndex, old.NormalIndex, uv.x, uv.y});
        }
        return out;
    }
};

// Signed UV area of the fan (0, k - 1, k), counter-clockwise positive.
float FanArea(const std::vector<comms::cVec2>& uv) {
    // The cross products are not halved, so a counter-clockwise unit square gives 2. Callers use
    // just the sign. Fewer than three corners give 0.
    float area = 0;
    for (size_t k = 2; k < uv.size(); ++k) {
        const comms::cVec2 a = uv[k - 1] - uv[0], b = uv[k] - uv[0];
        area += a.x * b.y - a.y * b.x;
    }
    return area;
}

struct CornerKey {
    int Pos, Normal;
    // Holds the orientation bit, which keeps faces mirrored in UV space from sharing a corner.
    unsigned Extra;
    bool operator==(const CornerKey& o) const { return Pos == o.Pos && Normal == o.Normal && Extra == o.Extra; }
};
struct CornerKeyHash {
    size_t operator()(const CornerKey& k) const {
        return std::hash<uint64_t>()(PairKey(unsigned(k.Pos), unsigned(k.Normal)) * 31u + k.Extra);
    }
};

VertexUV Fresh(int pos, int normal, float u, float v) {
    VertexUV c{};
    c.PosIndex = pos;
    c.NormalIndex = normal;
    c.u = u;
    c.v = v;
    return c;
}

// Refills the table with one key per ring index. Corners are added in ring order, closing corner
// included, and an empty ring adds nothing under its key.
void ReplaceTable(uni_hash<unsigned int, unsigned int, 1470993, 512>& table,
                  const std::vector<std::vector<unsigned>>& rings) {
    table.reset();
    for (size_t f = 0; f < rings.size(); ++f)
        for (unsigned c : rings[f]) table.add(unsigned(f), c);
}

} // namespace

// Compacts the mesh's weight records in place. Weights near 0 or 1 go, and of several records with
// the same target and source the first stays. The write index cannot pass the read index, so no
// unread record is overwritten.
void TestSubW() {
    DynArray<SubdRecord, 15>& list = PMS.SubdRecords;
    std::unordered_set<uint64_t> kept;
    kept.reserve(size_t(list.NValues / 2 + 100));
    int n = 0;
    for (int i = 0; i < list.NValues; ++i) {
        const SubdRecord r = list[i];
        // Written as a negated range so that a NaN weight is dropped too.
        if (!(r.Weight > 0.001f && r.Weight < 0.999f)) continue;
        if (!kept.insert(PairKey(r.Target, r.Source)).second) continue;
        list[n++] = r;
    }
    list.NValues = n;
}

// Turns records between UV corners into records between position vertices. dst is emptied before
// src is read, so the two must be different lists. It looks corners up in PMS and must run before
// its UVVerts are replaced.
void ConvertUV_w_to_Pos(DynArray<SubdRecord, 15>& src, DynArray<SubdRecord, 15>& dst) {
    dst.Clear();
    std::unordered_set<uint64_t> seen;
    seen.reserve(65536);
    const unsigned corners = unsigned(PMS.UVVerts.NValues);
    for (int i = 0; i < src.NValues; ++i) {
        if (src[i].Target >= corners || src[i].Source >= corners) continue;
        const unsigned d = unsigned(PMS.UVVerts[int(src[i].Target)].PosIndex);
        const unsigned a = unsigned(PMS.UVVerts[int(src[i].Source)].PosIndex);
        // Corners split at a UV seam share a vertex and would repeat its record. If corners 4 and
        // 9 both sit on vertex 2, the first record for a given source vertex is kept, so its
        // weight is not counted twice.
        if (!seen.insert(PairKey(a, d)).second) continue;
        dst.Add(SubdRecord{d, a, src[i].Weight});
    }
}

// Works on the global paint mesh in a fixed order: weights and parents from the old corners, then
// the layout, then new tables and weights, and last the edges, textures and meshes that depend on
// them. fromTool also moves faces to the retopology mesh's UV sets, flips v and drops the render
// target textures.
bool ApplyUVLayout(ClusteredMesh& retopo, bool fromTool, bool useAlternateUV, bool matchByPosition) {
    PolyMesh& M = PMS;
    if (fromTool) ModelPointsScope::CreateRUvHash(&M);
    if (M.SubdRecords.NValues > 0) TestSubW();
    DynArray<SubdRecord, 15> positional;
    ConvertUV_w_to_Pos(M.SubdRecords, positional);
    M.UVSetStore.Free();
    M.ParentList.Clear();
    TopoSymmTool::CreateParentList(M, M.ParentList);
    const int faces = M.Faces.NValues;
    // Faces past the end of the parent list get kNone, which the range tests below reject like a
    // bad index.
    const auto parentOf = [&](int f) { return f < M.ParentList.NValues ? M.ParentList[f] : kNone; };

    if (fromTool) {
        for (int f = 0; f < faces; ++f) {
            const unsigned p = parentOf(f);
            if (p == kNone || p >= unsigned(retopo.Faces.NValues)) continue;
            // The face follows its parent's UV set. The material changes with it only when that
            // set exists and lists a material; the first one is taken.
            const int s = retopo.Faces[int(p)].UVSet;
            OneFace& face = M.Faces[f];
            if (face.RTIdx == s) continue;
            face.UVSetIdx = face.RTIdx = short(s);
            if (s >= 0 && s < M.UVSets.NValues && M.UVSets[s] != nullptr && M.UVSets[s]->MtlsList.NValues > 0)
                face.MtlIdx = (unsigned short)M.UVSets[s]->MtlsList[0]->MtlIndex;
        }
    }

    const Derived derived = BuildDerived(positional);
    const Source source{retopo, M, derived, useAlternateUV, matchByPosition};
    std::vector<FaceLayout> layouts(static_cast<size_t>(faces));
    // Each task writes its own slot of layouts. Merging stays in the serial loop below, so corner
    // numbers do not depend on how the threads run.
    tbb::parallel_for(0, faces, [&](int f) { layouts[size_t(f)] = source.Layout(unsigned(f), parentOf(f)); });

    // New corners in face order, shared by (vertex, normal, orientation) when the UVs coincide.
    std::vector<VertexUV> made;
    std::unordered_map<CornerKey, std::vector<unsigned>, CornerKeyHash> shared;
    std::unordered_map<unsigned, unsigned> keptOld;
    // Copies an old corner into the new list once and returns the same index on later calls, so
    // faces that shared it still do. M.UVVerts must still hold the old corners.
    const auto keepOld = [&](unsigned old) {
        const auto it = keptOld.find(old);
        if (it != keptOld.end()) return it->second;
        const unsigned index = unsigned(made.size());
        made.push_back(M.UVVerts[int(old)]);
        keptOld.emplace(old, index);
        return index;
    };
    std::vector<std::vector<unsigned>> faceRings(static_cast<size_t>(faces));
    for (int f = 0; f < faces; ++f) {
        std::vector<unsigned>& ring = faceRings[size_t(f)];
        const std::vector<NewCorner>& corners = layouts[size_t(f)].Corners;
        if (corners.empty()) {
            for (unsigned c : RingOf(M, unsigned(f)))
                if (c < unsigned(M.UVVerts.NValues)) ring.push_back(keepOld(c));
            continue;
        }
        std::vector<comms::cVec2> uv;
        for (const NewCorner& c : corners) uv.emplace_back(c.u, c.v);
        // Taken before v is flipped, so it describes the retopology layout. A face with no UV area
        // counts as 0, together with the clockwise ones.
        const unsigned orientation = FanArea(uv) > 0 ? 1u : 0u;
        for (const NewCorner& c : corners) {
            std::vector<unsigned>& bucket = shared[CornerKey{c.Pos, c.Normal, orientation}];
            unsigned chosen = kNone;
            for (unsigned i : bucket) {
                const float du = made[i].u - c.u, dv = made[i].v - c.v;
                // Squared distance, so UVs closer than 0.00001 count as equal. The first such
                // corner in the bucket is taken, not the nearest.
                if (du * du + dv * dv < 1e-10f) {
                    chosen = i;
                    break;
                }
            }
            if (chosen == kNone) {
                chosen = unsigned(made.size());
                made.push_back(Fresh(c.Pos, c.Normal, c.u, c.v));
                bucket.push_back(chosen);
            }
            ring.push_back(chosen);
        }
        // Closes the ring, as the face tables and the loops that stop at k + 1 expect.
        ring.push_back(ring.front());
    }
    layouts.clear();

    // Base faces take, per old corner, the first new corner of their faces at the same vertex.
    const int baseFaces = LargestKey(M.BaseFaceVerts) + 1;
    std::vector<std::vector<unsigned>> ofBase(static_cast<size_t>(baseFaces));
    for (int f = 0; f < faces; ++f) {
        const unsigned p = parentOf(f);
        // This also skips faces without a parent, since kNone is larger than any face count.
        if (p >= unsigned(baseFaces)) continue;
        std::vector<unsigned>& list = ofBase[p];
        list.insert(list.end(), faceRings[size_t(f)].begin(), faceRings[size_t(f)].end());
    }
    std::vector<char> usedByBase;
    std::vector<std::vector<unsigned>> baseRings(static_cast<size_t>(baseFaces));
    for (int b = 0; b < baseFaces; ++b) {
        const std::vector<unsigned> old = RingOf(M.BaseFaceVerts, unsigned(b));
        std::vector<unsigned>& ring = baseRings[size_t(b)];
        for (size_t k = 0; k + 1 < old.size(); ++k) {
            if (old[k] >= unsigned(M.UVVerts.NValues)) continue;
            const int pos = M.UVVerts[int(old[k])].PosIndex;
            unsigned chosen = kNone;
            // The list follows face order, so where a seam gives one vertex several new corners,
            // the one from the lowest-numbered face is chosen.
            for (unsigned c : ofBase[size_t(b)])
                if (made[c].PosIndex == pos) {
                    chosen = c;
                    break;
                }
            // A base corner none of its faces reaches keeps its own coordinates.
            if (chosen == kNone) chosen = keepOld(old[k]);
            ring.push_back(chosen);
        }
        if (!ring.empty()) ring.push_back(ring.front());
    }
    // Sized here because keepOld may have added corners while the base rings were built.
    usedByBase.assign(made.size(), 0);
    for (const auto& ring : baseRings)
        for (unsigned c : ring) usedByBase[c] = 1;
    ofBase.clear();

    // Corners of base faces first, the others after them, each group in its order.
    std::vector<unsigned> renumber(made.size());
    unsigned next = 0;
    // Marks of 0, 1, 0, 1, 0 give the new numbers 2, 0, 3, 1, 4: the marked corners 1 and 3 go to
    // the front and the others follow in order.
    for (int pass = 1; pass >= 0; --pass)
        for (size_t i = 0; i < made.size(); ++i)
            if (usedByBase[i] == pass) renumber[i] = next++;
    M.UVVerts.Clear();
    M.UVVerts.Check(int(made.size()) + 15);
    M.UVVerts.Add(VertexUV{}, int(made.size()));
    for (size_t i = 0; i < made.size(); ++i) M.UVVerts[int(renumber[i])] = made[i];
    made.clear();
    // Both sets of rings still hold the old numbering and must be converted before they go into
    // the tables.
    for (auto* rings : {&faceRings, &baseRings})
        for (auto& ring : *rings)
            for (unsigned& c : ring) c = renumber[c];
    ReplaceTable(M.FaceVerts, faceRings);
    ReplaceTable(M.BaseFaceVerts, baseRings);
    InvalidateCellMeshes(M);
    PolyMesh::GeoChanged = true;

    // Weights of the new corners, from their base vertices to the corners of their base face.
    M.SubdRecords.Clear();
    // Corners are shared between faces, so the first face that reaches a corner writes its
    // records; without this mark they would be repeated.
    std::vector<char> met(size_t(M.UVVerts.NValues), 0);
    for (int f = 0; f < faces; ++f) {
        const unsigned p = parentOf(f);
        if (p >= unsigned(baseFaces)) continue;
        const std::vector<unsigned>& ring = faceRings[size_t(f)];
        for (size_t k = 0; k + 1 < ring.size(); ++k) {
            const unsigned u = ring[k];
            if (met[u]) continue;
            met[u] = 1;
            // derived is keyed by position vertices, which the renumbering did not touch, so it
            // still fits. A base vertex has no entry and gets no record.
            const auto it = derived.find(unsigned(M.UVVerts[int(u)].PosIndex));
            if (it == derived.end()) continue;
            std::vector<std::pair<unsigned, float>> sums;
            for (const auto& [c, w] : it->second) {
                const std::vector<unsigned>& base = baseRings[p];
                unsigned corner = kNone;
                for (size_t j = 0; j + 1 < base.size() && corner == kNone; ++j)
                    if (M.UVVerts[int(base[j])].PosIndex == int(c)) corner = base[j];
                // A base vertex outside the parent's ring has no corner to refer to, so its share
                // is left out; unlike in CornerUV, the remaining weights are not rescaled.
                if (corner == kNone) continue;
                bool added = false;
                // Adds up repeated entries for one base vertex, so a pair of corners yields a
                // single record.
                for (auto& s : sums)
                    if (s.first == corner) {
                        s.second += w;
                        added = true;
                    }
                if (!added) sums.emplace_back(corner, w);
            }
            for (const auto& s : sums) M.SubdRecords.Add(SubdRecord{u, s.first, s.second});
        }
    }

    if (fromTool) {
        for (int i = 0; i < M.UVVerts.NValues; ++i) {
            // Turns v upside down, so 0.25 becomes 0.75. It comes after merging, which compares
            // the coordinates as the retopology mesh has them.
            M.UVVerts[i].v = 1.0f - M.UVVerts[i].v;
            M.UVVerts[i].V0 = 1.0f - M.UVVerts[i].V0;
        }
    }
    M.CreateEdgesIndex();
    bool stores = false;
    for (int t = 0; t < M.RenderTargets.NValues; ++t) {
        MRenderTarget* rt = M.RenderTargets[t];
        if (rt == nullptr || rt->Store == nullptr) continue;
        rt->Store->RefreshAllFlag = true;
        stores = true;
    }
    if (fromTool) {
        for (int t = 0; t < M.RenderTargets.NValues; ++t) {
            MRenderTarget* rt = M.RenderTargets[t];
            if (rt == nullptr) continue;
            for (int* texture : {&rt->ColorTexture, &rt->NormalTexture}) {
                if (*texture != -1 && IRS != nullptr) IRS->DeleteTexture(*texture);
                *texture = -1;
            }
        }
        if (stores) {
            CreateTangentSpace(M, M.FaceVerts, false, true);
            M.CalcNormals();
            CreateTangentSpace(M, M.FaceVerts, false, true);
            M.ResizeMesh(-1, -1);
            M.CreateMeshes();
        } else {
            M.CreateMultiRenderTargets(0);
            M.ResizeMesh(0, -1);
            M.CreateMeshes();
            M.SetAllDirty();
        }
    } else {
        M.Apply_MT_Normals(0, 0, 0);
    }
    M.PutFacesInCells();
    M.SetAllDirty();
    InvalidateCellMeshes(M);
    PolyMesh::GeoChanged = true;
    M.CreateMeshes();
    for (int i = 0; i < M.Verts.NValues; ++i) M.Verts[i].Touched = false;
    // U0 and V0 repeat the final coordinates, so this has to follow the flip above.
    for (int i = 0; i < M.UVVerts.NValues; ++i) {
        M.UVVerts[i].U0 = M.UVVerts[i].u;
        M.UVVerts[i].V0 = M.UVVerts[i].v;
    }
    M.CreateUVEdgesInfo();
    M.ClearRT();
    return true;
}

// Asks before changing anything. It returns false when the retopology mesh has no UVs, when the
// answer is not 1, or when the layout fails; in these cases the undo history stays.
bool ClusteredMesh::ApplyUVSet(bool fromTool, bool useAlternateUV, bool matchByPosition) {
    if (UVVerts.NValues == 0) {
        ShowModalMessageBox(TextManager::GetText("NO_UV_SET_MSG"), TextManager::GetText("UV_SET_WARN"), Ok, 0,
                            nullptr, nullptr, nullptr);
        return false;
    }
    if (ShowModalMessageBox(TextManager::GetText("UV_NO_UNDO"), TextManager::GetText("UV_SET_WARN"), OkCancel, 0,
                            nullptr, nullptr, nullptr) != 1)
        return false;
    // The history goes only once the layout is in: a failed change leaves the steps to undo it.
    if (!ApplyUVLayout(*this, fromTool, useAlternateUV, matchByPosition)) return false;
    UndoMaster::RemoveAllFromDisk();
    return true;
}

void ClusteredMesh::ApplyUVtoPMS(PolyMesh* mesh) {
    if (mesh == nullptr) return;
    struct Key {
        int Pos, Normal;
        // The retopology corner's index stands in for a UV comparison: two corners at one vertex
        // stay apart when their indices differ, even if the coordinates are equal.
        unsigned RetopoUV, Orientation;
        bool operator==(const Key& o) const {
            return Pos == o.Pos && Normal == o.Normal && RetopoUV == o.RetopoUV && Orientation == o.Orientation;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<uint64_t>()(PairKey(unsigned(k.Pos), k.RetopoUV) * 131u + unsigned(k.Normal) * 2u +
                                         k.Orientation);
        }
    };
    std::unordered_map<Key, unsigned, KeyHash> shared;
    std::unordered_map<unsigned, unsigned> keptOld;
    std::vector<VertexUV> made;
    std::vector<std::vector<unsigned>> rings(size_t(mesh->Faces.NValues));
    const int corners = mesh->UVVerts.NValues;
    for (int I = 0; I < mesh->Faces.NValues; ++I) {
        std::vector<std::pair<int, unsigned>> pairs;
        std::vector<comms::cVec2> uv;
        if (I < Faces.NValues) {
            DynArray<unsigned int, 15> list;
            const int n = ToDAUV(unsigned(I), list);
            for (int k = 0; k < n; ++k) {
                // A bad index drops this corner alone; the rest of the face is still matched.
                if (list[k] >= unsigned(UVVerts.NValues)) continue;
                pairs.emplace_back(UVVerts[int(list[k])].Vert, list[k]);
                uv.push_back(UVVerts[int(list[k])].UV);
            }
        }
        // A face with no area, or with no retopology corners, counts as 1 here, unlike in
        // ApplyUVLayout.
        const unsigned orientation = FanArea(uv) >= 0 ? 1u : 0u;
        std::vector<unsigned>& ring = rings[size_t(I)];
        const std::vector<unsigned> old = RingOf(mesh->BaseFaceVerts, unsigned(I));
        for (size_t k = 0; k + 1 < old.size(); ++k) {
            if (old[k] >= unsigned(corners)) continue;
            const VertexUV& was = mesh->UVVerts[int(old[k])];
            const std::pair<int, unsigned>* match = nullptr;
            for (const auto& p : pairs)
                if (p.first == was.PosIndex) {
                    match = &p;
                    break;
                }
            // A corner the retopology face does not reach keeps its old coordinates.
            if (match == nullptr) {
                auto it = keptOld.find(old[k]);
                if (it == keptOld.end()) {
                    it = keptOld.emplace(old[k], unsigned(made.size())).first;
                    made.push_back(was);
                }
                ring.push_back(it->second);
                continue;
            }
            const Key key{was.PosIndex, was.NormalIndex, match->second, orientation};
            auto it = shared.find(key);
            if (it == shared.end()) {
                it = shared.emplace(key, unsigned(made.size())).first;
                // The copy keeps the old corner's other fields and changes just u and v. When
                // several old corners fall on one key, the first supplies those fields.
                VertexUV copy = was;
                copy.u = UVVerts[int(match->second)].UV.x;
                copy.v = UVVerts[int(match->second)].UV.y;
                made.push_back(copy);
            }
            ring.push_back(it->second);
        }
        if (!ring.empty()) ring.push_back(ring.front());
    }
    // Both tables get the same rings, so afterwards the faces and the base faces are identical.
    // The corner list can be cleared after this, because made holds copies.
    ReplaceTable(mesh->FaceVerts, rings);
    ReplaceTable(mesh->BaseFaceVerts, rings);
    mesh->UVVerts.Clear();
    for (const VertexUV& c : made) mesh->UVVerts.Add(c);
    mesh->CreateUVEdgesInfo();
}
