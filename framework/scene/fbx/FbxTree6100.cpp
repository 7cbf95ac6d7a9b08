/*
 * Rewrites a tree whose objects are known by name into one where they are known by number. Upgrade
 * drives the work: it numbers the objects, reads the links between them, writes the objects out
 * and converts the takes, in that order, because each step looks up what the earlier ones stored.
 * On the way a mesh model is split into model and geometry, and cameras and nulls gain an
 * attribute. FbxTreeFrom6100 hands back the rewritten tree, or an empty one and a reason.
 */
#include "framework/scene/fbx/FbxTree6100.h"

#include "framework/scene/fbx/FbxTakes6100.h"

#include <algorithm>
#include <charconv>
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

// ASCII files of this version write a list as one value per number.
void PackArrays(cFbxNode& n) {
    for (const auto& [name, type] : kArrays) {
        // A list of one number is still packed, since its single property is no array. Later code
        // reads the list through Props[0] and counts on that.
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
        // The flags are at index 2, so shorter records are dropped. For example a, b, c, 5 becomes
        // a, b, "", c, 5: values start at index 4 instead of 3.
        if (p.Name != "Property" || p.Props.size() < 3) continue;
        cFbxNode q;
        q.Name = "P";
        q.Props = {p.Props[0], p.Props[1], P::MakeText("")};
        q.Props.insert(q.Props.end(), p.Props.begin() + 2, p.Props.end());
        p70.Children.push_back(std::move(q));
    }
    return p70;
}

// The members fill up during Run and are not reset, so each tree needs a fresh Upgrade.
class Upgrade {
public:
    // `out` is cleared before `in` is read, so the two must be different trees.
    bool Run(const cFbxTree& in, cFbxTree& out, std::string* error) {
        out = cFbxTree();
        out.Version = in.Version;
        out.Binary = in.Binary;
        const cFbxNode* objects = in.Root.Find("Objects");
        for (const cFbxNode& top : in.Root.Children)
            if (&top != objects && top.Name != "Connections" && top.Name != "GlobalSettings") out.Root.Children.push_back(top);
        out.Root.Children.push_back(GlobalSettings(in.Root));
        if (objects == nullptr) return true;
        // All named objects get their numbers before any link is read, because Connections drops
        // links to names without one.
        for (const cFbxNode& o : objects->Children) {
            if (o.Props.empty()) continue;
            const int64_t id = m_Links.Id(o.Props[0].Text);
            if (o.Name == "Material") m_MaterialIds.insert(id);
        }
        // Must come before the objects are written: LinkTextures needs the materials and textures
        // already linked to each model.
        Connections(in.Root.Find("Connections"));
        cFbxNode objs = cFbx6100Links::Named("Objects");
        for (const cFbxNode& o : objects->Children) {
            if (o.Props.empty()) continue;
            if (o.Name == "Model") Model(o, objs);
            else objs.Children.push_back(Numbered(o, o.Children));
        }
        // Comes after the models, since a camera's attribute is numbered by Attribute and lens
        // channels of an unnumbered one are skipped. It adds to both `objs` and the links, so it
        // also comes before these are moved out.
        if (const cFbxNode* takes = in.Root.Find("Takes"); takes != nullptr && !FbxTakesFrom6100(*takes, m_Links, objs, error))
            return false;
        out.Root.Children.push_back(std::move(objs));
        out.Root.Children.push_back(std::move(m_Links.Connections));
        return true;
    }

private:
    // The global settings with Properties70; a file that gives its rate only as the
    // "FrameRate" of its "Settings" gets it as a custom time mode.
    static cFbxNode GlobalSettings(const cFbxNode& root) {
        // Works on a copy. A TimeMode already among the properties wins, and the rate in
        // "Settings" is then not looked at.
        const cFbxNode* in = root.Find("GlobalSettings");
        cFbxNode out = in != nullptr ? *in : cFbx6100Links::Named("GlobalSettings");
        for (cFbxNode& c : out.Children)
            if (c.Name == "Properties60") c = Properties70(c);
        if (out.Find("Properties70") == nullptr) out.Children.push_back(cFbx6100Links::Named("Properties70"));
        // The line above made sure that there is a match, so the result can be dereferenced.
        cFbxNode& props = *std::find_if(out.Children.begin(), out.Children.end(),
                                        [](const cFbxNode& c) { return c.Name == "Properties70"; });
        for (const cFbxNode& p : props.Children)
            if (!p.Props.empty() && p.Props[0].Text == "TimeMode") return out;
        const cFbxNode* settings = root.Find("Settings");
        const cFbxNode* rate = settings != nullptr ? settings->Find("FrameRate") : nullptr;
        if (rate == nullptr || rate->Props.empty()) return out;
        double fps = rate->Props[0].RealAt();
        // The rate may be a number or text. Text such as "29.97" is parsed with a decimal point
        // whatever the locale; text that does not start with a number leaves the settings without
        // a rate.
        if (const std::string& t = rate->Props[0].Text; !t.empty() && std::from_chars(t.data(), t.data() + t.size(), fps).ec != std::errc())
            return out;
        const std::pair<const char*, P> entries[] = {{"TimeMode", P::MakeInt('I', 14)}, {"CustomFrameRate", P::MakeReal('D', fps)}};
        for (const auto& [name, value] : entries) {
            cFbxNode p = cFbx6100Links::Named("P");
            // Three empty strings stand for type, label and flags, which puts the value at index
            // 4, where Properties70 puts it too.
            p.Props = {P::MakeText(name), P::MakeText(""), P::MakeText(""), P::MakeText(""), value};
            props.Children.push_back(std::move(p));
        }
        return out;
    }

