#include "framework/scene/fbx/FbxTakes6100.h"

#include <cctype>
#include <cstdint>
#include <utility>
#include <vector>

namespace comms {

namespace {

using P = cFbxProperty;

struct Key {
    int64_t Time = 0;
    double Value = 0;
    bool Constant = false;
};

// 7.x key flag of a key that holds its value until the next one, and of a linear one.
constexpr int64_t kConstantFlag = 0x2, kLinearFlag = 0x4;

bool IsNumber(const P& p) { return p.Type == 'I' || p.Type == 'L' || p.Type == 'Y' || p.Type == 'D' || p.Type == 'F'; }

// A one-letter word: ASCII files write them bare, binary ones as strings or as a 'C' code.
char Letter(const P& p) {
    int c = 0;
    if ((p.Type == 'S' || p.Type == 'R') && p.Text.size() == 1) c = static_cast<unsigned char>(p.Text[0]);
    else if (p.Type == 'C') c = int(p.Int);
    return c > 0 && c < 128 && std::isalpha(c) ? char(c) : 0;
}

// Constant, linear, cubic and tension-continuity-bias keys.
bool IsInterpolation(const P& p) {
    const char c = Letter(p);
    return c == 'C' || c == 'L' || c == 'U' || c == 'T';
}

bool StartsKey(const std::vector<P>& props, size_t i) {
    return i + 2 < props.size() && IsNumber(props[i]) && IsNumber(props[i + 1]) && IsInterpolation(props[i + 2]);
}

// A key list is time, value, interpolation letter, then that interpolation's own fields
// (slopes, weights, their mode letters), which differ by kind and writer: a key starts where a
// time and a value are followed by an interpolation letter. Keys beyond `count` are ignored;
// `kAllKeys` reads as many as the list holds.
constexpr size_t kAllKeys = SIZE_MAX;

bool Keys(const std::vector<P>& props, size_t count, std::vector<Key>* keys, std::string* error) {
    size_t i = 0;
    while (keys->size() < count && (count != kAllKeys || i < props.size())) {
        if (i + 2 >= props.size()) {
            *error = "an animation channel counts more keys than it holds";
            return false;
        }
        if (!StartsKey(props, i)) {
            *error = "an animation channel holds a damaged key";
            return false;
        }
        keys->push_back(Key{props[i].IntAt(), props[i + 1].RealAt(), Letter(props[i + 2]) == 'C'});
        for (i += 3; i < props.size() && !(keys->size() < count && StartsKey(props, i)); ++i)
            if (!IsNumber(props[i]) && Letter(props[i]) == 0) {
                *error = "an animation channel holds a damaged key";
                return false;
            }
    }
    return true;
}

// The child channel of that name, or null.
const cFbxNode* Channel(const cFbxNode& parent, const char* name) {
    for (const cFbxNode* c : parent.FindAll("Channel"))
        if (!c->Props.empty() && c->Props[0].Text == name) return c;
    return nullptr;
}

class Takes {
public:
    Takes(cFbx6100Links& links, cFbxNode& objects, std::string* error) : m_Links(links), m_Objects(objects), m_Error(error) {}

    bool Take(const cFbxNode& take) {
        const std::string name = take.Props.empty() ? std::string() : take.Props[0].Text;
        const int64_t stack = m_Links.NewId();
        cFbxNode s = Object("AnimationStack", stack, "AnimStack::" + name);
        cFbxNode props = cFbx6100Links::Named("Properties70");
        // The reader lets a local span override the reference one, as the 7.x stacks do.
        const std::pair<const char*, const char*> spans[] = {{"ReferenceTime", "Reference"}, {"LocalTime", "Local"}};
        for (const auto& [node, prefix] : spans)
            if (const cFbxNode* span = take.Find(node); span != nullptr && span->Props.size() >= 2) {
                props.Children.push_back(Time(std::string(prefix) + "Start", span->Props[0].IntAt()));
                props.Children.push_back(Time(std::string(prefix) + "Stop", span->Props[1].IntAt()));
            }
        s.Children.push_back(std::move(props));
        m_Objects.Children.push_back(std::move(s));
        m_Layer = m_Links.NewId();
        m_Objects.Children.push_back(Object("AnimationLayer", m_Layer, "AnimLayer::"));
        m_Links.Connect(m_Layer, stack);
        for (const cFbxNode* model : take.FindAll("Model"))
            if (!model->Props.empty() && !Model(*model)) return false;
        return true;
    }

private:
    static cFbxNode Object(const char* type, int64_t id, const std::string& name) {
        cFbxNode o = cFbx6100Links::Named(type);
        o.Props = {P::MakeInt('L', id), P::MakeText(name), P::MakeText("")};
        return o;
    }

