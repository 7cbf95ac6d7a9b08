// Building the retopology mesh from the paint mesh or from a mesh container, and merging
// containers and model files into it. UV seams are found where the faces on an edge disagree
// on the UVs at its ends.
#include "retopo/mesh/ClusteredMesh.h"

#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/cLog.h"
#include "paint/mesh/HashCounts.h"
#include "paint/mesh/PolyMesh.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

using Triple = comms::cVec<int, 3>;

// The UV positions the faces on one edge have shown at its ends, up to the third (a seam).
struct EdgeUVs {
    comms::cVec2 uv[2];
    unsigned char count = 0;

    /// True when this position is the edge's third distinct one.
    bool Add(const comms::cVec2& p) {
        if (count >= 3) return false;
        for (int i = 0; i < count; ++i) {
            if (uv[i] == p) return false;
        }
        if (count < 2) uv[count] = p;
        return ++count == 3;
    }
    /// One face's view of the edge: the position at its second end, then at its first; true
    /// when the edge has become a seam.
    bool AddFaceView(const comms::cVec2& first, const comms::cVec2& second) {
        const bool third = Add(second);
        return Add(first) || third;
    }
};

// Appends face f under edge e (at the end of the edge's entries) and returns the number of the
// edge's first entry; -1 without memory.
int AppendEdgeFace(EdgeTable& table, const DWORDS2& e, unsigned int f) {
    const int first = table.get_i(e, 0, false);
    const int added = table.add_i(e, f);
    return added < 0 ? -1 : first >= 0 ? first : added;
}

void RebuildIslands(ClusteredMesh& m) {
    m.ClearClusters();
    for (int i = 0; i < m.Clusters.NValues; ++i) {
        const int seed = m.Clusters[i].SeedFace;
        if (seed >= 0 && seed < m.Faces.NValues) m.Faces[seed].Cluster = i + 1;
        m.Clusters[i].IslandId = i + 1;
    }
    m.ExpandClusters(&m.SeamEdges);
}

// True when every polygon of the container lies inside its list and names only positions and
// UVs it has; the first fault is logged.
bool ContainerCornersValid(const comms::cMeshConatainer& c) {
    const int count = c.Raw.Count();
    for (int i = 0; i < count;) {
        const int n = c.Raw[i][0];
        if (n < 0 || n > count - i - 1) {
            comms::cLog::Warning("The model's polygon list is damaged at entry %d: the model is not added.", i);
            return false;
        }
        for (int k = 1; k <= n; ++k) {
            const int p = c.Raw[i + k][0], t = c.Raw[i + k][1];
            if (p < 0 || p >= c.Positions.Count() || t < -1 || t >= c.TexCoords.Count()) {
                comms::cLog::Warning("A polygon of the model names a corner it does not have: the model is not added.");
                return false;
            }
        }
        i += n + 1;
    }
    return true;
}

} // namespace

