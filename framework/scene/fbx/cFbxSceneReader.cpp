/*
 * Builds a scene of nested models with their meshes, materials and textures from an FBX node tree.
 * FromTree first converts trees older than version 7000, so Reader deals with one layout. Reader
 * indexes the objects by id, then the connections, and walks the models down from parent id 0,
 * reading each model's transform and mesh on the way. Animation, poses and skins are added last,
 * once the node tree has stopped moving in memory. Any failure empties the scene, and the first
 * reason given is passed up.
 */
#include "framework/scene/fbx/cFbxSceneReader.h"

#include "framework/platform/cLog.h"
#include "framework/scene/fbx/FbxTree6100.h"
#include "framework/scene/fbx/cFbxReader.h"
// Cameras, takes and skins
#include "framework/scene/fbx/cFbxSceneAnimReader.h"

#include <map>
#include <set>

namespace comms {

namespace {

// The position is the channel number: it is stored in TexturesOf and selects the slot in
// KFbxLayer::Textures, so the order must match that array's.
const char* const kChannelProperty[4] = {"DiffuseColor", "SpecularColor", "Bump", "NormalMap"};

// The lookup tables for one read. The node pointers are into the tree, which must outlive them.
struct Objects {
    std::map<int64_t, const cFbxNode*> Models, Geometries, Materials, Textures;
    // A multimap keeps entries of equal key in the order they were inserted. Material numbering
    // and the choice of the first geometry depend on that.
    std::multimap<int64_t, int64_t> ChildrenOf;               // parent -> child, in file order
    std::map<int64_t, std::vector<std::pair<int, int64_t>>> TexturesOf; // material -> (channel, texture)
};

std::string ObjectName(const cFbxNode& n) { return n.ObjectName(); }

// Null means the child or its value is missing, which callers treat differently from a text that
// is present but empty.
const std::string* Text(const cFbxNode& parent, const char* child) {
    const cFbxNode* n = parent.Find(child);
    return n != nullptr && !n->Props.empty() ? &n->Props[0].Text : nullptr;
}

// Serves one read: the tables are filled once and not cleared.
class Reader {
public:
    explicit Reader(std::string* error) : m_Error(error) {}

    bool Read(const cFbxTree& tree, KFbxScene* scene) {
        const cFbxNode* objects = tree.Root.Find("Objects");
        const cFbxNode* connections = tree.Root.Find("Connections");
        if (objects == nullptr) return Fail("the file holds no objects");
        for (const cFbxNode& o : objects->Children) {
            if (o.Props.empty()) continue;
            const int64_t id = o.Props[0].IntAt();
            if (o.Name == "Model") m_Objects.Models[id] = &o;
            else if (o.Name == "Geometry") m_Objects.Geometries[id] = &o;
            else if (o.Name == "Material") m_Objects.Materials[id] = &o;
            else if (o.Name == "Texture") m_Objects.Textures[id] = &o;
        }
        // Comes after the object loop because a property link is kept only if its source is a
        // known texture. Without connections no model hangs below the root, and the scene has no
        // nodes.
        if (connections != nullptr) {
            for (const cFbxNode& c : connections->Children) {
                if (c.Name != "C" || c.Props.size() < 3) continue;
                const int64_t child = c.Props[1].IntAt(), parent = c.Props[2].IntAt();
                // Object links of all types go into one table, and users filter them by looking
                // the child up in the map they need. Property links are kept when they bind a
                // texture to one of the four channels.
                if (c.Props[0].Text == "OO") m_Objects.ChildrenOf.emplace(parent, child);
                else if (c.Props[0].Text == "OP" && c.Props.size() >= 4 && m_Objects.Textures.count(child))
                    for (int k = 0; k < 4; ++k)
                        if (c.Props[3].Text == kChannelProperty[k]) m_Objects.TexturesOf[parent].push_back({k, child});
            }
        }
        std::set<int64_t> visited;
        // Id 0 stands for the scene's root, which has no object in the file. Models that no chain
        // of links joins to 0 are left out.
        if (!Children(0, scene->Root, 1, visited)) return false;
        // Cameras, takes and skins
        return cFbxSceneAnimReader::Read(tree, scene, m_Error);
    }

private:
    bool Fail(const std::string& why) {
        if (m_Error->empty()) *m_Error = why;
        return false;
    }

