/*
 * Lets callers read and build FBX properties without knowing how each value is stored. A property
 * keeps its value in Int, Real, Text or Data according to its type code, and every accessor
 * switches on that code. RealAt and IntAt hand over to each other for the codes they don't handle,
 * and because their own codes are disjoint the exchange ends after one hop. Node lookups search
 * direct children and return pointers into the tree.
 */
#include "framework/scene/fbx/cFbxNode.h"

#include <cstdint>
#include <cstring>

namespace comms {

namespace {

// Copies the bytes out, since the byte buffer promises no alignment for T. There is no range check
// here: callers compare i with Count() first.
template <class T>
T Element(const std::vector<uint8_t>& data, size_t i) {
    T v;
    std::memcpy(&v, data.data() + i * sizeof(T), sizeof(T));
    return v;
}

template <class T>
void Append(std::vector<uint8_t>& data, T v) {
    const size_t at = data.size();
    data.resize(at + sizeof(T));
    std::memcpy(data.data() + at, &v, sizeof(T));
}

} // namespace

bool cFbxProperty::IsArray() const { return ElementSize(Type) != 0; }

size_t cFbxProperty::ElementSize(char type) {
    switch (type) {
    case 'b': return 1;
    case 'i':
    case 'f': return 4;
    case 'l':
    case 'd': return 8;
    default: return 0;
    }
}

// Integer division drops an incomplete last element, so 10 bytes of 'i' count as 2 and an index
// below Count() stays inside Data.
size_t cFbxProperty::Count() const { return IsArray() ? Data.size() / ElementSize(Type) : 1; }

double cFbxProperty::RealAt(size_t i) const {
    switch (Type) {
    case 'F':
    case 'D': return i == 0 ? Real : 0;
    case 'f': return i < Count() ? Element<float>(Data, i) : 0;
    case 'd': return i < Count() ? Element<double>(Data, i) : 0;
    default: return static_cast<double>(IntAt(i));
    }
}

int64_t cFbxProperty::IntAt(size_t i) const {
    switch (Type) {
    case 'C':
    case 'Y':
    case 'I':
    case 'L': return i == 0 ? Int : 0;
    case 'b': return i < Count() ? Data[i] : 0;
    case 'i': return i < Count() ? Element<int32_t>(Data, i) : 0;
    case 'l': return i < Count() ? Element<int64_t>(Data, i) : 0;
    case 'F':
    case 'D':
    case 'f':
    case 'd': {
        // A real out of the integer range (or not a number) has no integer; casting it would be
        // undefined.
        const double v = RealAt(i);
        if (!(v == v)) return 0;
        // The bound is 2^63, one above INT64_MAX and exact as a double, so the test must be >=:
        // 2^63 itself would not fit.
        if (v >= 9.2233720368547758e18) return INT64_MAX;
        if (v <= -9.2233720368547758e18) return INT64_MIN;
        return static_cast<int64_t>(v);
    }
    default: return 0;
    }
}

cFbxProperty cFbxProperty::MakeInt(char type, int64_t value) {
    cFbxProperty p;
    p.Type = type;
    p.Int = value;
    return p;
}

cFbxProperty cFbxProperty::MakeReal(char type, double value) {
    cFbxProperty p;
    p.Type = type;
    p.Real = value;
    return p;
}

cFbxProperty cFbxProperty::MakeText(const std::string& text, char type) {
    cFbxProperty p;
    p.Type = type;
    p.Text = text;
    return p;
}

// Any code but 'f' is packed as 8-byte doubles, so 'd' is the one other code for which Count()
// agrees with the bytes written.
cFbxProperty cFbxProperty::MakeArray(char type, const std::vector<double>& values) {
    cFbxProperty p;
    p.Type = type;
    p.Data.reserve(values.size() * ElementSize(type));
    for (double v : values) {
        if (type == 'f') Append(p.Data, static_cast<float>(v));
        else Append(p.Data, v);
    }
    return p;
}

cFbxProperty cFbxProperty::MakeIntArray(char type, const std::vector<int64_t>& values) {
    cFbxProperty p;
    p.Type = type;
    p.Data.reserve(values.size() * ElementSize(type));
    for (int64_t v : values) {
        if (type == 'b') p.Data.push_back(v != 0 ? 1 : 0);
        else if (type == 'i') Append(p.Data, static_cast<int32_t>(v));
        else Append(p.Data, v);
    }
    return p;
}

// The pointer is into Children and dangles once that vector grows or is destroyed.
const cFbxNode* cFbxNode::Find(const char* name) const {
    for (const cFbxNode& c : Children)
        if (c.Name == name) return &c;
    return nullptr;
}

std::vector<const cFbxNode*> cFbxNode::FindAll(const char* name) const {
    std::vector<const cFbxNode*> out;
    for (const cFbxNode& c : Children)
        if (c.Name == name) out.push_back(&c);
    return out;
}

std::string cFbxNode::ObjectName() const {
    if (Props.size() < 2) return std::string();
    const std::string& s = Props[1].Text;
    const size_t zero = s.find('\0');
    // The null byte is looked for first, so "a::b\0\1Model" gives "a::b", while "Model::Cube"
    // gives "Cube". Text with neither mark is returned whole.
    if (zero != std::string::npos) return s.substr(0, zero);
    const size_t colons = s.find("::");
    return colons == std::string::npos ? s : s.substr(colons + 2);
}

} // namespace comms
