/// The element types of the plain pixel formats (values 1 to 16) for the per-pixel operations
/// of `comms::cImage`: 8-bit, 16-bit, half float and float channels.
#pragma once

#include "framework/core/cMath.h"
#include "framework/render/cFormat.h"

#include <cstring>

namespace comms {

enum class ElementKind { U8, U16, Half, F32 };

/// Kind of the channels of a format from R8 to Rgba32f.
inline ElementKind ElementKindOf(cFormat::Enum format) {
    return format <= cFormat::Rgba8 ? ElementKind::U8
           : format <= cFormat::Rgba16 ? ElementKind::U16
           : format <= cFormat::Rgba16f ? ElementKind::Half
                                        : ElementKind::F32;
}

inline int ElementBytes(ElementKind kind) {
    return kind == ElementKind::U8 ? 1 : kind == ElementKind::F32 ? 4 : 2;
}

/// One element as float: integers scaled to 0..1, halves converted.
inline float ReadElement(const unsigned char* p, ElementKind kind) {
    switch (kind) {
    case ElementKind::U8: return p[0] * 0.003921569f;
    case ElementKind::U16: {
        unsigned short v;
        std::memcpy(&v, p, 2);
        return v * 0.0000152590219f;
    }
    case ElementKind::Half: {
        unsigned short v;
        std::memcpy(&v, p, 2);
        return cMath::Half2Float(v);
    }
    default: {
        float v;
        std::memcpy(&v, p, 4);
        return v;
    }
    }
}

/// Stores a float as an element: integers clamped and rounded, halves converted.
inline void WriteElement(unsigned char* p, ElementKind kind, float v) {
    switch (kind) {
    case ElementKind::U8: p[0] = static_cast<unsigned char>(v < 0 ? 0 : v > 1 ? 255 : static_cast<int>(v * 255 + 0.5f)); break;
    case ElementKind::U16: {
        const unsigned short s =
            static_cast<unsigned short>(v < 0 ? 0 : v > 1 ? 65535 : static_cast<int>(v * 65535 + 0.5f));
        std::memcpy(p, &s, 2);
        break;
    }
    case ElementKind::Half: {
        const unsigned short s = cMath::Float2Half(v);
        std::memcpy(p, &s, 2);
        break;
    }
    default: std::memcpy(p, &v, 4); break;
    }
}

} // namespace comms
