// Ptex mapping of a subdivided quad mesh: the sub-face grid of every base face, the choice of
// each base face's resolution towards a texel budget, the packing of the patches and the fresh
// corners and surface points of the sub-faces.
#include "paint/mesh/PolyMesh.h"

#include "ClassEngine/containers/cList.h"
#include "framework/core/cVec.h"
#include "framework/meshes/PtexQuad.h"
#include "framework/platform/cLog.h"
#include "paint/mesh/SubdCell.h"
#include "paint/texels/PtexPatchSpace.h"
#include "paint/texels/PtexResolution.h"
#include "paint/texels/SubSurfaceBuild.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using FaceTable = uni_hash<unsigned int, unsigned int, 1470993, 512>;

constexpr const char* kRecordCount =
    "Ptex face records do not match the model: %d records for %d base faces. The model is left unmapped.";

int RingSize(FaceTable& table, int face) { return face >= 0 ? table.size(unsigned(face)) : 0; }

// The first four ring entries of a face of five; false for any other face.
bool FirstFour(FaceTable& table, int face, unsigned (&c)[4]) {
    if (RingSize(table, face) != 5) return false;
    hash_context ctx;
    table.start_scan(unsigned(face), ctx);
    for (unsigned& e : c) e = *table.next(ctx);
    return true;
}

// Replaces the face's ring by the given corners.
void SetRing(FaceTable& table, unsigned face, std::initializer_list<unsigned> corners) {
    table.del(face, -1);
    for (unsigned c : corners) table.add(face, c);
}

// Every ring entry of the face goes through `map`.
template <class F>
void MapRing(FaceTable& table, unsigned face, F map) {
    hash_context ctx;
    table.start_scan(face, ctx);
    while (unsigned* e = table.next(ctx)) *e = map(*e);
}

// 1 + the largest face below `faces` that has entries in the table; 0 when none has. A base
// face is also the first of its sub-faces, so a key past the faces names no base face.
int KeyBound(FaceTable& table, int faces) {
    int bound = 0;
    hash_context ctx;
    table.start_scan(ctx);
    for (int node = table.next_i(ctx); node >= 0; node = table.next_i(ctx)) {
        const unsigned* key = table.key(node);
        if (key != nullptr && *key < unsigned(faces)) bound = std::max(bound, int(*key) + 1);
    }
    return bound;
}

float Distance(const PolyMesh& m, const std::vector<VertexUV>& corners, unsigned a, unsigned b) {
    const auto at = [&](unsigned c) {
        const int p = c < corners.size() ? corners[c].PosIndex : -1;
        const VertexPos* v = p >= 0 && p < m.Verts.NValues ? &m.Verts.Values[p] : nullptr;
        return v != nullptr ? comms::cVec3(v->x, v->y, v->z) : comms::cVec3::Zero;
    };
    return comms::cVec3::Distance(at(a), at(b));
}

// L1 along the first edge, L2 across, from the positions of the old corners.
PtexQuadExtent Extent(const PolyMesh& m, const std::vector<VertexUV>& corners, const unsigned (&c)[4], int n) {
    PtexQuadExtent q;
    q.L1 = Distance(m, corners, c[0], c[1]) + Distance(m, corners, c[2], c[3]);
    q.L2 = Distance(m, corners, c[1], c[2]) + Distance(m, corners, c[3], c[0]);
    q.Cells = n;
    return q;
}

// A corner at grid point (r, c) of an n x n grid over the placement.
VertexUV GridCornerAt(const PAllocInfo& p, int r, int c, int n, int pos, int normal) {
    VertexUV v{};
    v.PosIndex = pos;
    v.NormalIndex = normal;
    v.u = v.U0 = p.MinU + (p.MaxU - p.MinU) * float(c) / float(n);
    v.v = v.V0 = p.MinV + (p.MaxV - p.MinV) * float(r) / float(n);
    return v;
}

void Place(OneFace& f, const PAllocInfo& p) {
    f.RTIdx = short(p.RTIndex);
    f.UVSetIdx = short(p.UVSetIndex);
    f.MtlIdx = (unsigned short)p.MtlIndex;
}

void BuildSurface(PolyMesh& m, int face, bool smooth) {
    mp_GM = -1;
    CPMS = &m;
    mp_Smooth = smooth;
    CreateOneSubSurf(face);
    mp_GM = 0;
}

// The position vertex of an old corner; 0 for a corner that was not there.
unsigned OldPos(const std::vector<VertexUV>& old, unsigned c) { return c < old.size() ? unsigned(old[c].PosIndex) : 0u; }

