/*
 * Turns a scene into the node tree of an FBX 7400 document and hands that tree to cFbxWriter for
 * storing. Small helpers shape the records, while a single-use SceneBuilder walks the scene depth
 * first, gives every model, geometry, material and texture an id, and files its record in one list
 * and its links, as pairs of ids, in another. The same walk counts the objects, so the Definitions
 * section can be made only after it, although it stands before the objects in the file. Of a
 * mesh's layers just the first is stored.
 */
#include "framework/scene/fbx/cFbxSceneWriter.h"

#include "framework/scene/fbx/cFbxWriter.h"

#include <map>
#include <set>
#include <utility>

namespace comms {

namespace {

using P = cFbxProperty;

// Material properties a texture of each channel is connected to.
const char* const kChannelProperty[4] = {"DiffuseColor", "SpecularColor", "Bump", "NormalMap"};

cFbxNode Node(const char* name, std::vector<P> props = {}, std::vector<cFbxNode> children = {}) {
    cFbxNode n;
    n.Name = name;
    n.Props = std::move(props);
    n.Children = std::move(children);
    return n;
}

// Object names are stored as "name", 0x00, 0x01, "class".
P ObjectName(const std::string& name, const char* kind) {
    // The length 2 is needed because a string built from the bare literal would end at its leading
    // zero byte. "Cube" with kind "Model" gives 4 + 2 + 5 = 11 bytes.
    return P::MakeText(name + std::string("\0\1", 2) + kind);
}

// Modes without a case of their own fall to the default and are stored as per-corner mapping.
const char* MappingName(KFbxLayerElement::EMappingMode m) {
    switch (m) {
    case KFbxLayerElement::eByControlPoint: return "ByVertice";
    case KFbxLayerElement::eByPolygon: return "ByPolygon";
    case KFbxLayerElement::eAllSame: return "AllSame";
    default: return "ByPolygonVertice";
    }
}

// AddMesh writes the index arrays of normals and UVs under the same eIndexToDirect test, so the
// name stored here and the presence of those arrays must change together.
const char* ReferenceName(KFbxLayerElement::EReferenceMode r) {
    return r == KFbxLayerElement::eIndexToDirect ? "IndexToDirect" : "Direct";
}

// Makes the head shared by the layer elements; AddMesh appends the data arrays afterwards. The
// leading 0 is the element's number within its kind and has to equal the TypedIndex that the Layer
// record gives for it.
template <class T>
cFbxNode Element(const char* kind, const KFbxLayerElementTemplate<T>& e) {
    return Node(kind, {P::MakeInt('I', 0)},
                {Node("Version", {P::MakeInt('I', 101)}), Node("Name", {P::MakeText(e.Name)}),
                 Node("MappingInformationType", {P::MakeText(MappingName(e.MappingMode))}),
                 Node("ReferenceInformationType", {P::MakeText(ReferenceName(e.ReferenceMode))})});
}

// Transforms, meshes and models
// The node's placement against its parent, as readers look for it.
cFbxNode Transform(const KFbxNode& node) {
    const std::pair<const char*, const double*> parts[] = {
        {"Lcl Translation", node.LclTranslation}, {"Lcl Rotation", node.LclRotation}, {"Lcl Scaling", node.LclScaling}};
    cFbxNode props = Node("Properties70");
    // Each part becomes a "P" record of four texts (name, type, an empty label, the flag "A")
    // followed by its three components as doubles.
    for (const auto& [name, v] : parts)
        props.Children.push_back(Node("P", {P::MakeText(name), P::MakeText(name), P::MakeText(""), P::MakeText("A"),
                                            P::MakeReal('D', v[0]), P::MakeReal('D', v[1]), P::MakeReal('D', v[2])}));
    return props;
}

// The whole axis system of this program's frame (+Y up, +Z towards the viewer, +X to the right,
// right-handed) and its unit, the centimetre: readers that see only the up axis guess the other
// two and turn the model.
cFbxNode GlobalProperties() {
    // Axis values count X as 0, Y as 1 and Z as 2, and each sign is 1 for the positive direction.
    // UpAxis 1 with sign 1 therefore reads as +Y.
    const std::pair<const char*, int> axes[] = {{"UpAxis", 1},     {"UpAxisSign", 1},    {"FrontAxis", 2},
                                                {"FrontAxisSign", 1}, {"CoordAxis", 0},  {"CoordAxisSign", 1},
                                                {"OriginalUpAxis", 1}, {"OriginalUpAxisSign", 1}};
    cFbxNode props = Node("Properties70");
    for (const auto& [name, value] : axes)
        props.Children.push_back(
            Node("P", {P::MakeText(name), P::MakeText("int"), P::MakeText("Integer"), P::MakeText(""), P::MakeInt('I', value)}));
    props.Children.push_back(Node(
        "P", {P::MakeText("UnitScaleFactor"), P::MakeText("double"), P::MakeText("Number"), P::MakeText(""), P::MakeReal('D', 1)}));
    return props;
}

// Widens the values because MakeIntArray is given 64-bit integers whatever the element type; the
// 'i' passed along with them names the stored type.
std::vector<int64_t> Ints(const std::vector<int>& v) { return std::vector<int64_t>(v.begin(), v.end()); }

// Holds the lists that grow during the walk. Build moves them out at the end, so one builder
// serves one scene.
class SceneBuilder {
public:
    cFbxTree Build(const KFbxScene& scene) {
        m_Tree.Version = 7400;
        cFbxNode& root = m_Tree.Root;
        root.Children.push_back(Node("FBXHeaderExtension", {},
                                     {Node("FBXHeaderVersion", {P::MakeInt('I', 1003)}),
                                      Node("FBXVersion", {P::MakeInt('I', 7400)}),
                                      Node("Creator", {P::MakeText("Morvane")})}));
        root.Children.push_back(Node("GlobalSettings", {}, {Node("Version", {P::MakeInt('I', 1000)}), GlobalProperties()}));
        // The scene's root gets no Model record. Its children are connected to id 0, which FBX
        // readers take as the root of the document.
        for (const KFbxNode& child : scene.Root.Children) AddNode(child, 0);
        // Must follow the AddNode loop, which fills m_Counts; called earlier, it would declare no
        // objects at all.
        root.Children.push_back(Node("Definitions", {}, Definitions()));
        root.Children.push_back(std::move(m_Objects));
        root.Children.push_back(std::move(m_Connections));
        // The tree is a member, so without the move the return would copy all of it.
        return std::move(m_Tree);
    }

private:
    int64_t NewId() { return m_NextId++; }

