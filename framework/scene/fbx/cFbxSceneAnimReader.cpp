/*
 * Completes a scene whose models already exist by following the id links of the FBX tree. Reader
 * first indexes the scene's nodes, the file's objects and the connections, and every later step
 * looks things up there. Attributes run before takes, because curves on a camera's lens values are
 * linked to the attribute object and need the map that step fills. Poses and skins follow,
 * resolving their joints through the same node index. Missing optional data leaves defaults in
 * place, while inconsistent data stops the read with the first reason found.
 */
#include "framework/scene/fbx/cFbxSceneAnimReader.h"

#include <map>

namespace comms {

namespace {

// One "C" entry: Child is the source and Parent the destination. Property is set for "OP" links,
// where Name says which property of Parent is fed; any other kind counts as a plain object link.
struct Connection {
    bool Property = false;
    int64_t Child = 0, Parent = 0;
    std::string Name;
};

// The class is an object's third property. The static empty string gives the returned reference
// something lasting to refer to when that property is absent.
const std::string& ClassOf(const cFbxNode& o) {
    static const std::string none;
    return o.Props.size() >= 3 ? o.Props[2].Text : none;
}

// The "P" entry of that name in the object's Properties70, or null.
const cFbxNode* Property(const cFbxNode& o, const char* name) {
    const cFbxNode* props = o.Find("Properties70");
    if (props == nullptr) return nullptr;
    for (const cFbxNode& p : props->Children)
        if (p.Name == "P" && p.Props.size() >= 5 && p.Props[0].Text == name) return &p;
    return nullptr;
}

// The value sits at index 4 of a "P" entry, after its name and three descriptive fields. An absent
// entry leaves *out alone, so the caller's default stands; ReadInt, ReadTime and ReadVector keep
// the same rule.
void ReadReal(const cFbxNode& o, const char* name, double* out) {
    if (const cFbxNode* p = Property(o, name)) *out = p->Props[4].RealAt();
}

void ReadInt(const cFbxNode& o, const char* name, int* out) {
    if (const cFbxNode* p = Property(o, name)) *out = int(p->Props[4].IntAt());
}

// Times stay 64-bit integers throughout, since a detour through double would round values beyond
// 2^53.
void ReadTime(const cFbxNode& o, const char* name, KTime* out) {
    if (const cFbxNode* p = Property(o, name)) out->Value = p->Props[4].IntAt();
}

// Seven properties are needed: four leading fields and three components at 4 to 6. A shorter entry
// is ignored as a whole, so a vector isn't half overwritten.
void ReadVector(const cFbxNode& o, const char* name, double* out) {
    if (const cFbxNode* p = Property(o, name); p != nullptr && p->Props.size() >= 7)
        for (int i = 0; i < 3; ++i) out[i] = p->Props[4 + i].RealAt();
}

// Null covers both a missing child and a child without properties. An array that exists but is
// empty gives a valid pointer with Count() 0.
const cFbxProperty* Array(const cFbxNode& o, const char* name) {
    const cFbxNode* n = o.Find(name);
    return n != nullptr && !n->Props.empty() ? &n->Props[0] : nullptr;
}

// Lives for a single read. It keeps pointers into both the tree and the scene, so the tree must
// outlive it and the scene's child lists must not be resized while it runs.
class Reader {
public:
    Reader(KFbxScene* scene, std::string* error) : m_Scene(scene), m_Error(error) {}

