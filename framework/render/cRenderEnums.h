/// The enumerations that cross the render device interface: topologies, shadow-volume methods,
/// depth functions, blend factors and modes, cull modes, texture filters and address modes.
/// Values are the stored numbers.
#pragma once

namespace comms {

struct cTopology {
    enum Enum { PointList = 0, LineList, LineStrip, TriangleList, TriangleStrip, TriangleFan };
};

struct cShadowVolumeType {
    enum Enum { Method0 = 0, Method1 = 1 };
};

struct cDepthFunc {
    enum Enum { Never = 0, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
};

struct cBlendFactor {
    enum Enum {
        Zero = 0, One, SrcColor, InvSrcColor, SrcAlpha, InvSrcAlpha, DstAlpha, InvDstAlpha,
        DstColor, InvDstColor, SrcAlphaSat
    };
};

struct cBlendMode {
    enum Enum { Add = 0, Subtract, RevSubtract, Min, Max };
};

struct cCullMode {
    enum Enum { None = 0, Back, Front };
};

struct cFilter {
    enum Enum { Nearest = 0, Linear, Bilinear, Trilinear, BilinearAniso, TrilinearAniso };
    /// The display name of a value of the enumeration ("Nearest" ... "Trilinear Aniso").
    static const char* ToString(Enum value);
};

struct cAddressMode {
    enum Enum { Wrap = 0, Clamp };
    /// "Wrap" or "Clamp".
    static const char* ToString(Enum value);
};

} // namespace comms
