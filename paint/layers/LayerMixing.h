/// The steps that every layer combination shares: the colour adjustment of a layer, the link
/// factor of a masked layer, the clamp before packing and the Dissolve draws.
#pragma once

#include "framework/core/cVec4.h"
#include "paint/layers/BlendModes.h"
#include "paint/mesh/LayerInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace layermix {

/// Most layers a texel block or a face combines; further ones are ignored.
constexpr int kMaxLayers = 1024;

/// Red, green and blue stretched around 128 by `Contrast` and shifted by `Brightness`.
inline void AdjustColour(comms::cVec4& c, const OneLayerInfo& l) {
    for (int i = 0; i < 3; ++i) c[i] = (c[i] - 128) * (l.Contrast + 1) + 128 + l.Brightness;
}

inline bool HasColourAdjustment(const OneLayerInfo& l) { return l.Contrast != 0 || l.Brightness != 0; }
inline bool HasSpecAdjustment(const OneLayerInfo& l) { return l.SpecContrast != 0 || l.SpecBrightness != 0; }

/// The specular q of a texel of opacity `alpha` after the layer's specular adjustment.
inline float AdjustSpec(float q, float alpha, const OneLayerInfo& l) {
    return (l.SpecContrast + 1) * q + alpha * l.SpecBrightness;
}

/// The link factor from the linked layer's opacity at the texel (`linked` false: the linked
/// layer is missing or hidden there).
inline float LinkFactor(const OneLayerInfo& l, bool linked, float linkedOpacity) {
    if (l.LinkedLayer == -1) return 1;
    if (!linked) return l.InverseLinkage ? 1.0f : 0.0f;
    return l.InverseLinkage ? 1 - linkedOpacity : linkedOpacity;
}

/// Every component into 0..255; a NaN becomes 0.
inline void Clamp4(comms::cVec4& c) {
    for (int i = 0; i < 4; ++i) c[i] = c[i] > 0 ? std::min(c[i], 255.0f) : 0.0f;
}

/// The uniform draws of Dissolve. Each block or face takes a generator of its own, seeded from
/// its identity, so the texels come out the same whichever thread combines them and in
/// whatever order.
class DissolveRandom {
public:
    explicit DissolveRandom(std::uint64_t key) : s_(Mix(key ^ 0x9E3779B97F4A7C15ull)) {}
    /// [0, 1).
    float Next01() {
        s_ = Mix(s_ + 0x9E3779B97F4A7C15ull);
        return float(s_ >> 40) * (1.0f / 16777216.0f);
    }
    /// The identity of a block: a hash of its first layer's values (blocks hold no coordinates).
    static std::uint64_t KeyOf(const void* data, std::size_t bytes) {
        std::uint64_t h = 1469598103934665603ull;
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
        return h;
    }

private:
    static std::uint64_t Mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t s_;
};

/// The Dissolve test of the combinations: whether the layer shows at a texel where its weight
/// is `weight` (0..1).
inline bool DissolveShows(DissolveRandom& rnd, float weight) {
    const int r = int(std::floor(rnd.Next01() * 32768 + 0.5f));
    return !(float(r) > weight * 32768);
}

/// The weights of one layer's colour c over the accumulated colour `acc` (I for the layer, J
/// for what lies below), c blended by the layer's mode first: `alpha` is the layer's opacity at
/// the texel, `scale` what multiplies it (link factor, colour transparency). Dissolve shows the
/// layer whole or not at all.
inline void Weigh(comms::cVec4& c, const comms::cVec4& acc, int colorOp, float alpha, float scale, DissolveRandom& rnd,
                  float& I, float& J) {
    if (const BlendOp f = BlendOpOf(colorOp)) {
        f(c, acc, alpha);
        I = scale * alpha;
        J = 1 - I;
    } else if (colorOp == kDissolveOp) {
        if (!DissolveShows(rnd, alpha * scale)) c = acc;
        I = 1;
        J = 0;
    } else {
        I = alpha * scale;
        J = 1 - I;
    }
}

/// The first layer starts the accumulated red, green and blue; the fourth component is a sum
/// that starts at 0 (starting it too would count the first layer's specular twice).
inline void StartWith(const comms::cVec4& c, comms::cVec4& acc, bool& first) {
    if (!first) return;
    acc = comms::cVec4(c.x, c.y, c.z, acc.w);
    first = false;
}

/// Lays the clamped layer colour c over `acc` by the weights and updates the combined
/// opacity; the fourth component is the caller's.
inline void LayOver(comms::cVec4& c, comms::cVec4& acc, bool& first, float I, float J, float& opacity) {
    Clamp4(c);
    StartWith(c, acc, first);
    for (int i = 0; i < 3; ++i) acc[i] = acc[i] * J + c[i] * I;
    opacity = I + J * opacity;
}

} // namespace layermix