    bool Read(const cFbxTree& tree) {
        m_Scene->LinkParents();
        Index(m_Scene->Root);
        if (const cFbxNode* settings = tree.Root.Find("GlobalSettings")) TimeSettings(*settings);
        const cFbxNode* objects = tree.Root.Find("Objects");
        // Without objects there is nothing to attach. Returning here also lets Takes use the
        // "Objects" node without testing it for null.
        if (objects == nullptr) return true;
        // Objects are keyed by id whatever their type, so a repeated id keeps the last one.
        // Object() checks the type when an id is looked up.
        for (const cFbxNode& o : objects->Children)
            if (!o.Props.empty()) m_Objects[o.Props[0].IntAt()] = &o;
        if (const cFbxNode* connections = tree.Root.Find("Connections"))
            for (const cFbxNode& c : connections->Children) {
                if (c.Name != "C" || c.Props.size() < 3) continue;
                Connection k{c.Props[0].Text == "OP", c.Props[1].IntAt(), c.Props[2].IntAt(),
                             c.Props.size() >= 4 ? c.Props[3].Text : std::string()};
                m_Connections.push_back(k);
            }
        // Must come before Takes: Layer finds the owner of a lens curve in m_AttributeNodes, which
        // is filled here.
        Attributes();
        if (!Takes(tree) || !Poses(*objects)) return false;
        // Skins are read just for nodes that already own a mesh, since that mesh receives them.
        for (const auto& [id, node] : m_Nodes)
            if (node->Mesh && !Skins(id, *node->Mesh)) return false;
        return true;
    }

private:
    // Keeps the first reason, so a later failure can't replace the one nearest the damage. The
    // false result lets callers write return Fail(...).
    bool Fail(const char* why) {
        if (m_Error->empty()) *m_Error = why;
        return false;
    }

    void Index(KFbxNode& node) {
        for (KFbxNode& child : node.Children) {
            // Id 0 means a node without an object of its own in the file, so it can't be looked up
            // in m_Objects and is left out. Its children are still visited.
            if (child.Id != 0) m_Nodes[child.Id] = &child;
            Index(child);
        }
    }

    // Compares the node name, such as "Geometry" or "Deformer", and not the class in the third
    // property; callers needing the class ask ClassOf.
    const cFbxNode* Object(int64_t id, const char* type) const {
        const auto it = m_Objects.find(id);
        return it != m_Objects.end() && it->second->Name == type ? it->second : nullptr;
    }

    KFbxNode* Node(int64_t id) const {
        const auto it = m_Nodes.find(id);
        return it == m_Nodes.end() ? nullptr : it->second;
    }

    // The ids of the objects of that type linked below `parent` object to object, in file order.
    std::vector<int64_t> Children(int64_t parent, const char* type) const {
        // Each id returned has passed Object(), so callers can use m_Objects.at on it without a
        // throw. The whole connection list is scanned per call, which keeps file order.
        std::vector<int64_t> out;
        for (const Connection& c : m_Connections)
            if (!c.Property && c.Parent == parent && Object(c.Child, type) != nullptr) out.push_back(c.Child);
        return out;
    }

    void TimeSettings(const cFbxNode& settings) {
        KFbxGlobalTimeSettings& t = m_Scene->GlobalTimeSettings;
        ReadInt(settings, "TimeMode", &t.TimeMode);
        ReadReal(settings, "CustomFrameRate", &t.CustomFrameRate);
        ReadTime(settings, "TimeSpanStart", &t.TimelineStart);
        ReadTime(settings, "TimeSpanStop", &t.TimelineStop);
    }

    // Node attributes, geometric offsets and camera targets of the models.
    void Attributes() {
        for (const auto& [id, node] : m_Nodes) {
            // The at() relies on the scene having been read from this same tree: each indexed
            // node's id then names an object here.
            const cFbxNode& model = *m_Objects.at(id);
            ReadVector(model, "GeometricTranslation", node->GeometricTranslation);
            ReadVector(model, "GeometricRotation", node->GeometricRotation);
            ReadVector(model, "GeometricScaling", node->GeometricScaling);
            const std::vector<int64_t> attributes = Children(id, "NodeAttribute");
            // A mesh node takes its geometric offsets and stops: the mesh is its attribute, so no
            // camera, skeleton or null is added.
            if (node->Mesh) continue;
            if (!attributes.empty()) {
                // The first attribute alone is used. It is also remembered with its node, because
                // animated lens values name the attribute's id and not the model's.
                Attribute(*m_Objects.at(attributes.front()), *node);
                m_AttributeNodes[attributes.front()] = node;
            }
            // A model typed as a skeleton is one whatever its attribute says: some writers give
            // a skeleton root a null attribute.
            if (const int type = SkeletonType(ClassOf(model)); type >= 0) {
                node->Skeleton = std::make_unique<KFbxSkeleton>();
                node->Skeleton->SkeletonType = KFbxSkeleton::ESkeletonType(type);
                node->OtherAttribute = KFbxNode::eNone;
            }
        }
        // The link's destination is the model that looks and its source is the model looked at.
        // All nodes are indexed by now, so the target may stand anywhere in the tree. A source
        // that is no model gives a null Target.
        for (const Connection& c : m_Connections)
            if (c.Property && c.Name == "LookAtProperty" && Node(c.Parent) != nullptr) Node(c.Parent)->Target = Node(c.Child);
    }