void ClusteredMesh::CreateFromPMS(PolyMesh* mesh, bool skipReferenceTargets) {
    Clear();
    if (mesh == nullptr) return;
    auto skipped = [&](int polygon) {
        if (!skipReferenceTargets) return false;
        const unsigned int f = PMS.GetInvParent(polygon);
        if (f >= unsigned(PMS.Faces.NValues)) return false;
        const int rt = PMS.Faces[int(f)].RTIdx;
        if (rt < 0 || rt >= PMS.RenderTargets.NValues || PMS.RenderTargets[rt] == nullptr) return true;
        return PMS.RenderTargets[rt]->IsRef();
    };
    int V = -1, R = -1, P = -1;
    {
        hash_context all;
        mesh->BaseFaceVerts.start_scan(all);
        for (int node; (node = mesh->BaseFaceVerts.next_i(all)) >= 0;) {
            const int p = int(*mesh->BaseFaceVerts.key(node));
            if (p > P) P = p;
        }
    }
    // A polygon whose corners reach beyond the paint mesh's records is left without ring.
    std::vector<bool> use(size_t(P + 1), false);
    for (int p = 0; p <= P; ++p) {
        if (skipped(p)) continue;
        int v = -1, r = -1;
        bool valid = true;
        hash_context ctx;
        mesh->BaseFaceVerts.start_scan(unsigned(p), ctx);
        while (unsigned int* c = mesh->BaseFaceVerts.next(ctx)) {
            const int pos = *c < unsigned(mesh->UVVerts.NValues) ? mesh->UVVerts[int(*c)].PosIndex : -1;
            valid = valid && pos >= 0 && pos < mesh->Verts.NValues;
            if (!valid) break;
            r = std::max(r, int(*c));
            v = std::max(v, pos);
        }
        use[size_t(p)] = valid && r >= 0;
        if (!use[size_t(p)]) continue;
        R = std::max(R, r);
        V = std::max(V, v);
    }
    while (P >= 0 && !use[size_t(P)]) --P;
    if (P < 0) return;
    SeamEdges.reset();
    Verts.Check(V + 1);
    UVVerts.Check(R + 1);
    Faces.Check(P + 1);
    for (int v = 0; v <= V; ++v) {
        const VertexPos& q = mesh->Verts[v];
        Verts.Add(comms::cVec3(q.x, q.y, q.z) * mesh->Scale);
    }
    for (int r = 0; r <= R; ++r) {
        const VertexUV& c = mesh->UVVerts[r];
        UVVerts.Add(UVVert{c.PosIndex, 0, comms::cVec2(c.u, 1.0f - c.v)});
    }
    // The tables never rehash: they are sized from the larger of the two meshes' corner tables,
    // since a mesh built from a model that is not the scene's must not crowd into a few buckets.
    const int d = std::max(EntryCount(PMS.BaseFaceVerts), EntryCount(mesh->BaseFaceVerts)) / 3 + 50;
    EdgeFaces.NBuckets = d;
    VertNeibs.NBuckets = d;
    SeamEdges.NBuckets = d;
    FaceVerts.NBuckets = d / 2;
    FaceUVVerts.NBuckets = d / 2;  // as many entries as the vertex rings
    // The positions seen per edge, kept at the number of the edge's first entry in EdgeFaces.
    std::vector<EdgeUVs> edgeUVs;
    std::vector<int> setOfTarget(size_t(PMS.RenderTargets.NValues), 0);
    for (int t = 0; t < PMS.RenderTargets.NValues; ++t) {
        const char* name = PMS.RenderTargets[t] != nullptr ? PMS.RenderTargets[t]->Name.GetText() : "";
        int found = -1;
        for (int s = 0; s < UVSets.NValues && found < 0; ++s) {
            if (UVSets[s] != nullptr && std::strcmp(UVSets[s]->Name.GetText(), name) == 0) found = s;
        }
        if (found < 0) {
            RetopoUVSet* set = new (std::nothrow) RetopoUVSet;
            if (set == nullptr) continue;
            set->Name.Assign(name);
            set->SetParent(&UVSets);
            found = UVSets.Add(set);
        }
        setOfTarget[size_t(t)] = found;
    }
    for (int j = 0; j <= P; ++j) {
        MeshFaceInfo info;
        info.Cluster = -1;
        info.UVSet = 0;
        const unsigned int f = PMS.GetInvParent(j);
        if (f < unsigned(PMS.Faces.NValues)) {
            const int rt = PMS.Faces[int(f)].RTIdx;
            if (rt >= 0 && rt < int(setOfTarget.size())) info.UVSet = setOfTarget[size_t(rt)];
        }
        Faces.Add(info);
    }
    for (int j = 0; j <= P; ++j) {
        if (!use[size_t(j)]) continue;
        hash_context ctx;
        mesh->BaseFaceVerts.start_scan(unsigned(j), ctx);
        const VertexUV* previous = nullptr;
        while (unsigned int* r = mesh->BaseFaceVerts.next(ctx)) {
            const VertexUV& corner = mesh->UVVerts[int(*r)];
            const unsigned int b = unsigned(corner.PosIndex);
            FaceVerts.add(unsigned(j), b);
            FaceUVVerts.add(unsigned(j), *r);
            if (previous != nullptr) {
                const unsigned int a = unsigned(previous->PosIndex);
                const DWORDS2 e = EdgeKey(a, b);
                const int first = AppendEdgeFace(EdgeFaces, e, unsigned(j));
                VertNeibs.add_uniq(b, a);
                VertNeibs.add_uniq(a, b);
                if (first >= 0) {
                    if (size_t(first) >= edgeUVs.size()) edgeUVs.resize(size_t(first) + 1 + edgeUVs.size() / 2);
                    if (edgeUVs[size_t(first)].AddFaceView(comms::cVec2(previous->u, previous->v), comms::cVec2(corner.u, corner.v)))
                        SeamEdges.add_once(e, 1u);
                }
            }
            previous = &corner;
        }
    }
    CalcFacesNormals();
    RebuildIslands(*this);
}

bool ClusteredMesh::CreateFromMC(comms::cMeshConatainer* container) {
    if (container == nullptr || !ContainerCornersValid(*container)) return false;
    Clear();
    SeamEdges.reset();
    for (int i = 0; i < container->Positions.Count(); ++i) Verts.Add(container->Positions[i]);
    const int count = container->Raw.Count();
    unsigned int k = 0;
    for (int i = 0; i < count;) {
        const int n = container->Raw[i][0];
        if (n > 0) {
            MeshFaceInfo info;
            info.Cluster = -1;
            info.UVSet = 0;
            Faces.Add(info);
            for (int c = 1; c <= n; ++c) FaceVerts.add(k, unsigned(container->Raw[i + c][0]));
            FaceVerts.add(k, unsigned(container->Raw[i + 1][0]));
            ++k;
        }
        i += n + 1;
    }
    CreateTopoLists();
    CalcFacesNormals();
    RebuildIslands(*this);
    return true;
}

