/*
 * Turns an FBX scene into one mesh container. Decode loads the scene, CollectMeshes walks the node
 * tree and multiplies the placements down to each mesh, and a fresh MeshReader per mesh appends to
 * the shared container. Inside a reader the order matters: materials come first because textures
 * and polygons look them up, then UVs and positions, whose container indices the polygons store,
 * and the world transform runs last. Indices local to a mesh are turned into container indices on
 * the way, so several meshes can share the same lists.
 */
#include "framework/meshes/cMeshFbx.h"

#include "framework/meshes/cData.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/scene/fbx/KFbxLayerAccess.h"
#include "framework/scene/fbx/KFbxXMatrix.h"
#include "framework/scene/fbx/cFbxSceneReader.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace comms {

namespace {

using Element = KFbxLayerElement;

// Texture element k of a layer fills map slot k of the materials.
constexpr int kSlots = 4;

// A position's three floats as a key: equal floats (0 and -0 included) give equal keys.
struct PointKey {
    float v[3];
    // A NaN is unequal even to itself, so a point that holds one is never merged with another.
    bool operator==(const PointKey& b) const { return v[0] == b.v[0] && v[1] == b.v[1] && v[2] == b.v[2]; }
};

struct PointHash {
    size_t operator()(const PointKey& k) const {
        size_t h = 0;
        for (float f : k.v) {
            uint32_t bits = 0;
            // 0 and -0 compare equal but differ in their bits; without this step they would hash
            // differently and equal keys could be stored twice.
            const float x = f == 0.0f ? 0.0f : f;
            std::memcpy(&bits, &x, sizeof bits);
            h = h * 1000003u ^ bits;
        }
        return h;
    }
};

// Reads one mesh of the scene into the container as object `object`.
class MeshReader {
public:
    MeshReader(cMeshConatainer& out, const MeshNode& node, int object)
        : m_Out(out), m_Mesh(*node.Mesh), m_Layer(m_Mesh.Layers.empty() ? nullptr : &m_Mesh.Layers[0]), m_Object(object) {
        FbxM4toM4(node.Global, m_Global);
    }

    void Read(const std::string& name) {
        // The layer pointer is null for a mesh without layers, so each use of it is guarded; such
        // a mesh still gets its object, positions and polygons.
        if (m_Layer != nullptr && m_Layer->Materials && !m_Layer->Materials->Direct.empty()) {
            Materials(*m_Layer->Materials);
            Textures();
        }
        // The object is added even when the mesh has no polygons. Decode starts with an empty
        // container and numbers its readers from 0, so the object's place in the list equals
        // m_Object.
        cMeshConatainer::Object o;
        o.Name = name.c_str();
        m_Out.Objects.Add(o);
        // Taken before this mesh adds its UVs: with 100 already stored, the mesh's UV 3 becomes
        // 103.
        m_UvBase = m_Out.TexCoords.Count();
        if (m_Layer != nullptr && m_Layer->UVs)
            for (const KFbxVector2& uv : m_Layer->UVs->Direct)
                m_Out.TexCoords.Add(cVec2(float(uv.Data[0]), float(uv.Data[1])));
        Positions();
        Polygons();
        Bake();
    }

private:
    void Materials(const KFbxLayerElementTemplate<KFbxSurfacePhong>& e) {
        // The name of the material element, not of a texture file, serves as the texture name;
        // meshes whose elements have the same name share one entry.
        const cStr element = e.Name.c_str();
        m_Texture = m_Out.TextureNames.IndexOf(element);
        if (m_Texture < 0) m_Texture = m_Out.TextureNames.Add(element);
        for (const KFbxSurfacePhong& m : e.Direct) {
            // Materials are matched by exact name over the whole container, so meshes that use the
            // same name share one surface. m_MaterialMap gets an entry for each local material,
            // duplicates included, because it is indexed by local number.
            int found = -1;
            for (int i = 0; i < m_Out.Materials.Count() && found < 0; ++i)
                if (std::strcmp(m_Out.Materials[i].Name.ToCharPtr(), m.Name.c_str()) == 0) found = i;
            if (found < 0) {
                cSurface s;
                s.Name = m.Name.c_str();
                found = m_Out.Materials.Add(s);
            }
            m_MaterialMap.push_back(found);
        }
        const int polygons = int(m_Mesh.PolygonSizes.size());
        // The index list may be longer than the polygon list, so it is cut; when it is shorter,
        // the polygons left over get -1 from MaterialOfPolygon. With any other mapping mode the
        // list stays empty and no polygon has a material.
        if (e.MappingMode == Element::eByPolygon) m_PolygonMaterial.assign(e.Index.begin(), e.Index.begin() + std::min<size_t>(e.Index.size(), polygons));
        else if (e.MappingMode == Element::eAllSame && !e.Index.empty()) m_PolygonMaterial.assign(polygons, e.Index[0]);
    }