    // The skeleton type a class name gives, -1 for a class that is no skeleton.
    static int SkeletonType(const std::string& type) {
        if (type == "Root") return KFbxSkeleton::eRoot;
        if (type == "Limb") return KFbxSkeleton::eLimb;
        if (type == "LimbNode") return KFbxSkeleton::eLimbNode;
        if (type == "Effector") return KFbxSkeleton::eEffector;
        return -1;
    }

    // Creates what the attribute's class calls for and fills in the values the file gives; those
    // it omits keep the defaults of the new object. Other classes leave the node unchanged.
    static void Attribute(const cFbxNode& a, KFbxNode& node) {
        const std::string& type = ClassOf(a);
        if (type == "Camera") {
            node.Camera = std::make_unique<KFbxCamera>();
            KFbxCamera& c = *node.Camera;
            ReadVector(a, "Position", c.Position);
            ReadVector(a, "UpVector", c.UpVector);
            ReadVector(a, "InterestPosition", c.InterestPosition);
            ReadInt(a, "CameraProjectionType", &c.ProjectionType);
            ReadInt(a, "ApertureMode", &c.ApertureMode);
            // Pairs each file property with the member it fills. The names differ in places:
            // "FilmWidth" goes to ApertureWidth and "FilmSqueezeRatio" to SqueezeRatio.
            static const std::pair<const char*, double KFbxCamera::*> kReals[] = {
                {"Roll", &KFbxCamera::Roll},
                {"NearPlane", &KFbxCamera::NearPlane},
                {"FarPlane", &KFbxCamera::FarPlane},
                {"FilmWidth", &KFbxCamera::ApertureWidth},
                {"FilmHeight", &KFbxCamera::ApertureHeight},
                {"FilmSqueezeRatio", &KFbxCamera::SqueezeRatio},
                {"FieldOfView", &KFbxCamera::FieldOfView},
                {"FieldOfViewX", &KFbxCamera::FieldOfViewX},
                {"FieldOfViewY", &KFbxCamera::FieldOfViewY},
                {"FocalLength", &KFbxCamera::FocalLength},
            };
            for (const auto& [name, member] : kReals) ReadReal(a, name, &(c.*member));
        } else if (SkeletonType(type) >= 0) {
            node.Skeleton = std::make_unique<KFbxSkeleton>();
            node.Skeleton->SkeletonType = KFbxSkeleton::ESkeletonType(SkeletonType(type));
        } else if (type == "Null") {
            node.OtherAttribute = KFbxNode::eNull;
        }
    }

