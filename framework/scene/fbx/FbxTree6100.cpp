#include "framework/scene/fbx/FbxTree6100.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace comms {

namespace {

using P = cFbxProperty;

// Children that hold number lists, with the element type of their array.
const std::pair<const char*, char> kArrays[] = {{"Vertices", 'd'}, {"PolygonVertexIndex", 'i'}, {"Normals", 'd'},
                                                {"NormalsIndex", 'i'}, {"UV", 'd'}, {"UVIndex", 'i'},
                                                {"Materials", 'i'}, {"TextureId", 'i'}};

bool IsSceneRoot(const std::string& name) { return name == "Model::Scene" || name == std::string("Scene\0\1Model", 12); }

// ASCII files of this version write a list as one value per number.
void PackArrays(cFbxNode& n) {
    for (const auto& [name, type] : kArrays) {
        if (n.Name != name || (n.Props.size() == 1 && n.Props[0].IsArray())) continue;
        std::vector<double> reals;
        std::vector<int64_t> ints;
        for (const P& p : n.Props) {
            reals.push_back(p.RealAt());
            ints.push_back(p.IntAt());
        }
        n.Props = {type == 'd' ? P::MakeArray('d', reals) : P::MakeIntArray('i', ints)};
    }
    for (cFbxNode& c : n.Children) PackArrays(c);
}

// Property: name, type, flags, values...  becomes  P: name, type, "", flags, values...
cFbxNode Properties70(const cFbxNode& p60) {
    cFbxNode p70;
    p70.Name = "Properties70";
    for (const cFbxNode& p : p60.Children) {
        if (p.Name != "Property" || p.Props.size() < 3) continue;
        cFbxNode q;
        q.Name = "P";
        q.Props = {p.Props[0], p.Props[1], P::MakeText("")};
        q.Props.insert(q.Props.end(), p.Props.begin() + 2, p.Props.end());
        p70.Children.push_back(std::move(q));
    }
    return p70;
}

class Upgrade {
public:
    cFbxTree Run(const cFbxTree& in) {
        cFbxTree out;
        out.Version = in.Version;
        out.Binary = in.Binary;
        const cFbxNode* objects = in.Root.Find("Objects");
        for (const cFbxNode& top : in.Root.Children)
            if (&top != objects && top.Name != "Connections") out.Root.Children.push_back(top);
        if (objects == nullptr) return out;
        for (const cFbxNode& o : objects->Children) {
            if (o.Props.empty()) continue;
            const int64_t id = Id(o.Props[0].Text);
            if (o.Name == "Material") m_MaterialIds.insert(id);
        }
        Connections(in.Root.Find("Connections"));
        cFbxNode objs;
        objs.Name = "Objects";
        for (const cFbxNode& o : objects->Children) {
            if (o.Props.empty()) continue;
            if (o.Name == "Model") Model(o, objs);
            else objs.Children.push_back(Numbered(o, o.Children));
        }
        out.Root.Children.push_back(std::move(objs));
        out.Root.Children.push_back(std::move(m_Connections));
        return out;
    }

private:
    int64_t Id(const std::string& name) {
        if (IsSceneRoot(name)) return 0;
        auto it = m_Ids.emplace(name, int64_t(m_Ids.size()) + 1).first;
        return it->second;
    }

    // The object with its id first and its name second, as numbered files store them.
    cFbxNode Numbered(const cFbxNode& o, std::vector<cFbxNode> children) {
        cFbxNode n;
        n.Name = o.Name;
        n.Props = {P::MakeInt('L', Id(o.Props[0].Text)), o.Props[0], o.Props.size() > 1 ? o.Props[1] : P::MakeText("")};
        n.Children = std::move(children);
        for (cFbxNode& c : n.Children) PackArrays(c);
        return n;
    }

    void Connect(int64_t child, int64_t parent, const char* property = nullptr) {
        cFbxNode c;
        c.Name = "C";
        c.Props = {P::MakeText(property ? "OP" : "OO"), P::MakeInt('L', child), P::MakeInt('L', parent)};
        if (property) c.Props.push_back(P::MakeText(property));
        m_Connections.Children.push_back(std::move(c));
    }

