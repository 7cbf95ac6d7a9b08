/*
 * Hands out one number per object name and gathers the links between numbered objects as "C"
 * nodes.
 */
#include "framework/scene/fbx/FbxLinks6100.h"

#include <utility>

namespace comms {

bool IsFbx6100SceneRoot(const std::string& name) {
    return name == "Model::Scene" || name == std::string("Scene\0\1Model", 12);
}

// Asking for an unknown name registers it, so callers that must not invent objects ask Has first.
int64_t cFbx6100Links::Id(const std::string& name) {
    if (IsFbx6100SceneRoot(name)) return 0;
    const auto found = m_Ids.find(name);
    if (found != m_Ids.end()) return found->second;
    const int64_t id = NewId();
    m_Ids.emplace(name, id);
    return id;
}

// Without a property the record is "OO", child, parent; with one it is "OP" and the property comes
// fourth.
void cFbx6100Links::Connect(int64_t child, int64_t parent, const std::string& property) {
    cFbxNode c;
    c.Name = "C";
    c.Props = {cFbxProperty::MakeText(property.empty() ? "OO" : "OP"), cFbxProperty::MakeInt('L', child),
               cFbxProperty::MakeInt('L', parent)};
    if (!property.empty()) c.Props.push_back(cFbxProperty::MakeText(property));
    Connections.Children.push_back(std::move(c));
}

cFbxNode cFbx6100Links::Named(const char* name) {
    cFbxNode n;
    n.Name = name;
    return n;
}

} // namespace comms
