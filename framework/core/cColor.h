/// `comms::cColor`, the framework's colour: red, green, blue and alpha from 0 to 1 in single
/// precision, its colour-code text forms and the named colour constants used all over the program.
#pragma once

namespace comms {

class cStr;

class cColor {
public:
    cColor() = default;
    constexpr cColor(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha) {}

    /// The colour of the code "#RRGGBBAA" at the start of the text (hex digits of either case;
    /// any other character counts as 0). A text that is null, of eight characters or fewer, or
    /// that does not begin with "#" gives all components 0.
    static cColor FromString(const char* text);
    /// The colour code "#rrggbbaa", components clamped to bytes.
    cStr ToString() const;
    /// The colour code of four byte values; only the low 8 bits of each count.
    static cStr ToString(int red, int green, int blue, int alpha);
    /// The colour code of the grey `value`.
    static cStr ToString(int value, int alpha);
    /// The web form "#rrggbb".
    cStr ToWebColor() const;

    /// Zero is all 0; Transparent is white with alpha 0; the others are opaque. Green is full
    /// green (as Lime); MidGreen is the darker 0, 128, 0.
    static const cColor Zero, Transparent, AliceBlue, AntiqueWhite, Aqua, Aquamarine, Azure,
        Beige, Bisque, Black, BlanchedAlmond, Blue, BlueViolet, Brown, BurlyWood, CadetBlue,
        Chartreuse, Chocolate, Coral, CornflowerBlue, Cornsilk, Crimson, Cyan, DarkBlue,
        DarkCyan, DarkGoldenrod, DarkGray, DarkGreen, DarkKhaki, DarkMagenta, DarkOliveGreen,
        DarkOrange, DarkOrchid, DarkRed, DarkSalmon, DarkSeaGreen, DarkSlateBlue, DarkSlateGray,
        DarkTurquoise, DarkViolet, DeepPink, DeepSkyBlue, DimGray, DodgerBlue, Firebrick,
        FloralWhite, ForestGreen, Fuchsia, Gainsboro, GhostWhite, Gold, Goldenrod, Gray, Green,
        MidGreen, GreenYellow, Honeydew, HotPink, IndianRed, Indigo, Ivory, Khaki, Lavender,
        LavenderBlush, LawnGreen, LemonChiffon, LightBlue, LightCoral, LightCyan,
        LightGoldenrodYellow, LightGray, LightGreen, LightPink, LightSalmon, LightSeaGreen,
        LightSkyBlue, LightSlateGray, LightSteelBlue, LightYellow, Lime, LimeGreen, Linen,
        Magenta, Maroon, MediumAquamarine, MediumBlue, MediumOrchid, MediumPurple,
        MediumSeaGreen, MediumSlateBlue, MediumSpringGreen, MediumTurquoise, MediumVioletRed,
        MidnightBlue, MintCream, MistyRose, Moccasin, NavajoWhite, Navy, OldLace, Olive,
        OliveDrab, Orange, OrangeRed, Orchid, PaleGoldenrod, PaleGreen, PaleTurquoise,
        PaleVioletRed, PapayaWhip, PeachPuff, Peru, Pink, Plum, PowderBlue, Purple, Red,
        RosyBrown, RoyalBlue, SaddleBrown, Salmon, SandyBrown, SeaGreen, SeaShell, Sienna,
        Silver, SkyBlue, SlateBlue, SlateGray, Snow, SpringGreen, SteelBlue, Tan, Teal, Thistle,
        Tomato, Turquoise, Violet, Wheat, White, WhiteSmoke, Yellow, YellowGreen;

    // Values outside 0..1 can be stored; they are clamped only when turned into bytes.
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

} // namespace comms