    void Connections(const cFbxNode* connections) {
        if (connections == nullptr) return;
        for (const cFbxNode& c : connections->Children) {
            if (c.Name != "Connect" || c.Props.size() < 3 || c.Props[0].Text != "OO") continue;
            const std::string& child = c.Props[1].Text;
            if (!IsSceneRoot(child) && !m_Ids.count(child)) continue;
            if (!IsSceneRoot(c.Props[2].Text) && !m_Ids.count(c.Props[2].Text)) continue;
            const int64_t from = Id(child), to = Id(c.Props[2].Text);
            // Textures belong to the model here; they are linked to its materials below.
            if (child.rfind("Texture::", 0) == 0 || child.find(std::string("\0\1Texture", 9)) != std::string::npos)
                m_TexturesOf[to].push_back(from);
            else
                Connect(from, to);
        }
    }

    void Model(const cFbxNode& m, cFbxNode& objs) {
        const int64_t id = Id(m.Props[0].Text);
        const std::string kind = m.Props.size() > 1 ? m.Props[1].Text : std::string();
        std::vector<cFbxNode> modelPart, geometryPart;
        for (const cFbxNode& c : m.Children) {
            if (c.Name == "Properties60") modelPart.push_back(Properties70(c));
            else if (kind == "Mesh") geometryPart.push_back(c);
            else modelPart.push_back(c);
        }
        objs.Children.push_back(Numbered(m, std::move(modelPart)));
        if (kind != "Mesh") return;
        cFbxNode g;
        g.Name = "Geometry";
        const int64_t geometry = Id(m.Props[0].Text + "\x01Geometry");
        g.Props = {P::MakeInt('L', geometry), m.Props[0], P::MakeText("Mesh")};
        g.Children = std::move(geometryPart);
        PackArrays(g);
        Connect(geometry, id);
        LinkTextures(g, id);
        objs.Children.push_back(std::move(g));
    }

    // Each polygon's diffuse texture goes to the material of that polygon.
    void LinkTextures(const cFbxNode& g, int64_t model) {
        const cFbxNode* t = g.Find("LayerElementTexture");
        const cFbxNode* m = g.Find("LayerElementMaterial");
        const cFbxNode* tid = t ? t->Find("TextureId") : nullptr;
        const cFbxNode* mid = m ? m->Find("Materials") : nullptr;
        if (tid == nullptr || mid == nullptr || tid->Props.empty() || mid->Props.empty()) return;
        std::vector<int64_t> materials;
        for (const cFbxNode& c : m_Connections.Children)
            if (c.Props[0].Text == "OO" && c.Props[2].IntAt() == model && m_MaterialIds.count(c.Props[1].IntAt()))
                materials.push_back(c.Props[1].IntAt());
        const std::vector<int64_t>& textures = m_TexturesOf[model];
        std::set<std::pair<int64_t, int64_t>> linked;
        const size_t n = std::max(tid->Props[0].Count(), mid->Props[0].Count());
        for (size_t p = 0; p < n; ++p) {
            const int64_t ti = tid->Props[0].IntAt(p < tid->Props[0].Count() ? p : 0);
            const int64_t mi = mid->Props[0].IntAt(p < mid->Props[0].Count() ? p : 0);
            if (ti < 0 || mi < 0 || size_t(ti) >= textures.size() || size_t(mi) >= materials.size()) continue;
            if (linked.insert({textures[ti], materials[mi]}).second) Connect(textures[ti], materials[mi], "DiffuseColor");
        }
    }

    std::map<std::string, int64_t> m_Ids;
    std::map<int64_t, std::vector<int64_t>> m_TexturesOf;
    std::set<int64_t> m_MaterialIds;
    cFbxNode m_Connections = [] {
        cFbxNode c;
        c.Name = "Connections";
        return c;
    }();
};

} // namespace

cFbxTree FbxTreeFrom6100(const cFbxTree& tree) { return Upgrade().Run(tree); }

} // namespace comms
