/// The node tree of an FBX file as its readers give it and its writer takes it: named nodes,
/// each with typed properties (scalars, strings and packed arrays) and child nodes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace comms {

/// One property of a node. `Type` is the file's own type code: 'C' bool, 'Y' int16, 'I' int32,
/// 'L' int64, 'F' float, 'D' double, 'S' string, 'R' raw bytes; arrays 'b' bool, 'i' int32,
/// 'l' int64, 'f' float, 'd' double.
struct cFbxProperty {
    char Type = 'I';
    int64_t Int = 0;           // 'C', 'Y', 'I', 'L'
    double Real = 0;           // 'F', 'D'
    std::string Text;          // 'S', 'R'
    std::vector<uint8_t> Data; // arrays: the elements packed little-endian, as in the file

    bool IsArray() const;
    /// Bytes of one array element (0 for a scalar type).
    static size_t ElementSize(char type);
    /// Elements of an array, 1 for a scalar.
    size_t Count() const;
    /// Element i of an array, or the scalar, as a double / an integer (reals truncated); 0 for
    /// strings and for i out of range; reals beyond the integer range are clamped to it.
    double RealAt(size_t i = 0) const;
    int64_t IntAt(size_t i = 0) const;

    static cFbxProperty MakeInt(char type, int64_t value);
    static cFbxProperty MakeReal(char type, double value);
    static cFbxProperty MakeText(const std::string& text, char type = 'S');
    /// An array of type 'f' or 'd' from the values.
    static cFbxProperty MakeArray(char type, const std::vector<double>& values);
    /// An array of type 'b', 'i' or 'l' from the values.
    static cFbxProperty MakeIntArray(char type, const std::vector<int64_t>& values);
};

struct cFbxNode {
    std::string Name;
    std::vector<cFbxProperty> Props;
    std::vector<cFbxNode> Children;

    /// The first child of that name, or null.
    const cFbxNode* Find(const char* name) const;
    /// All children of that name, in order.
    std::vector<const cFbxNode*> FindAll(const char* name) const;
    /// The name of an object node (its second property) without its class: binary files store
    /// "name\0\1Class", ASCII ones "Class::name"; empty without that property.
    std::string ObjectName() const;
};

/// A whole file: its version (7400 for "7.4.0"; 7500 and up use 64-bit records in binary) and
/// its top-level nodes as the children of `Root`.
struct cFbxTree {
    int Version = 7400;
    bool Binary = true;
    cFbxNode Root;
};

} // namespace comms