    // Models reached twice (a second parent, or a loop back to an ancestor) are attached once only.
    bool Children(int64_t parent, KFbxNode& out, int depth, std::set<int64_t>& visited) {
        auto range = m_Objects.ChildrenOf.equal_range(parent);
        for (auto it = range.first; it != range.second; ++it) {
            auto model = m_Objects.Models.find(it->second);
            // Materials, geometries and other children fall out here. Marking the id before
            // descending is what ends a loop: with A above B and B above A, A is already marked
            // when B's children are walked.
            if (model == m_Objects.Models.end() || !visited.insert(model->first).second) continue;
            // Bounds the recursion. The root's children are at depth 1, so a model at depth 256 is
            // accepted and one at 257 fails the file.
            if (depth > cFbxReader::MaxDepth) return Fail("models nested too deep");
            // Built whole, children included, and then moved into its parent. Addresses of nodes
            // change during the walk, so none may be kept until it is finished.
            KFbxNode node;
            if (!Model(model->first, *model->second, node) || !Children(model->first, node, depth + 1, visited)) return false;
            out.Children.push_back(std::move(node));
        }
        return true;
    }

    bool Model(int64_t id, const cFbxNode& m, KFbxNode& node) {
        node.Name = ObjectName(m);
        // Cameras, takes and skins
        node.Id = id;
        if (const cFbxNode* props = m.Find("Properties70")) {
            for (const cFbxNode& p : props->Children) {
                // Four leading fields and three values at 4 to 6 are needed; shorter entries are
                // passed over and the node keeps its default.
                if (p.Name != "P" || p.Props.size() < 7) continue;
                double* target = p.Props[0].Text == "Lcl Translation" ? node.LclTranslation
                                 : p.Props[0].Text == "Lcl Rotation"  ? node.LclRotation
                                 : p.Props[0].Text == "Lcl Scaling"   ? node.LclScaling
                                                                      : nullptr;
                if (target != nullptr)
                    for (int i = 0; i < 3; ++i) target[i] = p.Props[4 + i].RealAt();
            }
        }
        // Collected in link order, which is the numbering that the mesh's per-polygon material
        // indices refer to.
        std::vector<int64_t> materials;
        const cFbxNode* geometry = nullptr;
        auto range = m_Objects.ChildrenOf.equal_range(id);
        for (auto it = range.first; it != range.second; ++it) {
            if (m_Objects.Materials.count(it->second)) materials.push_back(it->second);
            auto g = m_Objects.Geometries.find(it->second);
            if (g != m_Objects.Geometries.end() && geometry == nullptr) geometry = g->second;
        }
        // A model without a geometry of class "Mesh" is no error: it stays a node with a transform
        // and a null Mesh.
        if (geometry == nullptr || geometry->Props.size() < 3 || geometry->Props[2].Text != "Mesh") return true;
        node.Mesh = std::make_unique<KFbxMesh>();
        return Mesh(*geometry, materials, *node.Mesh);
    }

    // The order matters: corners are checked against the control points, layer elements against
    // points, corners and polygons, and textures are derived from the materials.
    bool Mesh(const cFbxNode& g, const std::vector<int64_t>& materials, KFbxMesh& mesh) {
        mesh.Name = ObjectName(g);
        if (const cFbxNode* v = g.Find("Vertices"); v != nullptr && !v->Props.empty()) {
            const cFbxProperty& a = v->Props[0];
            if (a.Count() % 3 != 0) return Fail("a mesh's vertices are not triples");
            mesh.ControlPoints.resize(a.Count() / 3);
            // Value 7 goes to point 2, component 1. The divisibility test above keeps the last
            // point from being partly filled.
            for (size_t i = 0; i < a.Count(); ++i) mesh.ControlPoints[i / 3].Data[i % 3] = a.RealAt(i);
        }
        if (const cFbxNode* p = g.Find("PolygonVertexIndex"); p != nullptr && !p->Props.empty()) {
            const cFbxProperty& a = p->Props[0];
            int size = 0;
            for (size_t i = 0; i < a.Count(); ++i) {
                int64_t c = a.IntAt(i);
                const bool last = c < 0;
                // A polygon's last corner is stored as -1 - index, which also marks index 0. The
                // run 0, 1, -3 gives corners 0, 1, 2 and a polygon of size 3. The subtraction
                // can't overflow, even for the lowest int64.
                if (last) c = -1 - c;
                // Compared as 64-bit before the cast to int, so a huge value can't wrap round to a
                // valid index. A mesh without vertices fails at its first corner.
                if (c >= int64_t(mesh.ControlPoints.size())) return Fail("a polygon corner names no control point");
                mesh.PolygonVertices.push_back(static_cast<int>(c));
                ++size;
                if (last) {
                    mesh.PolygonSizes.push_back(size);
                    size = 0;
                }
            }
            // Corners left over would belong to no entry of PolygonSizes, whose sizes must add up
            // to the number of corners.
            if (size != 0) return Fail("the last polygon of a mesh is not closed");
        }
        // The first element of each kind goes into a single layer, which is added even when it
        // stays empty.
        KFbxLayer layer;
        if (const cFbxNode* e = g.Find("LayerElementNormal")) {
            layer.Normals.emplace();
            if (!Element(*e, "Normals", "NormalsIndex", 3, mesh, *layer.Normals)) return false;
        }
        if (const cFbxNode* e = g.Find("LayerElementUV")) {
            layer.UVs.emplace();
            if (!Element(*e, "UV", "UVIndex", 2, mesh, *layer.UVs)) return false;
        }
        if (const cFbxNode* e = g.Find("LayerElementMaterial")) {
            layer.Materials.emplace();
            // Direct must be filled before Element runs, because Element checks each material
            // index against its size.
            for (int64_t id : materials) layer.Materials->Direct.push_back(KFbxSurfacePhong{ObjectName(*m_Objects.Materials[id])});
            if (!Element(*e, nullptr, "Materials", 0, mesh, *layer.Materials)) return false;
            Textures(materials, mesh, layer);
        }
        mesh.Layers.push_back(std::move(layer));
        return true;
    }