    static cFbxNode Time(const std::string& name, int64_t value) {
        cFbxNode p = cFbx6100Links::Named("P");
        p.Props = {P::MakeText(name), P::MakeText("KTime"), P::MakeText("Time"), P::MakeText(""), P::MakeInt('L', value)};
        return p;
    }

    bool Model(const cFbxNode& model) {
        const std::string& name = model.Props[0].Text;
        if (!m_Links.Has(name)) return true;
        const int64_t id = m_Links.Id(name);
        if (const cFbxNode* transform = Channel(model, "Transform")) {
            const std::pair<const char*, const char*> parts[] = {
                {"T", "Lcl Translation"}, {"R", "Lcl Rotation"}, {"S", "Lcl Scaling"}};
            for (const auto& [part, property] : parts)
                if (const cFbxNode* c = Channel(*transform, part); c != nullptr && !Curves(*c, id, property, {"X", "Y", "Z"}))
                    return false;
        }
        const std::string attribute = name + cFbx6100Links::kAttributeSuffix;
        if (!m_Links.Has(attribute)) return true;
        for (const char* lens : {"Roll", "FieldOfView", "FieldOfViewX", "FieldOfViewY", "FocalLength"})
            if (const cFbxNode* c = Channel(model, lens); c != nullptr && !Curves(*c, m_Links.Id(attribute), lens, {nullptr}))
                return false;
        return true;
    }

    // A curve node on `owner`'s property with one curve per axis channel of `channel` (the
    // channel itself when the axis is null).
    bool Curves(const cFbxNode& channel, int64_t owner, const char* property, std::vector<const char*> axes) {
        const int64_t node = m_Links.NewId();
        m_Objects.Children.push_back(Object("AnimationCurveNode", node, std::string("AnimCurveNode::") + property));
        m_Links.Connect(node, m_Layer);
        m_Links.Connect(node, owner, property);
        for (const char* axis : axes) {
            const cFbxNode* c = axis == nullptr ? &channel : Channel(channel, axis);
            if (c == nullptr) continue;
            cFbxNode curve;
            if (!Curve(*c, &curve)) return false;
            if (curve.Props.empty()) continue;
            m_Links.Connect(curve.Props[0].Int, node, std::string("d|") + (axis ? axis : property));
            m_Objects.Children.push_back(std::move(curve));
        }
        return true;
    }

    // The channel's keys as a 7.x curve; `out` stays empty for a channel without keys, which
    // leaves the node's own value as an empty 7.x curve does.
    bool Curve(const cFbxNode& channel, cFbxNode* out) {
        const cFbxNode* key = channel.Find("Key");
        const cFbxNode* count = channel.Find("KeyCount");
        const std::vector<P> none;
        const std::vector<P>& props = key != nullptr ? key->Props : none;
        size_t n = kAllKeys;
        if (count != nullptr && !count->Props.empty()) {
            const int64_t declared = count->Props[0].IntAt();
            if (!IsNumber(count->Props[0]) || declared < 0 || uint64_t(declared) > props.size()) {
                *m_Error = "an animation channel counts more keys than it holds";
                return false;
            }
            n = size_t(declared);
        }
        std::vector<Key> keys;
        if (!Keys(props, n, &keys, m_Error)) return false;
        if (keys.empty()) return true;
        std::vector<int64_t> times, flags;
        std::vector<double> values;
        for (const Key& k : keys) {
            times.push_back(k.Time);
            values.push_back(k.Value);
            flags.push_back(k.Constant ? kConstantFlag : kLinearFlag);
        }
        *out = Object("AnimationCurve", m_Links.NewId(), "AnimCurve::");
        const std::pair<const char*, P> arrays[] = {
            {"KeyTime", P::MakeIntArray('l', times)},
            {"KeyValueFloat", P::MakeArray('f', values)},
            {"KeyAttrFlags", P::MakeIntArray('i', flags)},
            {"KeyAttrRefCount", P::MakeIntArray('i', std::vector<int64_t>(keys.size(), 1))},
        };
        for (const auto& [name, array] : arrays) {
            cFbxNode a = cFbx6100Links::Named(name);
            a.Props = {array};
            out->Children.push_back(std::move(a));
        }
        return true;
    }

    cFbx6100Links& m_Links;
    cFbxNode& m_Objects;
    std::string* m_Error;
    int64_t m_Layer = 0;
};

} // namespace

bool FbxTakesFrom6100(const cFbxNode& takes, cFbx6100Links& links, cFbxNode& objects, std::string* error) {
    Takes t(links, objects, error);
    for (const cFbxNode* take : takes.FindAll("Take"))
        if (!t.Take(*take)) return false;
    return true;
}

} // namespace comms
