/// The application options that the texel store reads. The options class derives from
/// `AppOptionsTexelState`.
#pragma once

struct AppOptionsTexelState {
    /// Enumeration "TBNNORM": 0 "NormalizeBbyT" (the tangent is made orthogonal first),
    /// 1 "NormalizeTbyB" (the binormal first), 2 "DontNormalize".
    static inline int TBN_Normalisation = 0;
};
