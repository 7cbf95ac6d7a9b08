/// Ids and connections of a version-6100 tree being rewritten in the numbered layout: objects
/// that were named get numbers, and links between them are collected as "C" records.
#pragma once

#include "framework/scene/fbx/cFbxNode.h"

#include <cstdint>
#include <map>
#include <string>

namespace comms {

class cFbx6100Links {
public:
    /// What is appended to a camera or null model's name to name the attribute made for it.
    static constexpr const char* kAttributeSuffix = "\x01NodeAttribute";

    /// The number of a named object, given on first use; 0 for the scene root.
    int64_t Id(const std::string& name);
    /// True when the name has a number already.
    bool Has(const std::string& name) const { return m_Ids.count(name) != 0; }
    /// A number for an object that has no name.
    int64_t NewId() { return m_Next++; }
    /// Links child to parent, object to object or, with `property`, object to that property.
    void Connect(int64_t child, int64_t parent, const std::string& property = std::string());

    /// The "Connections" node made so far.
    cFbxNode Connections = Named("Connections");

    static cFbxNode Named(const char* name);

private:
    std::map<std::string, int64_t> m_Ids;
    int64_t m_Next = 1;
};

/// True for the name the scene root has in these files.
bool IsFbx6100SceneRoot(const std::string& name);

} // namespace comms