    // The container material of polygon p, or -1 when the map has none for it.
    int MaterialOfPolygon(int p) const {
        const int m = p < int(m_PolygonMaterial.size()) ? m_PolygonMaterial[p] : -1;
        return m >= 0 && m < int(m_MaterialMap.size()) ? m_MaterialMap[m] : -1;
    }

    // The first texture met for a material fills its slot; later ones never overwrite it.
    void Textures() {
        for (int k = 0; k < kSlots; ++k) {
            const auto& t = m_Layer->Textures[k];
            if (!t || t->Direct.empty() || (t->MappingMode != Element::eByPolygon && t->MappingMode != Element::eAllSame)) continue;
            for (int p = 0; p < int(m_PolygonMaterial.size()); ++p) {
                const int material = MaterialOfPolygon(p);
                // Only the by-polygon and all-same modes get this far, so the entry does not
                // depend on a corner or point and zeros are passed for both.
                const int texture = KFbxLayerEntry(*t, p, 0, 0);
                if (material < 0 || texture < 0) continue;
                cStr& file = m_Out.Materials[material].Maps[k].File;
                if (file.IsEmpty()) file = t->Direct[texture].FileName.c_str();
            }
        }
    }

    // Equal control points of this mesh share one position.
    void Positions() {
        // Marks where this mesh's positions start, so that Bake leaves those of earlier meshes
        // alone.
        m_PositionBase = m_Out.Positions.Count();
        std::unordered_map<PointKey, int, PointHash> seen;
        seen.reserve(m_Mesh.ControlPoints.size());
        for (const KFbxVector4& p : m_Mesh.ControlPoints) {
            const PointKey key{{float(p.Data[0]), float(p.Data[1]), float(p.Data[2])}};
            auto it = seen.find(key);
            if (it == seen.end()) it = seen.emplace(key, m_Out.Positions.Add(cVec3(key.v[0], key.v[1], key.v[2]))).first;
            // One entry per control point, in their order. Points A, B, A with 10 positions
            // already stored give the remap 10, 11, 10.
            m_Remap.push_back(it->second);
        }
    }

    // A corner's normal index: one of this mesh's normals at the same position closer than
    // 0.001, or a new one. A corner the mesh gives no normal gets the zero normal.
    int NormalIndex(int p, int corner, int point, int position) {
        const int n = m_Layer != nullptr && m_Layer->Normals ? KFbxLayerEntry(*m_Layer->Normals, p, corner, point) : -1;
        const double* d = n >= 0 ? m_Layer->Normals->Direct[n].Data : nullptr;
        const cVec3 normal = d != nullptr ? cVec3(float(d[0]), float(d[1]), float(d[2])) : cVec3(0, 0, 0);
        std::vector<int>& here = m_NormalsAt[position];
        for (int i : here) {
            const cVec3 a = m_Out.Normals[i] - normal;
            // The squared distance is compared, so 1e-06 stands for 0.001 squared. The first match
            // wins, not the nearest one.
            if (a.x * a.x + a.y * a.y + a.z * a.z < 1e-06f) return i;
        }
        here.push_back(m_Out.Normals.Add(normal));
        return here.back();
    }