// Faces that got no fresh corners keep copies of their old ones, one copy per old corner, so
// that their rings never name corners that are gone.
void KeepOldCorners(PolyMesh& m, const std::vector<VertexUV>& old, const std::vector<bool>& remapped,
                    int baseCount, const std::vector<bool>& baseRemapped) {
    std::vector<int> copy(old.size(), -1);
    const auto map = [&](unsigned c) {
        if (c >= old.size()) return c;
        if (copy[c] < 0) copy[c] = m.UVVerts.Add(old[c]);
        return unsigned(copy[c]);
    };
    for (int f = 0; f < m.Faces.NValues; ++f)
        if (!remapped[size_t(f)]) MapRing(m.FaceVerts, unsigned(f), map);
    for (int i = 0; i < baseCount; ++i)
        if (!baseRemapped[size_t(i)]) MapRing(m.BaseFaceVerts, unsigned(i), map);
}

// The old corners, and the mesh without any. Subdivision records name position vertices from
// here until the new corners are known.
std::vector<VertexUV> TakeCorners(PolyMesh& m, bool records) {
    std::vector<VertexUV> old(m.UVVerts.Values, m.UVVerts.Values + m.UVVerts.NValues);
    m.UVVerts.NValues = 0;
    for (int i = 0; records && i < m.SubdRecords.NValues; ++i) {
        SubdRecord& r = m.SubdRecords[i];
        r.Target = OldPos(old, r.Target);
        r.Source = OldPos(old, r.Source);
    }
    return old;
}

// Every face at level 0; the quads' edges registered by their old vertices.
void RegisterOldEdges(PolyMesh& m, const std::vector<VertexUV>& old) {
    m.EdgeFaces.reset();
    for (int f = 0; f < m.Faces.NValues; ++f) {
        m.Faces[f].Level = 0;
        if (RingSize(m.FaceVerts, f) != 5) continue;
        unsigned ring[5];
        hash_context ctx;
        m.FaceVerts.start_scan(unsigned(f), ctx);
        for (unsigned& e : ring) e = *m.FaceVerts.next(ctx);
        for (int k = 0; k < 4; ++k) {
            const unsigned a = OldPos(old, ring[k]), b = OldPos(old, ring[k + 1]);
            m.EdgeFaces.add_uniq(DWORDS2{std::min(a, b), std::max(a, b)}, unsigned(f));
        }
    }
}

// Subdivision records name the last new corner of the position vertex they hold (0 when none).
void RecordsToCorners(PolyMesh& m) {
    std::vector<unsigned> corner(size_t(m.Verts.NValues), 0u);
    for (int i = 0; i < m.UVVerts.NValues; ++i) {
        const int p = m.UVVerts[i].PosIndex;
        if (p >= 0 && p < m.Verts.NValues) corner[size_t(p)] = unsigned(i);
    }
    const auto at = [&](unsigned p) { return p < corner.size() ? corner[p] : 0u; };
    for (int i = 0; i < m.SubdRecords.NValues; ++i) {
        SubdRecord& r = m.SubdRecords[i];
        r.Target = at(r.Target);
        r.Source = at(r.Source);
    }
}

bool RefuseRecords(int records, int faces) {
    if (records == 0 || records == faces) return false;
    comms::cLog::Warning(kRecordCount, records, faces);
    return true;
}

// The patch sizes: a record's resolution clamped to what the grid holds, else the rule.
void PatchSizes(const std::vector<PtexQuadExtent>& quads, const std::vector<int>& quadOf,
                comms::cList<comms::PtexQuad>& records, float divisor, comms::cList<comms::cVec<int, 2> >& sizes) {
    for (size_t i = 0; i < quadOf.size(); ++i) {
        comms::cVec<int, 2> size(2, 2);
        if (quadOf[i] >= 0) {
            const PtexQuadExtent& q = quads[size_t(quadOf[i])];
            if (int(i) < records.Count()) {
                size[0] = PtexClampResolution(records[int(i)].ResU, q.Cells);
                size[1] = PtexClampResolution(records[int(i)].ResV, q.Cells);
            } else {
                PtexResolution(q, divisor, size[0], size[1]);
            }
        }
        sizes.Add(size);
    }
}

// The quads measured for the texel search, in face order, and the sum of their extent products.
struct Measures {
    std::vector<PtexQuadExtent> Quads;
    double Area = 0;
    void Add(const PtexQuadExtent& q) {
        Quads.push_back(q);
        Area += double(q.L1) * q.L2;
    }
};