    // The object with its id first and its name second, as numbered files store them.
    cFbxNode Numbered(const cFbxNode& o, std::vector<cFbxNode> children) {
        // The children come by value, so Model can pass just the part that stays with the model.
        // An object without a class gets an empty one, keeping three properties in each record.
        cFbxNode n;
        n.Name = o.Name;
        n.Props = {P::MakeInt('L', m_Links.Id(o.Props[0].Text)), o.Props[0], o.Props.size() > 1 ? o.Props[1] : P::MakeText("")};
        n.Children = std::move(children);
        for (cFbxNode& c : n.Children) PackArrays(c);
        return n;
    }

    void Connections(const cFbxNode* connections) {
        if (connections == nullptr) return;
        for (const cFbxNode& c : connections->Children) {
            // Only object-to-object links are taken over.
            if (c.Name != "Connect" || c.Props.size() < 3 || c.Props[0].Text != "OO") continue;
            const std::string& child = c.Props[1].Text;
            // The root is let through by name because Id answers 0 for it without storing it, so
            // Has is false. Other unknown names are skipped, as Id would give them a number that
            // no object bears.
            if (!IsFbx6100SceneRoot(child) && !m_Links.Has(child)) continue;
            if (!IsFbx6100SceneRoot(c.Props[2].Text) && !m_Links.Has(c.Props[2].Text)) continue;
            const int64_t from = m_Links.Id(child), to = m_Links.Id(c.Props[2].Text);
            // Textures belong to the model here; they are linked to its materials below.
            if (child.rfind("Texture::", 0) == 0 || child.find(std::string("\0\1Texture", 9)) != std::string::npos)
                m_TexturesOf[to].push_back(from);
            else
                m_Links.Connect(from, to);
        }
    }