    // Records a link as child first, then parent. "OO" joins two objects, while "OP" joins an
    // object to one named property of the parent and carries that name as a fourth value.
    void Connect(int64_t child, int64_t parent, const char* property = nullptr) {
        std::vector<P> props = {P::MakeText(property ? "OP" : "OO"), P::MakeInt('L', child), P::MakeInt('L', parent)};
        if (property) props.push_back(P::MakeText(property));
        m_Connections.Children.push_back(Node("C", std::move(props)));
    }

    std::vector<cFbxNode> Definitions() {
        std::vector<cFbxNode> d = {Node("Version", {P::MakeInt('I', 100)}), Node("Count", {P::MakeInt('I', 0)})};
        int total = 0;
        for (const auto& [kind, count] : m_Counts) {
            d.push_back(Node("ObjectType", {P::MakeText(kind)}, {Node("Count", {P::MakeInt('I', count)})}));
            total += count;
        }
        // Fills in the 0 placed in the second record, since the total is known only after the
        // loop. Two models and one geometry give 3. The position d[1] depends on Version and Count
        // being the first two entries.
        d[1].Props[0].Int = total;
        return d;
    }

    // Adds the model, its mesh and then its children, passing its own id down as their parent. A
    // node without a mesh is stored as a "Null" model, so it still carries its transform for the
    // nodes below it.
    void AddNode(const KFbxNode& node, int64_t parent) {
        const int64_t model = NewId();
        m_Objects.Children.push_back(Node("Model", {P::MakeInt('L', model), ObjectName(node.Name, "Model"), P::MakeText(node.Mesh ? "Mesh" : "Null")},
                                          {Node("Version", {P::MakeInt('I', 232)}), Transform(node), Node("Shading", {P::MakeInt('C', 1)}),
                                           Node("Culling", {P::MakeText("CullingOff")})}));
        ++m_Counts["Model"];
        Connect(model, parent);
        if (node.Mesh) AddMesh(*node.Mesh, model);
        for (const KFbxNode& child : node.Children) AddNode(child, model);
    }