    // Each channel's textures of the mesh's materials, indexed per polygon through its material.
    void Textures(const std::vector<int64_t>& materials, const KFbxMesh& mesh, KFbxLayer& layer) {
        const KFbxLayerElementTemplate<KFbxSurfacePhong>& m = *layer.Materials;
        for (int k = 0; k < 4; ++k) {
            // For each material, the position of its texture in t.Direct, or -1 for none in this
            // channel.
            std::vector<int> ofMaterial(materials.size(), -1);
            // Maps a texture's id to its position in t.Direct, so a texture shared by several
            // materials is stored once.
            std::map<int64_t, int> number;
            KFbxLayerElementTemplate<KFbxTexture> t;
            t.MappingMode = KFbxLayerElement::eByPolygon;
            t.ReferenceMode = KFbxLayerElement::eIndexToDirect;
            for (size_t i = 0; i < materials.size(); ++i) {
                for (const auto& [channel, id] : m_Objects.TexturesOf[materials[i]]) {
                    // The first texture linked to a material in this channel wins. With three
                    // materials of which the first and third use one texture, Direct holds 1 entry
                    // and ofMaterial is {0, -1, 0}.
                    if (channel != k || ofMaterial[i] >= 0) continue;
                    if (!number.count(id)) {
                        number[id] = static_cast<int>(t.Direct.size());
                        const cFbxNode& tex = *m_Objects.Textures[id];
                        const std::string* file = Text(tex, "FileName");
                        t.Direct.push_back(KFbxTexture{ObjectName(tex), file ? *file : std::string()});
                    }
                    ofMaterial[i] = number[id];
                }
            }
            // A channel that no material uses stays unset rather than holding an element full of
            // -1.
            if (t.Direct.empty()) continue;
            for (size_t p = 0; p < mesh.PolygonSizes.size(); ++p) {
                // An AllSame element has one index for the whole mesh, so each polygon reads entry
                // 0.
                const size_t at = m.MappingMode == KFbxLayerElement::eAllSame ? 0 : p;
                const int mi = at < m.Index.size() ? m.Index[at] : -1;
                // Goes from polygon to material to texture. With ofMaterial {0, -1, 0}, a polygon
                // of material 2 gets texture 0 and one of material 1 gets -1. One entry is written
                // per polygon, whatever the outcome.
                t.Index.push_back(mi >= 0 && size_t(mi) < materials.size() ? ofMaterial[mi] : -1);
            }
            layer.Textures[k] = std::move(t);
        }
    }

    static bool Mode(const std::string& s, KFbxLayerElement::EMappingMode* m) {
        // Several spellings are accepted for the same mapping. An unknown text returns false and
        // leaves *m unchanged.
        if (s == "ByVertice" || s == "ByVertex" || s == "ByControlPoint") *m = KFbxLayerElement::eByControlPoint;
        else if (s == "ByPolygonVertex" || s == "ByPolygonVertice") *m = KFbxLayerElement::eByPolygonVertex;
        else if (s == "ByPolygon") *m = KFbxLayerElement::eByPolygon;
        else if (s == "AllSame") *m = KFbxLayerElement::eAllSame;
        else return false;
        return true;
    }