    void Polygons() {
        m_NormalBase = m_Out.Normals.Count();
        const bool uvs = m_Layer != nullptr && m_Layer->UVs;
        // Runs over the corners of all polygons without a reset, because PolygonVertices is one
        // flat list.
        int corner = 0;
        for (int p = 0; p < int(m_Mesh.PolygonSizes.size()); ++p) {
            const int n = m_Mesh.PolygonSizes[p];
            const int material = MaterialOfPolygon(p);
            // A polygon is a head entry (corner count, packed material and texture, object)
            // followed by one entry per corner. Material 2 with texture 1 packs to 2 + 65536 =
            // 65538. A polygon without a material gets 0.
            m_Out.Raw.Add(cVec<int, 3>(n, (material < 0 ? 0 : material) + m_Texture * 65536, m_Object));
            for (int c = 0; c < n; ++c, ++corner) {
                const int point = m_Mesh.PolygonVertices[corner];
                const int position = m_Remap[point];
                const int uv = uvs ? KFbxLayerEntry(*m_Layer->UVs, p, corner, point) : -1;
                m_Out.Raw.Add(cVec<int, 3>(position, uv < 0 ? -1 : uv + m_UvBase, NormalIndex(p, corner, point, position)));
            }
        }
    }

    // Positions move by the whole matrix, normals by its 3 x 3 part only.
    void Bake() {
        // Runs once, after all polygons: NormalIndex compares new normals with stored ones, and
        // both must still be in the mesh's own space. Starting at the base indices keeps earlier
        // meshes from being transformed twice.
        for (int i = m_PositionBase; i < m_Out.Positions.Count(); ++i) m_Out.Positions[i].TransformCoordinate(m_Global);
        for (int i = m_NormalBase; i < m_Out.Normals.Count(); ++i) m_Out.Normals[i].TransformNormal(m_Global);
    }

    cMeshConatainer& m_Out;
    const KFbxMesh& m_Mesh;
    const KFbxLayer* m_Layer;
    const int m_Object;
    cMat4 m_Global;
    int m_Texture = -1;
    std::vector<int> m_MaterialMap, m_PolygonMaterial, m_Remap;
    // For each container position, the normals this mesh has already used there; NormalIndex
    // searches only these.
    std::unordered_map<int, std::vector<int>> m_NormalsAt;
    int m_UvBase = 0, m_PositionBase = 0, m_NormalBase = 0;
};

} // namespace

void FbxM4toM4(const KFbxXMatrix& in, cMat4& out) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out(r, c) = static_cast<float>(in.Get(r, c));
}

void CollectMeshes(const KFbxNode& node, const KFbxXMatrix& global, std::vector<MeshNode>& out) {
    for (const KFbxNode& child : node.Children) {
        // The default take: the node's stored placement, unanimated.
        KFbxXMatrix local;
        local.SetT(KFbxMakeVector(child.LclTranslation));
        local.SetR(KFbxMakeVector(child.LclRotation));
        local.SetS(KFbxMakeVector(child.LclScaling));
        // The parent's matrix stands on the left, so a point goes through the node's own placement
        // first and then through its ancestors'.
        const KFbxXMatrix g = global * local;
        if (child.Mesh) out.push_back(MeshNode{g, child.Mesh.get(), &child});
        // Nodes without a mesh are descended too, since their placement still moves the meshes
        // below them.
        CollectMeshes(child, g, out);
    }
}

cMeshConatainer* cMeshFbx::Decode(cData& data) {
    cMeshConatainer* mesh = new cMeshConatainer;
    KFbxScene scene;
    if (cFbxSceneReader::Load(data.FilePn.ToCharPtr(), data.FilePn.ToCharPtr(), &scene)) {
        std::vector<MeshNode> nodes;
        // The root starts from a default-constructed matrix. The collected entries point into
        // `scene`, which therefore has to outlive the readers.
        CollectMeshes(scene.Root, KFbxXMatrix(), nodes);
        for (size_t i = 0; i < nodes.size(); ++i) MeshReader(*mesh, nodes[i], int(i)).Read(nodes[i].Node->Name);
    }
    // Polygons without a material were given number 0, so at least one surface must exist.
    if (mesh->Materials.Count() == 0) mesh->Materials.Add(cSurface());
    return mesh;
}

} // namespace comms