bool ClusteredMesh::AddMeshIntoScene(comms::cMeshConatainer* container, comms::cMat4* matrix, bool snap) {
    if (container == nullptr) return true;
    if (!ContainerCornersValid(*container)) return false;
    const int b = Verts.NValues, c = UVVerts.NValues;
    comms::cList<Triple>& raw = container->Raw;
    if (matrix != nullptr && matrix->ToMat3().Determinant() < 0) {
        for (int i = 0; i < raw.Count();) {
            const int n = raw[i][0];
            for (int l = i + 1, r = i + n; l < r; ++l, --r) std::swap(raw[l], raw[r]);
            i += n + 1;
        }
    }
    std::vector<int> groupOf(size_t(container->Materials.Count()), CurGroup);
    for (int s = 0; s < container->Materials.Count(); ++s) {
        RetopoGroup* group = new (std::nothrow) RetopoGroup;
        if (group == nullptr) continue;
        group->Visible = true;
        group->Name.Assign(container->Materials[s].Name.ToCharPtr());
        group->Name.Limit(kRetopoNameLength);
        group->SetParent(&Groups);
        CurGroup = Groups.Add(group);
        groupOf[size_t(s)] = CurGroup;
    }
    for (int i = 0; i < container->Positions.Count(); ++i) {
        comms::cVec3 q = (container->Positions[i] - PMS.Shift) * PMS.Scale;
        if (matrix != nullptr) {
            const comms::cMat4& m = *matrix;
            float out[4];
            for (int k = 0; k < 4; ++k) out[k] = q.x * m(0, k) + q.y * m(1, k) + q.z * m(2, k) + m(3, k);
            q = comms::cVec3(out[0], out[1], out[2]);
            if (out[3] != 1.0f && out[3] != 0.0f) q /= out[3];
        }
        Verts.Add(q);
    }
    for (int i = 0; i < container->TexCoords.Count(); ++i) {
        const comms::cVec2 t = container->TexCoords[i];
        UVVerts.Add(UVVert{0, 0, comms::cVec2(t.x, 1.0f - t.y)});
    }
    // The positions seen per edge, found through the edge's place in this table.
    uni_hash<int, DWORDS2, 3517, 512> edgePlace;
    edgePlace.NBuckets = container->Positions.Count() + 32;
    std::vector<EdgeUVs> edgeUVs;
    for (int i = 0; i < raw.Count();) {
        const int n = raw[i][0];
        if (n > 0) {
            const unsigned int f = GetNewFace(-1, -1);
            const int material = comms::cMeshConatainer::MaterialOf(raw[i][1]);
            if (material < int(groupOf.size())) Faces[int(f)].Group = groupOf[size_t(material)];
            // A reused slot may still carry the UV ring of the face that was deleted there.
            FaceUVVerts.del(f, -1);
            FaceVerts.del(f, -1);
            unsigned int previousVert = 0;
            comms::cVec2 previousUV(0, 0);
            for (int j = 0; j <= n; ++j) {
                const Triple& corner = raw[i + 1 + (j == n ? 0 : j)];
                const unsigned int v = unsigned(b + corner[0]);
                const int t = corner[1];
                comms::cVec2 uv(0, 0);
                if (t != -1) {
                    uv = container->TexCoords[t];
                    UVVerts[c + t].Vert = int(v);
                    FaceUVVerts.add(f, unsigned(c + t));
                }
                FaceVerts.add(f, v);
                if (j > 0 && t != -1) {
                    const DWORDS2 e = EdgeKey(previousVert, v);
                    int* place = edgePlace.get(e, 0, false);
                    if (place == nullptr) {
                        place = edgePlace.add(e, int(edgeUVs.size()));
                        edgeUVs.emplace_back();
                    }
                    if (place != nullptr && edgeUVs[size_t(*place)].AddFaceView(previousUV, uv)) SeamEdges.add_once(e, 1u);
                }
                previousVert = v;
                previousUV = t != -1 ? uv : comms::cVec2(0, 0);
            }
        }
        i += n + 1;
    }
    CalcFacesNormals();
    if (snap) {
        for (int v = b; v < Verts.NValues; ++v) {
            unsigned int hit = 0;
            Verts[v] = Snap(Verts[v], VertNormals[v], hit, false);
        }
    }
    CalcFacesNormals();
    CreateTopoLists();
    return true;
}

bool ClusteredMesh::MergeMeshIntoScene(const char* path, comms::cMat4* matrix, bool snap) {
    std::unique_ptr<comms::cMeshConatainer> loaded(comms::cMeshIO::LoadMesh(path));
    if (!loaded) return false;
    return AddMeshIntoScene(loaded.get(), matrix, snap);
}