    // Animation stacks become takes; a file without stacks may still list its takes by name.
    bool Takes(const cFbxTree& tree) {
        // In file order, not id order.
        const std::vector<const cFbxNode*> stacks = tree.Root.Find("Objects")->FindAll("AnimationStack");
        for (const cFbxNode* stack : stacks) {
            KFbxTakeInfo info;
            info.Name = stack->ObjectName();
            // The order decides: the reference span is read first, then the local span overwrites
            // whichever ends it gives. With ReferenceStop 100 and no LocalStop the take stops at
            // 100; with LocalStop 80 it stops at 80.
            ReadTime(*stack, "ReferenceStart", &info.LocalStart);
            ReadTime(*stack, "ReferenceStop", &info.LocalStop);
            ReadTime(*stack, "LocalStart", &info.LocalStart);
            ReadTime(*stack, "LocalStop", &info.LocalStop);
            // Taken before the push, so it is the index of the entry about to be added. The same
            // number selects the entry in each node's TakeNodes.
            const size_t take = m_Scene->Takes.size();
            m_Scene->Takes.push_back(info);
            const std::vector<int64_t> layers = stack->Props.empty() ? std::vector<int64_t>()
                                                                     : Children(stack->Props[0].IntAt(), "AnimationLayer");
            // Curves come from the stack's first layer; further layers are not merged in. A stack
            // without a layer still yields a named take with its time span.
            if (!layers.empty() && !Layer(layers.front(), take)) return false;
        }
        // The older list is consulted only when there are no stacks, so a file holding both
        // doesn't list its takes twice.
        if (!stacks.empty()) return true;
        if (const cFbxNode* takes = tree.Root.Find("Takes"))
            for (const cFbxNode* t : takes->FindAll("Take")) {
                KFbxTakeInfo info;
                if (!t->Props.empty()) info.Name = t->Props[0].Text;
                if (const cFbxNode* local = t->Find("LocalTime"); local != nullptr && local->Props.size() >= 2) {
                    info.LocalStart.Value = local->Props[0].IntAt();
                    info.LocalStop.Value = local->Props[1].IntAt();
                }
                m_Scene->Takes.push_back(info);
            }
        return true;
    }

    // Goes from the layer to its curve nodes by object links, then from each curve node to what it
    // drives by property links. One curve node may drive several properties, so the inner loop
    // doesn't stop at the first match.
    bool Layer(int64_t layer, size_t take) {
        for (const int64_t curveNode : Children(layer, "AnimationCurveNode")) {
            for (const Connection& c : m_Connections) {
                if (!c.Property || c.Child != curveNode) continue;
                KFbxNode* node = Node(c.Parent);
                const auto attribute = m_AttributeNodes.find(c.Parent);
                // The destination is a model or an attribute. When it is an attribute, node
                // becomes its owner while Node(c.Parent) stays null, and that difference tells
                // Channels which set of property names applies.
                if (node == nullptr && attribute != m_AttributeNodes.end()) node = attribute->second;
                int count = 0;
                KFCurve* curves = node == nullptr ? nullptr : Channels(*node, take, c.Name, node == Node(c.Parent), &count);
                if (curves != nullptr && !Curves(curveNode, curves, count)) return false;
            }
        }
        return true;
    }

    // The curves of the node's take that an animated property feeds: three for a transform
    // channel of a model, one for a lens value of a camera attribute; null for anything else.
    static KFCurve* Channels(KFbxNode& node, size_t take, const std::string& property, bool ofModel, int* count) {
        // Grown on demand: a first curve in take 2 makes three entries, the first two empty. The
        // returned pointer is into this vector and holds until the next resize, so Layer fills the
        // curves at once. A node without curves may have fewer entries than the scene has takes.
        if (node.TakeNodes.size() <= take) node.TakeNodes.resize(take + 1);
        KFbxTakeNode& t = node.TakeNodes[take];
        *count = ofModel ? 3 : 1;
        if (ofModel) {
            if (property == "Lcl Translation") return t.Translation;
            if (property == "Lcl Rotation") return t.Rotation;
            if (property == "Lcl Scaling") return t.Scaling;
            return nullptr;
        }
        if (property == "Roll") return &t.CameraRoll;
        if (property == "FieldOfView") return &t.CameraFieldOfView;
        if (property == "FieldOfViewX") return &t.CameraFieldOfViewX;
        if (property == "FieldOfViewY") return &t.CameraFieldOfViewY;
        if (property == "FocalLength") return &t.CameraFocalLength;
        return nullptr;
    }

