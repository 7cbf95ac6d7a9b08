// A small ASCII FBX 7.4 file made by hand for tests: models in a tree, node attributes, takes
// with curves, bind poses and skin clusters, written out as text.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace fbxtest {

constexpr int64_t kSecond = 46186158000LL;
constexpr int64_t kFrame30 = kSecond / 30;

class AsciiScene {
public:
    /// The file's time mode (6: 30 frames per second, 10: 25, 14: custom at `customRate`).
    explicit AsciiScene(int timeMode = 6, double customRate = 30) : m_TimeMode(timeMode), m_CustomRate(customRate) {}

    /// A model under `parent` (0: the scene root) with "P" lines in `props` (see `P`).
    int64_t Model(const std::string& name, const std::string& type, int64_t parent, const std::string& props = "") {
        const int64_t id = m_Next++;
        m_Objects << "\tModel: " << id << ", \"Model::" << name << "\", \"" << type << "\" {\n\t\tProperties70:  {\n"
                  << props << "\t\t}\n\t}\n";
        Connect("OO", id, parent);
        return id;
    }
    /// A node attribute of the class on the model.
    int64_t Attribute(int64_t model, const std::string& type, const std::string& props = "") {
        const int64_t id = m_Next++;
        m_Objects << "\tNodeAttribute: " << id << ", \"NodeAttribute::\", \"" << type << "\" {\n\t\tProperties70:  {\n"
                  << props << "\t\t}\n\t}\n";
        Connect("OO", id, model);
        return id;
    }
    /// A take spanning start .. stop (file time units); later curves belong to it.
    void Take(const std::string& name, int64_t start, int64_t stop) {
        const int64_t stack = m_Next++;
        m_Objects << "\tAnimationStack: " << stack << ", \"AnimStack::" << name << "\", \"\" {\n\t\tProperties70:  {\n"
                  << Time("LocalStart", start) << Time("LocalStop", stop) << "\t\t}\n\t}\n";
        m_Layer = m_Next++;
        m_Objects << "\tAnimationLayer: " << m_Layer << ", \"AnimLayer::Base\", \"\" {\n\t}\n";
        Connect("OO", m_Layer, stack);
    }
    /// Curves of one property of `owner` (a model or an attribute) in the last take: one per
    /// channel ("d|X", ...), each with the keys (time, value).
    void Curves(int64_t owner, const std::string& property, const std::vector<std::string>& channels,
                const std::vector<std::vector<std::pair<int64_t, double>>>& keys) {
        const int64_t node = m_Next++;
        m_Objects << "\tAnimationCurveNode: " << node << ", \"AnimCurveNode::T\", \"\" {\n\t}\n";
        Connect("OO", node, m_Layer);
        Connect("OP", node, owner, property);
        for (size_t c = 0; c < channels.size(); ++c) {
            const int64_t curve = m_Next++;
            std::vector<double> times, values;
            for (const auto& [t, v] : keys[c]) {
                times.push_back(double(t));
                values.push_back(v);
            }
            m_Objects << "\tAnimationCurve: " << curve << ", \"AnimCurve::\", \"\" {\n" << Array("KeyTime", times)
                      << Array("KeyValueFloat", values) << "\t}\n";
            Connect("OP", curve, node, channels[c]);
        }
    }
    /// The animation layer of the last take.
    int64_t Layer() const { return m_Layer; }
    /// Any object text, placed as it stands among the objects.
    void Raw(const std::string& text) { m_Objects << text; }
    int64_t NewId() { return m_Next++; }
    void Connect(const std::string& kind, int64_t child, int64_t parent, const std::string& property = "") {
        m_Connections << "\tC: \"" << kind << "\"," << child << "," << parent;
        if (!property.empty()) m_Connections << ", \"" << property << "\"";
        m_Connections << "\n";
    }

    std::string Text() const {
        std::ostringstream s;
        s << "; FBX 7.4.0 project file\nFBXHeaderExtension:  {\n\tFBXVersion: 7400\n}\nGlobalSettings:  {\n"
          << "\tProperties70:  {\n" << P("TimeMode", "enum", {double(m_TimeMode)})
          << P("CustomFrameRate", "double", {m_CustomRate}) << "\t}\n}\nObjects:  {\n"
          << m_Objects.str() << "}\nConnections:  {\n" << m_Connections.str() << "}\n";
        return s.str();
    }

    /// One "P" line of a Properties70 block.
    static std::string P(const std::string& name, const std::string& type, const std::vector<double>& values) {
        std::ostringstream s;
        s.precision(17);
        s << "\t\t\tP: \"" << name << "\", \"" << type << "\", \"\", \"A\"";
        for (double v : values) s << "," << v;
        s << "\n";
        return s.str();
    }
    /// A "P" line of a time, written as the exact integer.
    static std::string Time(const std::string& name, int64_t value) {
        return "\t\t\tP: \"" + name + "\", \"KTime\", \"Time\", \"\"," + std::to_string(value) + "\n";
    }
    static std::string Array(const std::string& name, const std::vector<double>& values) {
        std::ostringstream s;
        s.precision(17);
        s << "\t\t" << name << ": *" << values.size() << " {\n\t\t\ta: ";
        for (size_t i = 0; i < values.size(); ++i) s << (i ? "," : "") << values[i];
        s << "\n\t\t}\n";
        return s.str();
    }

private:
    int m_TimeMode;
    double m_CustomRate;
    int64_t m_Next = 1000;
    int64_t m_Layer = 0;
    std::ostringstream m_Objects, m_Connections;
};

} // namespace fbxtest
