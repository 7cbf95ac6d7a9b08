/// Floats and vec3 values of undo records, written as little-endian 32-bit IEEE words so that
/// every build writes the same bytes.
#pragma once

#include "ClassEngine/reflection/BinStream.h"
#include "framework/core/cVec3.h"

#include <cstring>

inline void WriteUndoFloat(BinStream& s, float value) {
    unsigned bits;
    std::memcpy(&bits, &value, 4);
    s.WriteDWORD(bits);
}

inline float ReadUndoFloat(BinStream& s) {
    const unsigned bits = s.ReadDWORD();
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

inline void WriteUndoVec3(BinStream& s, const comms::cVec3& v) {
    WriteUndoFloat(s, v.x);
    WriteUndoFloat(s, v.y);
    WriteUndoFloat(s, v.z);
}

inline comms::cVec3 ReadUndoVec3(BinStream& s) {
    comms::cVec3 v;
    v.x = ReadUndoFloat(s);
    v.y = ReadUndoFloat(s);
    v.z = ReadUndoFloat(s);
    return v;
}
