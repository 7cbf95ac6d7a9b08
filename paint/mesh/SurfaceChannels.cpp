// Channel access of a surface point's layer value: reading a channel as (value, weight) and
// combining a value into it by method, respecting the point's freeze amount.
#include "paint/mesh/ChannelMath.h"
#include "paint/mesh/PolyMesh.h"

namespace {

using channelmath::Byte;

// A surface point's layer value: opacity as a float, specular in colour byte 3, depth along
// the point's base normal.
struct PointAccess {
    SurfPoint3D* sp;
    OneLayerPoint* lp;
    comms::cVec2 Get(int channel) const { return GetChannel(sp, lp, channel); }
    float Freeze() const { return sp->Freeze; }
    unsigned Colour() const { return lp->Color; }
    void SetColour(unsigned c) { lp->Color = c; }
    float Opacity() const { return lp->Opacity; }
    void SetOpacity(float o) { lp->Opacity = o; }
    unsigned char Specular() const { return (unsigned char)(lp->Color >> 24); }
    void SetSpecular(unsigned char s) { lp->Color = channelmath::WithByte(lp->Color, 3, s); }
    bool Depth(float D, float f, bool write) {
        const comms::cVec3 disp = lp->Disp * f + sp->BaseN * ((1.0f - f) * (D / PMS.Scale));
        if (disp.x == lp->Disp.x && disp.y == lp->Disp.y && disp.z == lp->Disp.z) return false;
        if (write) lp->Disp = disp;
        return true;
    }
};

} // namespace

comms::cVec2 GetChannel(SurfPoint3D* sp, OneLayerPoint* lp, int channel) {
    const unsigned c = lp->Color;
    switch (channel) {
    case 0:
        return comms::cVec2(Byte(c, 2) / 255.0f, lp->Opacity);
    case 1:
        return comms::cVec2(Byte(c, 1) / 255.0f, lp->Opacity);
    case 2:
        return comms::cVec2(Byte(c, 0) / 255.0f, lp->Opacity);
    case 3: {
        const double l = 0.3 * (Byte(c, 2) / 255.0) + 0.59 * (Byte(c, 1) / 255.0) + 0.11 * (Byte(c, 0) / 255.0);
        return comms::cVec2(float(l), lp->Opacity);
    }
    case 4:
        return comms::cVec2(lp->Opacity, 1.0f);
    case 5:
        return comms::cVec2(Byte(c, 3) / 255.0f, 1.0f);
    case 6:
        return comms::cVec2(comms::cVec3::Dot(sp->BaseN, lp->Disp) * PMS.Scale, 1.0f);
    default:
        return comms::cVec2(0.0f, lp->Opacity);
    }
}

bool SetChannel(SurfPoint3D* sp, OneLayerPoint* lp, int channel, int method, comms::cVec2 value, float factor,
                bool write) {
    PointAccess access{sp, lp};
    return channelmath::SetChannelOn(access, channel, method, value, factor, write);
}