    void AddMesh(const KFbxMesh& mesh, int64_t model) {
        const int64_t geometry = NewId();
        std::vector<double> points;
        // The file holds three coordinates per control point, so just the first three components
        // are taken.
        for (const KFbxVector4& p : mesh.ControlPoints) points.insert(points.end(), p.Data, p.Data + 3);
        // The last corner of each polygon is stored as -(index + 1).
        std::vector<int64_t> corners;
        size_t at = 0;
        for (int size : mesh.PolygonSizes) {
            // The negative value marks where a polygon ends, and the extra 1 lets index 0 be
            // marked too, as -1. A triangle 0, 1, 2 followed by a quad 2, 1, 3, 4 becomes 0, 1,
            // -3, 2, 1, 3, -5. The test on `at` keeps sizes that add up to more than the corner
            // list from reading past its end.
            for (int c = 0; c < size && at < mesh.PolygonVertices.size(); ++c, ++at)
                corners.push_back(c + 1 == size ? -1 - mesh.PolygonVertices[at] : mesh.PolygonVertices[at]);
        }
        cFbxNode g = Node("Geometry", {P::MakeInt('L', geometry), ObjectName(mesh.Name, "Geometry"), P::MakeText("Mesh")},
                          {Node("Vertices", {P::MakeArray('d', points)}), Node("PolygonVertexIndex", {P::MakeIntArray('i', corners)}),
                           Node("GeometryVersion", {P::MakeInt('I', 124)})});
        std::vector<cFbxNode> layerParts = {Node("Version", {P::MakeInt('I', 100)})};
        // Adds an element to the geometry and its reference to the layer in one step, so neither
        // can be present without the other. The name is read before the element is moved away.
        auto addToLayer = [&](cFbxNode element) {
            layerParts.push_back(Node("LayerElement", {},
                                      {Node("Type", {P::MakeText(element.Name)}), Node("TypedIndex", {P::MakeInt('I', 0)})}));
            g.Children.push_back(std::move(element));
        };
        std::vector<int64_t> materialIds;
        if (!mesh.Layers.empty()) {
            const KFbxLayer& layer = mesh.Layers[0];
            if (layer.Normals) {
                cFbxNode e = Element("LayerElementNormal", *layer.Normals);
                std::vector<double> n;
                for (const KFbxVector4& v : layer.Normals->Direct) n.insert(n.end(), v.Data, v.Data + 3);
                e.Children.push_back(Node("Normals", {P::MakeArray('d', n)}));
                if (layer.Normals->ReferenceMode == KFbxLayerElement::eIndexToDirect)
                    e.Children.push_back(Node("NormalsIndex", {P::MakeIntArray('i', Ints(layer.Normals->Index))}));
                addToLayer(std::move(e));
            }
            if (layer.UVs) {
                cFbxNode e = Element("LayerElementUV", *layer.UVs);
                std::vector<double> uv;
                for (const KFbxVector2& v : layer.UVs->Direct) uv.insert(uv.end(), v.Data, v.Data + 2);
                e.Children.push_back(Node("UV", {P::MakeArray('d', uv)}));
                if (layer.UVs->ReferenceMode == KFbxLayerElement::eIndexToDirect)
                    e.Children.push_back(Node("UVIndex", {P::MakeIntArray('i', Ints(layer.UVs->Index))}));
                addToLayer(std::move(e));
            }
            if (layer.Materials) {
                cFbxNode e = Element("LayerElementMaterial", *layer.Materials);
                e.Children.push_back(Node("Materials", {P::MakeIntArray('i', Ints(layer.Materials->Index))}));
                addToLayer(std::move(e));
                // Keeps materialIds parallel to the Direct array: materialIds[i] is the id of
                // Direct[i]. AddTextures and the connections below rely on this.
                for (const KFbxSurfacePhong& m : layer.Materials->Direct) materialIds.push_back(AddMaterial(m));
                // Textures are linked to material ids, so they are stored only for a layer that
                // has a material element, and after its materials have been given their ids.
                AddTextures(layer, materialIds);
            }
        }
        // Comes after the elements because layerParts collects one reference for each of them as
        // they are added.
        g.Children.push_back(Node("Layer", {P::MakeInt('I', 0)}, std::move(layerParts)));
        m_Objects.Children.push_back(std::move(g));
        ++m_Counts["Geometry"];
        Connect(geometry, model);
        // Readers resolve the numbers in the Materials array by the order in which materials are
        // connected to the model, so these links must keep the order of the Direct array.
        for (int64_t m : materialIds) Connect(m, model);
    }