    // Reads modes, direct values (`width` doubles each; none for materials) and indices, and
    // checks that they cover what the mapping asks and that every index names a direct value.
    template <class T>
    bool Element(const cFbxNode& e, const char* directName, const char* indexName, size_t width, const KFbxMesh& mesh,
                 KFbxLayerElementTemplate<T>& out) {
        if (const std::string* name = Text(e, "Name")) out.Name = *name;
        const std::string* mapping = Text(e, "MappingInformationType");
        const std::string* reference = Text(e, "ReferenceInformationType");
        if (mapping == nullptr || !Mode(*mapping, &out.MappingMode)) return Fail("a layer element of unknown mapping");
        // A missing reference type reads as direct.
        const bool indexed = reference != nullptr && (*reference == "IndexToDirect" || *reference == "Index");
        // Materials pass width 0 and have no direct values in the element, so their numbers are
        // read as indices whatever reference type the file states.
        out.ReferenceMode = indexed || width == 0 ? KFbxLayerElement::eIndexToDirect : KFbxLayerElement::eDirect;
        if (width != 0) {
            const cFbxNode* d = e.Find(directName);
            const cFbxProperty* a = d != nullptr && !d->Props.empty() ? &d->Props[0] : nullptr;
            if (a == nullptr || a->Count() % width != 0) return Fail("a layer element's values are damaged");
            out.Direct.resize(a->Count() / width);
            // With width 2, value 5 goes to Direct[2], component 1.
            for (size_t i = 0; i < a->Count(); ++i) SetValue(out.Direct[i / width], i % width, a->RealAt(i));
        }
        if (out.ReferenceMode == KFbxLayerElement::eIndexToDirect) {
            const cFbxNode* d = e.Find(indexName);
            if (d != nullptr && !d->Props.empty())
                for (size_t i = 0; i < d->Props[0].Count(); ++i) {
                    const int64_t v = d->Props[0].IntAt(i);
                    // -1 is let through as "no value", so users of Index must test for it. The
                    // range is checked before the cast to int.
                    if (v < -1 || v >= int64_t(out.Direct.size())) return Fail("a layer element's index names no value");
                    out.Index.push_back(static_cast<int>(v));
                }
        }
        // What the mapping runs over is the index list when there is one, otherwise the values
        // themselves. A missing index list counts as 0 entries.
        const size_t have = out.ReferenceMode == KFbxLayerElement::eIndexToDirect ? out.Index.size() : out.Direct.size();
        const size_t need = out.MappingMode == KFbxLayerElement::eByControlPoint   ? mesh.ControlPoints.size()
                            : out.MappingMode == KFbxLayerElement::eByPolygonVertex ? mesh.PolygonVertices.size()
                            : out.MappingMode == KFbxLayerElement::eByPolygon       ? mesh.PolygonSizes.size()
                                                                                    : 1;
        // For a cube of 8 points, 6 quads and 24 corners, a by-polygon-vertex element needs 24
        // entries and a by-polygon one 6. Surplus entries are accepted and kept.
        if (have < need) return Fail("a layer element covers less than its mapping asks");
        return true;
    }

    static void SetValue(KFbxVector4& v, size_t i, double x) { v.Data[i] = x; }
    static void SetValue(KFbxVector2& v, size_t i, double x) { v.Data[i] = x; }
    // Exists so that Element compiles for materials; their width of 0 skips the loop that would
    // call it.
    static void SetValue(KFbxSurfacePhong&, size_t, double) {}

    Objects m_Objects;
    // Borrowed from the caller and passed on to the animation reader. It must start empty, since
    // Fail writes only to an empty string.
    std::string* m_Error;
};

} // namespace

// Collects the reason locally, so error may be null and keeps its content on success.
bool cFbxSceneReader::FromTree(const cFbxTree& tree, KFbxScene* scene, std::string* error) {
    std::string why;
    *scene = KFbxScene();
    // Transforms, meshes and models
    cFbxTree upgraded;
    // Older trees are rewritten into `upgraded`, declared outside the condition because Reader's
    // tables point into it. When the conversion fails, Reader isn't run.
    const bool old = tree.Version < 7000;
    if ((!old || FbxTreeFrom6100(tree, &upgraded, &why)) && Reader(&why).Read(old ? upgraded : tree, scene)) return true;
    *scene = KFbxScene();
    if (error != nullptr) *error = why;
    return false;
}

// Transforms, meshes and models
bool cFbxSceneReader::Load(const char* path, const char* named, KFbxScene* scene) {
    cFbxTree tree;
    std::string error;
    const cFbxReader::Result read = cFbxReader::Read(path, &tree, &error);
    // The tree is used only after a clean read; error then holds the reason from whichever step
    // failed.
    if (read == cFbxReader::Ok && FromTree(tree, scene, &error)) return true;
    // The warning shows `named` instead of the path that was opened, so a caller can log a
    // different name. A tree that was read but couldn't become a scene counts as an import
    // failure.
    cLog::Warning(read == cFbxReader::CantOpen ? "Unable to open file \"%s\"%s%s" : "Unable to import file \"%s\"%s%s",
                  named, cLog::EndLn.ToCharPtr(), error.c_str());
    *scene = KFbxScene();
    return false;
}

} // namespace comms