    // A transform's curves arrive as "d|X", "d|Y", "d|Z"; a lens value's as its only curve.
    bool Curves(int64_t curveNode, KFCurve* curves, int count) {
        // The count from Channels bounds the array here: 3 curves for a transform channel, 1 for a
        // lens value.
        for (const Connection& c : m_Connections) {
            if (!c.Property || c.Parent != curveNode) continue;
            const cFbxNode* curve = Object(c.Child, "AnimationCurve");
            if (curve == nullptr) continue;
            // Any name but "d|Y" and "d|Z" means the first curve. That covers "d|X" and also a
            // lens curve, whose name depends on its property.
            const int axis = c.Name == "d|Y" ? 1 : c.Name == "d|Z" ? 2 : 0;
            // Keeps a "d|Y" or "d|Z" link on a lens value from writing past its single curve.
            if (axis < count && !Curve(*curve, curves[axis])) return false;
        }
        return true;
    }

    bool Curve(const cFbxNode& curve, KFCurve& out) {
        const cFbxProperty* times = Array(curve, "KeyTime");
        const cFbxProperty* values = Array(curve, "KeyValueFloat");
        // A curve without both arrays counts as having no keys and leaves the channel as it was.
        if (times == nullptr || values == nullptr) return true;
        const size_t n = times->Count();
        // Must be checked up front: RealAt gives 0 past the end, so a short value array would
        // otherwise turn into false zero keys.
        if (values->Count() != n) return Fail("an animation curve's key times and values differ in count");
        // Starts afresh, so when two curves feed the same axis the later link replaces the earlier
        // instead of adding to it.
        out = KFCurve();
        for (size_t k = 0; k < n; ++k) {
            out.Times.push_back(times->IntAt(k));
            // Equal neighbouring times pass; a step back is refused, which leaves Times in
            // nondecreasing order.
            if (k > 0 && out.Times[k] < out.Times[k - 1]) return Fail("an animation curve's key times run backwards");
            out.Values.push_back(float(values->RealAt(k)));
        }
        // Flags hold for runs of keys: flag k for the next refcount[k] keys.
        out.Constant.assign(n, false);
        const cFbxProperty* flags = Array(curve, "KeyAttrFlags");
        const cFbxProperty* counts = Array(curve, "KeyAttrRefCount");
        if (flags != nullptr && counts != nullptr) {
            size_t key = 0;
            // With 5 keys, counts {2, 3} and bit 0x2 set in the first flag alone, Constant becomes
            // true, true, false, false, false. Keys beyond the last run stay false.
            for (size_t f = 0; f < flags->Count() && f < counts->Count(); ++f) {
                const bool constant = (flags->IntAt(f) & 0x2) != 0;
                // The bound on key keeps a run longer than the remaining keys inside Constant and
                // ends the loop early for a huge count. A negative count covers no keys.
                for (int64_t r = 0; r < counts->IntAt(f) && key < n; ++r) out.Constant[key++] = constant;
            }
        }
        return true;
    }

    // An absent matrix is no error and leaves *out as the caller set it; a freshly made
    // KFbxXMatrix is then the identity.
    bool Matrix(const cFbxNode& o, const char* name, KFbxXMatrix* out) {
        const cFbxProperty* a = Array(o, name);
        if (a == nullptr) return true;
        // Guards the fixed array below and also refuses a short matrix, whose missing values would
        // read as 0.
        if (a->Count() != 16) return Fail("a matrix does not hold 16 values");
        double rows[16];
        for (size_t i = 0; i < 16; ++i) rows[i] = a->RealAt(i);
        *out = KFbxXMatrix::FromRows(rows);
        return true;
    }