    // Stores the material's name and shading model and returns the new id. Linking it to the model
    // is left to AddMesh.
    int64_t AddMaterial(const KFbxSurfacePhong& m) {
        const int64_t id = NewId();
        m_Objects.Children.push_back(Node("Material", {P::MakeInt('L', id), ObjectName(m.Name, "Material"), P::MakeText("")},
                                          {Node("Version", {P::MakeInt('I', 102)}), Node("ShadingModel", {P::MakeText("phong")}),
                                           Node("MultiLayer", {P::MakeInt('I', 0)})}));
        ++m_Counts["Material"];
        return id;
    }

    // Textures hang on the materials of the polygons that use them, channel by channel.
    void AddTextures(const KFbxLayer& layer, const std::vector<int64_t>& materialIds) {
        const KFbxLayerElementTemplate<KFbxSurfacePhong>& materials = *layer.Materials;
        for (int k = 0; k < 4; ++k) {
            if (!layer.Textures[k]) continue;
            const KFbxLayerElementTemplate<KFbxTexture>& textures = *layer.Textures[k];
            // Both containers start empty for each channel, so a texture used in two channels gets
            // one Texture object in each.
            std::map<int, int64_t> textureIds;
            std::set<std::pair<int64_t, int64_t>> linked;
            // Pairs the texture and material entries that share a position. With textures 0, 0, 1
            // and materials 0, 1, 1 this makes two Texture objects and three links: 0 to 0, 0 to 1
            // and 1 to 1. Positions with a missing, negative or too large index on either side are
            // skipped.
            for (size_t p = 0; p < textures.Index.size(); ++p) {
                const int t = textures.Index[p];
                const int m = p < materials.Index.size() ? materials.Index[p] : -1;
                if (t < 0 || size_t(t) >= textures.Direct.size() || m < 0 || size_t(m) >= materialIds.size()) continue;
                if (!textureIds.count(t)) textureIds[t] = AddTexture(textures.Direct[t]);
                // The set's insert reports whether the pair is new, so many polygons sharing one
                // texture and material still give a single link.
                if (linked.insert({textureIds[t], materialIds[m]}).second) Connect(textureIds[t], materialIds[m], kChannelProperty[k]);
            }
        }
    }

    int64_t AddTexture(const KFbxTexture& t) {
        const int64_t id = NewId();
        m_Objects.Children.push_back(Node("Texture", {P::MakeInt('L', id), ObjectName(t.Name, "Texture"), P::MakeText("")},
                                          {Node("Type", {P::MakeText("TextureVideoClip")}), Node("Version", {P::MakeInt('I', 202)}),
                                           Node("TextureName", {ObjectName(t.Name, "Texture")}),
                                           Node("FileName", {P::MakeText(t.FileName)}),
                                           Node("RelativeFilename", {P::MakeText(t.FileName)})}));
        ++m_Counts["Texture"];
        return id;
    }

    cFbxTree m_Tree;
    cFbxNode m_Objects = Node("Objects");
    cFbxNode m_Connections = Node("Connections");
    std::map<std::string, int> m_Counts;
    // Starts above 0 because id 0 stands for the document root in connections; an object holding
    // it could not be told from the root.
    int64_t m_NextId = 1000;
};

} // namespace

cFbxTree cFbxSceneWriter::ToTree(const KFbxScene& scene) { return SceneBuilder().Build(scene); }

bool cFbxSceneWriter::Write(const KFbxScene& scene, const char* path) { return cFbxWriter::Write(path, ToTree(scene)); }

} // namespace comms