// Each patch sized (by its record, else by the texel size searched for the budget and widened
// by 1.22) and all of them packed onto new pages. The UV edges are rebuilt once the new corners
// are in place: the old ones are gone by now, and nothing reads the edges before.
void SizeAndPack(PolyMesh& m, const Measures& measures, const std::vector<int>& quadOf,
                 comms::cList<comms::PtexQuad>& records, int texels, comms::cList<comms::cVec<int, 2> >& sizes,
                 comms::cList<PAllocInfo>& infos) {
    const float divisor = float(double(PtexSearchDivisor(measures.Quads, measures.Area, texels, nullptr)) * 1.22);
    PatchSizes(measures.Quads, quadOf, records, divisor, sizes);
    m.AllocateTextureSpaceForMultiplePatches(sizes, infos);
}

} // namespace

void PolyMesh::CreateSubFaceList(ClassArray<SubFaceList>& lists) {
    const int b = KeyBound(BaseFaceVerts, Faces.NValues);
    if (b == 0) return;
    const int first = lists.NValues;
    for (int i = 0; i < b; ++i) {
        auto* list = new SubFaceList;
        list->SetParent(&lists);
        lists.Add(list);
    }
    std::vector<int> count(size_t(b), 0);
    for (int k = 0; k < Faces.NValues; ++k) {
        const unsigned p = GetParent(k);
        if (p < unsigned(b)) ++count[p];
    }
    const int m = *std::max_element(count.begin(), count.end());
    int l = 0;
    for (long long cover = 1; m > 1 && cover < m; cover *= 4) ++l;
    const int n = 1 << l;
    for (int i = 0; i < b; ++i) lists[first + i]->SubFaces.Add(i);
    for (int step = 0, F = b; step < l; ++step, F *= 4)
        for (int i = 0; i < b; ++i) SubdCell(lists[first + i]->SubFaces, 0, F);

    for (int i = 0; i < b; ++i) {
        SubFaceList& L = *lists[first + i];
        L.CellsU = L.CellsV = n;
        const int points = (n + 1) * (n + 1);
        L.GridPos.Add(0, points);
        L.GridNormal.Add(0, points);
        L.GridCorner.Add(0, points);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                unsigned k[4];
                const int f = L.SubFaces[r * n + c];
                if (f >= Faces.NValues || !FirstFour(FaceVerts, f, k)) continue;
                const int g = r * (n + 1) + c;
                const int at[4] = {g, g + 1, g + n + 2, g + n + 1};
                for (int j = 0; j < 4; ++j) {
                    const bool valid = k[j] < unsigned(UVVerts.NValues);
                    L.GridCorner[at[j]] = int(k[j]);
                    L.GridPos[at[j]] = valid ? UVVerts[int(k[j])].PosIndex : 0;
                    L.GridNormal[at[j]] = valid ? UVVerts[int(k[j])].NormalIndex : 0;
                }
            }
    }
}

void PolyMesh::AssignPtexMapping(comms::cList<comms::PtexQuad>& quads, int texels, bool smooth) {
    if (RefuseRecords(quads.Count(), KeyBound(BaseFaceVerts, Faces.NValues))) return;
    CreateSubFaceList(SubFaceLists);
    const int b = SubFaceLists.NValues;
    std::vector<int> quadOf(size_t(b), -1);
    int baseQuads = 0;
    for (int i = 0; i < b; ++i)
        if (RingSize(BaseFaceVerts, i) == 5) quadOf[size_t(i)] = baseQuads++;
    // Without a base quad nothing would get corners: the mesh stays as it is.
    if (baseQuads == 0) return;

    const std::vector<VertexUV> old = TakeCorners(*this, true);
    RegisterOldEdges(*this, old);
    Measures measures;
    for (int i = 0; i < b; ++i) {
        const SubFaceList& L = *SubFaceLists[i];
        for (int k = 0; k < L.SubFaces.Count(); ++k)
            if (L.SubFaces[k] >= 0 && L.SubFaces[k] < Faces.NValues) Faces[L.SubFaces[k]].Level = 0;
        unsigned c[4];
        if (FirstFour(BaseFaceVerts, i, c)) measures.Add(Extent(*this, old, c, L.CellsU));
    }
    comms::cList<comms::cVec<int, 2> > sizes;
    comms::cList<PAllocInfo> infos;
    SizeAndPack(*this, measures, quadOf, quads, texels, sizes, infos);

    std::vector<bool> remapped(size_t(Faces.NValues), false), baseRemapped(size_t(b), false);
    for (int i = 0; i < b; ++i) {
        if (quadOf[size_t(i)] < 0) continue;
        SubFaceList& L = *SubFaceLists[i];
        const int n = L.CellsU;
        const PAllocInfo& p = infos[i];
        for (int r = 0; r <= n; ++r)
            for (int c = 0; c <= n; ++c) {
                const int g = r * (n + 1) + c;
                L.GridCorner[g] = UVVerts.Add(GridCornerAt(p, r, c, n, L.GridPos[g], L.GridNormal[g]));
            }
        const auto corner = [&](int r, int c) { return unsigned(L.GridCorner[r * (n + 1) + c]); };
        SetRing(BaseFaceVerts, unsigned(i), {corner(0, 0), corner(0, n), corner(n, n), corner(n, 0), corner(0, 0)});
        baseRemapped[size_t(i)] = true;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                const int f = L.SubFaces[r * n + c];
                if (f < 0 || f >= Faces.NValues) continue;
                OneFace& face = Faces[f];
                face.TexW = short((sizes[i][0] - 2) / n);
                face.TexH = short((sizes[i][1] - 2) / n);
                Place(face, p);
                SetRing(FaceVerts, unsigned(f),
                        {corner(r, c), corner(r, c + 1), corner(r + 1, c + 1), corner(r + 1, c), corner(r, c)});
                remapped[size_t(f)] = true;
                BuildSurface(*this, f, smooth);
            }
    }
    KeepOldCorners(*this, old, remapped, b, baseRemapped);
    FinishSubSurfaces(*this);
    CPMS = &PMS;
    RecordsToCorners(*this);
}