    void Model(const cFbxNode& m, cFbxNode& objs) {
        const int64_t id = m_Links.Id(m.Props[0].Text);
        const std::string kind = m.Props.size() > 1 ? m.Props[1].Text : std::string();
        std::vector<cFbxNode> modelPart, geometryPart;
        // For a mesh, "Properties60" stays with the model and the remaining children move to the
        // geometry. Other kinds keep all their children.
        for (const cFbxNode& c : m.Children) {
            if (c.Name == "Properties60") modelPart.push_back(Properties70(c));
            else if (kind == "Mesh") geometryPart.push_back(c);
            else modelPart.push_back(c);
        }
        objs.Children.push_back(Numbered(m, std::move(modelPart)));
        if (kind == "Camera" || kind == "Null") Attribute(m, id, kind, objs);
        if (kind != "Mesh") return;
        cFbxNode g;
        g.Name = "Geometry";
        // The suffix makes a second key in the id table, so geometry and model get different
        // numbers though both records carry the model's name.
        const int64_t geometry = m_Links.Id(m.Props[0].Text + "\x01Geometry");
        g.Props = {P::MakeInt('L', geometry), m.Props[0], P::MakeText("Mesh")};
        g.Children = std::move(geometryPart);
        // Has to precede LinkTextures, which reads the index lists as arrays.
        PackArrays(g);
        m_Links.Connect(geometry, id);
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
        // A polygon's material index counts the materials linked to this model in the order of
        // their links, so that order must be kept.
        for (const cFbxNode& c : m_Links.Connections.Children)
            if (c.Props[0].Text == "OO" && c.Props[2].IntAt() == model && m_MaterialIds.count(c.Props[1].IntAt()))
                materials.push_back(c.Props[1].IntAt());
        const std::vector<int64_t>& textures = m_TexturesOf[model];
        std::set<std::pair<int64_t, int64_t>> linked;
        // The longer list sets the number of steps, and the shorter falls back to its first entry.
        // TextureId {0} with Materials {0, 1, 1} gives the pairs 0-0, 0-1 and 0-1; the last is a
        // repeat and `linked` drops it.
        const size_t n = std::max(tid->Props[0].Count(), mid->Props[0].Count());
        for (size_t p = 0; p < n; ++p) {
            const int64_t ti = tid->Props[0].IntAt(p < tid->Props[0].Count() ? p : 0);
            const int64_t mi = mid->Props[0].IntAt(p < mid->Props[0].Count() ? p : 0);
            // A negative index or one past either list, as for a model without textures, links
            // nothing.
            if (ti < 0 || mi < 0 || size_t(ti) >= textures.size() || size_t(mi) >= materials.size()) continue;
            if (linked.insert({textures[ti], materials[mi]}).second) m_Links.Connect(textures[ti], materials[mi], "DiffuseColor");
        }
    }

    // These files type a model by its class alone and keep a camera's lens on its model; 7.x
    // files give cameras and nulls an attribute that holds the lens, and that marks a null as
    // no joint's parent. The eye, up and interest points are nodes of the model here, properties
    // there.
    void Attribute(const cFbxNode& m, int64_t model, const std::string& kind, cFbxNode& objs) {
        cFbxNode a = cFbx6100Links::Named("NodeAttribute");
        // The takes look this same suffixed name up to find the owner of the lens curves.
        const int64_t id = m_Links.Id(m.Props[0].Text + cFbx6100Links::kAttributeSuffix);
        a.Props = {P::MakeInt('L', id), P::MakeText("NodeAttribute::"), P::MakeText(kind)};
        cFbxNode props = cFbx6100Links::Named("Properties70");
        // The attribute gets a full copy of the model's properties; the model keeps its own.
        if (const cFbxNode* p60 = m.Find("Properties60")) props = Properties70(*p60);
        const std::pair<const char*, const char*> points[] = {
            {"Position", "Position"}, {"Up", "UpVector"}, {"LookAt", "InterestPosition"}};
        for (const auto& [node, property] : points) {
            const cFbxNode* n = m.Find(node);
            // A point needs three coordinates. An "Up" of 0, 1, 0 becomes "UpVector", "Vector",
            // "", "", 0, 1, 0.
            if (n == nullptr || n->Props.size() < 3) continue;
            cFbxNode p = cFbx6100Links::Named("P");
            p.Props = {P::MakeText(property), P::MakeText("Vector"), P::MakeText(""), P::MakeText("")};
            p.Props.insert(p.Props.end(), n->Props.begin(), n->Props.begin() + 3);
            props.Children.push_back(std::move(p));
        }
        a.Children.push_back(std::move(props));
        m_Links.Connect(id, model);
        objs.Children.push_back(std::move(a));
    }

    cFbx6100Links m_Links;
    // Texture ids by model id, in the order of the links; a polygon's texture index picks from
    // this list.
    std::map<int64_t, std::vector<int64_t>> m_TexturesOf;
    // Tells materials from the other objects linked to a model.
    std::set<int64_t> m_MaterialIds;
};

} // namespace

// The reason goes to a local string first, so `error` may be null; on success it is left
// untouched.
bool FbxTreeFrom6100(const cFbxTree& tree, cFbxTree* out, std::string* error) {
    std::string why;
    if (Upgrade().Run(tree, *out, &why)) return true;
    *out = cFbxTree();
    if (error != nullptr) *error = why;
    return false;
}

} // namespace comms