    bool Poses(const cFbxNode& objects) {
        for (const cFbxNode* o : objects.FindAll("Pose")) {
            KFbxPose pose;
            pose.Name = o->ObjectName();
            pose.IsBindPose = ClassOf(*o) == "BindPose";
            for (const cFbxNode* entry : o->FindAll("PoseNode")) {
                const cFbxProperty* id = Array(*entry, "Node");
                KFbxXMatrix m;
                // Read before the node is looked up, so a damaged matrix fails the file even in an
                // entry that would be skipped.
                if (!Matrix(*entry, "Matrix", &m)) return false;
                KFbxNode* node = id == nullptr ? nullptr : Node(id->IntAt());
                // An entry naming no known model is dropped before either push, which keeps Nodes
                // and Matrices the same length: Matrices[i] belongs to Nodes[i].
                if (node == nullptr) continue;
                pose.Nodes.push_back(node);
                pose.Matrices.push_back(m);
            }
            m_Scene->Poses.push_back(std::move(pose));
        }
        return true;
    }

    // The skins on the model's geometry (its first, as the mesh was read from), each with the
    // clusters that name a joint.
    bool Skins(int64_t model, KFbxMesh& mesh) {
        // Geometry, skin and cluster are linked as a chain of children. Skins and clusters are
        // both "Deformer" objects, so the class tells them apart at each level.
        const std::vector<int64_t> geometries = Children(model, "Geometry");
        if (geometries.empty()) return true;
        for (const int64_t skin : Children(geometries.front(), "Deformer")) {
            if (ClassOf(*m_Objects.at(skin)) != "Skin") continue;
            KFbxSkin s;
            for (const int64_t id : Children(skin, "Deformer")) {
                const cFbxNode& c = *m_Objects.at(id);
                if (ClassOf(c) != "Cluster") continue;
                KFbxCluster cluster;
                // The joint is the model linked below the cluster. If several are linked the last
                // one wins, and a cluster with none is still added.
                for (const Connection& k : m_Connections)
                    if (!k.Property && k.Parent == id && Node(k.Child) != nullptr) cluster.Link = Node(k.Child);
                // No "Mode" entry leaves the default link mode, while an unrecognised mode text
                // means eNormalize.
                if (const cFbxNode* mode = c.Find("Mode"); mode != nullptr && !mode->Props.empty())
                    cluster.LinkMode = mode->Props[0].Text == "Additive" ? KFbxCluster::eAdditive
                                       : mode->Props[0].Text == "Total1" ? KFbxCluster::eTotal1
                                                                         : KFbxCluster::eNormalize;
                const cFbxProperty* indices = Array(c, "Indexes");
                const cFbxProperty* weights = Array(c, "Weights");
                const size_t n = indices ? indices->Count() : 0;
                // A missing array counts as 0 entries. A cluster lacking both is accepted and
                // influences no points; one with 4 indices and no weights is refused.
                if ((weights ? weights->Count() : 0) != n) return Fail("a skin cluster's indices and weights differ in count");
                for (size_t k = 0; k < n; ++k) {
                    cluster.Indices.push_back(int(indices->IntAt(k)));
                    cluster.Weights.push_back(weights->RealAt(k));
                }
                // Either matrix may be absent and then keeps the cluster's default; one of the
                // wrong size fails the read.
                if (!Matrix(c, "Transform", &cluster.Transform) || !Matrix(c, "TransformLink", &cluster.TransformLink))
                    return false;
                s.Clusters.push_back(std::move(cluster));
            }
            mesh.Skins.push_back(std::move(s));
        }
        return true;
    }

    // Borrowed, like m_Error, and never freed here. Neither is checked for null.
    KFbxScene* m_Scene;
    std::string* m_Error;
    std::map<int64_t, const cFbxNode*> m_Objects;
    std::map<int64_t, KFbxNode*> m_Nodes;
    std::map<int64_t, KFbxNode*> m_AttributeNodes;
    std::vector<Connection> m_Connections;
};

} // namespace

// The reader writes to a local string, so a null error is allowed and the caller's text changes on
// failure only. After a failure the scene may be partly completed, and discarding it is up to the
// caller.
bool cFbxSceneAnimReader::Read(const cFbxTree& tree, KFbxScene* scene, std::string* error) {
    std::string why;
    const bool ok = Reader(scene, &why).Read(tree);
    if (!ok && error != nullptr) *error = why;
    return ok;
}

} // namespace comms
