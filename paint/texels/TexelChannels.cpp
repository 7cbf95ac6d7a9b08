// Channel access of a texel's layer value: opacity in colour byte 3, its own specular byte and a
// scalar depth.
#include "paint/texels/TexelChannels.h"

#include "paint/mesh/ChannelMath.h"
#include "paint/mesh/PolyMesh.h"

namespace {

using channelmath::Byte;

// Adapter that SetChannel builds around one layer value and hands to channelmath::SetChannelOn,
// which reads and writes the texel through these accessors. It holds bare pointers and keeps no
// copy, so a setter changes the layer value at once.
struct TexelAccess {
    LayersSumm* sum;
    OneLayerPoint2D* lp;
    comms::cVec2 Get(int channel) const { return GetChannel(sum, lp, channel); }
    float Freeze() const { return float(sum->Freeze) / 65535.0f; }
    unsigned Colour() const { return lp->Color; }
    void SetColour(unsigned c) { lp->Color = c; }
    float Opacity() const { return Byte(lp->Color, 3) / 255.0f; }
    // The cast truncates: 0.5 gives 127.5, stored as 127, and reads back as about 0.498. `o` has
    // to lie in 0..1, as a float outside the byte's range has no defined conversion.
    void SetOpacity(float o) { lp->Color = channelmath::WithByte(lp->Color, 3, (unsigned char)(255.0f * o)); }
    unsigned char Specular() const { return lp->Specular; }
    void SetSpecular(unsigned char s) { lp->Specular = s; }
    bool Depth(float D, float f, bool write) {
        // `f` is the share of the old depth that stays, and D comes in units PMS.Scale times
        // larger than the stored ones. With D 4, Scale 2, f 0.25 and old depth 1 the result is
        // 0.75 * 2 + 0.25 = 1.75.
        const float depth = (1.0f - f) * D / PMS.Scale + f * lp->Depth;
        if (depth == lp->Depth) return false;
        if (write) lp->Depth = depth;
        return true;
    }
};

} // namespace

comms::cVec2 GetChannel(LayersSumm*, OneLayerPoint2D* lp, int channel) {
    const unsigned c = lp->Color;
    const float a = Byte(c, 3) / 255.0f;
    switch (channel) {
    case 0:
        return comms::cVec2(Byte(c, 2) / 255.0f, a);
    case 1:
        return comms::cVec2(Byte(c, 1) / 255.0f, a);
    case 2:
        return comms::cVec2(Byte(c, 0) / 255.0f, a);
    case 3: {
        const double l = 0.3 * (Byte(c, 2) / 255.0) + 0.59 * (Byte(c, 1) / 255.0) + 0.11 * (Byte(c, 0) / 255.0);
        return comms::cVec2(float(l), a);
    }
    case 4:
        // For opacity, specular and depth the channel is itself the value, so the weight is 1 and
        // not the texel's opacity.
        return comms::cVec2(a, 1.0f);
    case 5:
        return comms::cVec2(float(lp->Specular) / 255.0f, 1.0f);
    case 6:
        // Multiplying by the scale mirrors the division in TexelAccess::Depth, so a depth read
        // here can be passed back as a value to set.
        return comms::cVec2(lp->Depth * PMS.Scale, 1.0f);
    default:
        return comms::cVec2(0.0f, a);
    }
}

bool SetChannel(LayersSumm* sum, OneLayerPoint2D* lp, int channel, int method, comms::cVec2 value, float factor,
                bool write) {
    TexelAccess access{sum, lp};
    return channelmath::SetChannelOn(access, channel, method, value, factor, write);
}