void PolyMesh::AssignPtexMapping2(comms::cList<comms::PtexQuad>& quads, int texels, bool smooth) {
    const int faces = Faces.NValues;
    if (RefuseRecords(quads.Count(), faces)) return;
    std::vector<int> quadOf(size_t(faces), -1);
    int count = 0;
    for (int f = 0; f < faces; ++f)
        if (RingSize(FaceVerts, f) == 5) quadOf[size_t(f)] = count++;
    if (count == 0) return;

    BaseFaceVerts.reset();
    const std::vector<VertexUV> old = TakeCorners(*this, false);
    RegisterOldEdges(*this, old);
    Measures measures;
    std::vector<std::array<unsigned, 4>> rings(static_cast<size_t>(faces));
    for (int f = 0; f < faces; ++f) {
        unsigned c[4];
        if (!FirstFour(FaceVerts, f, c)) continue;
        std::copy(c, c + 4, rings[size_t(f)].begin());
        measures.Add(Extent(*this, old, c, 1));
    }
    comms::cList<comms::cVec<int, 2> > sizes;
    comms::cList<PAllocInfo> infos;
    SizeAndPack(*this, measures, quadOf, quads, texels, sizes, infos);

    std::vector<bool> remapped(size_t(faces), false);
    for (int f = 0; f < faces; ++f) {
        if (quadOf[size_t(f)] < 0) continue;
        const PAllocInfo& p = infos[f];
        const float u[4] = {p.MinU, p.MaxU, p.MaxU, p.MinU}, v[4] = {p.MinV, p.MinV, p.MaxV, p.MaxV};
        unsigned made[4];
        for (int k = 0; k < 4; ++k) {
            const unsigned c = rings[size_t(f)][size_t(k)];
            VertexUV corner{};
            corner.PosIndex = c < old.size() ? old[c].PosIndex : 0;
            corner.NormalIndex = c < old.size() ? old[c].NormalIndex : 0;
            corner.u = corner.U0 = u[k];
            corner.v = corner.V0 = v[k];
            made[k] = unsigned(UVVerts.Add(corner));
        }
        SetRing(FaceVerts, unsigned(f), {made[0], made[1], made[2], made[3], made[0]});
        SetRing(BaseFaceVerts, unsigned(f), {made[0], made[1], made[2], made[3], made[0]});
        remapped[size_t(f)] = true;
        OneFace& face = Faces[f];
        face.TexW = short(sizes[f][0] - 2);
        face.TexH = short(sizes[f][1] - 2);
        Place(face, p);
        BuildSurface(*this, f, smooth);
        OneFaceLayer* layer = GetSomeLayer(f, 0, false);
        comms::PtexQuad* record = f < quads.Count() ? &quads[f] : nullptr;
        const int w = face.TexW, h = face.TexH;
        if (record != nullptr) record->Texels.SetCount(w * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned colour = 0xFF000000u | (unsigned(255 * y / h) << 16) | (unsigned(255 * x / w) << 8);
                if (layer != nullptr && layer->Points != nullptr) layer->Points[y * w + x].Color = colour;
                if (record != nullptr) record->Texels[y * w + x] = int(colour);
            }
    }
    KeepOldCorners(*this, old, remapped, 0, {});
    FinishSubSurfaces(*this);
    CPMS = &PMS;
}
