/*
 * Turns colours into "#" hex codes and back, and defines the named colour constants. Bytes become
 * components through one scale factor, in `FromBytes` for the constants and in `FromString` for
 * parsed text. In the other direction the components pass through `ToByte`, which clamps and
 * rounds, and `HexCode` writes the resulting bytes as digits. The integer forms of `ToString` skip
 * `ToByte` and mask their arguments instead. Apart from the constants there is no shared state.
 */
#include "framework/core/cColor.h"

#include "framework/core/cStr.h"

namespace comms {

namespace {
// 1/255 in single precision, so byte 0 becomes 0 and byte 255 becomes 1. The same factor serves
// the constants and the parser, so a parsed code compares equal to the constant made from the same
// bytes.
constexpr float kByteToUnit = 0.003921569f;

// Takes the colour as 0xRRGGBB, with alpha as a separate byte that is opaque by default. Alpha is
// not masked, so it has to be within 0..255 to give a component within 0..1. Being constexpr, it
// lets the constants below be computed at compile time.
constexpr cColor FromBytes(int rgb, int alpha = 255) {
    // For 0xFF8C00 the shifts and masks give 255, 140 and 0, hence components of 1, about 0.549
    // and 0.
    return cColor(((rgb >> 16) & 0xFF) * kByteToUnit, ((rgb >> 8) & 0xFF) * kByteToUnit,
                  (rgb & 0xFF) * kByteToUnit, alpha * kByteToUnit);
}

// Clamps before converting, because casting a float that does not fit in an int is undefined. A
// NaN fails both comparisons and so gives 0.
int ToByte(float c) {
    if (c >= 1.0f) return 255;
    // Adding 0.5 makes the cast round to nearest instead of down: 0.5 gives 127.5 + 0.5 = 128. It
    // also absorbs the small error of the byte scale, so a byte turned into a component comes back
    // as the same byte.
    if (c > 0.0f) return static_cast<int>(c * 255.0f + 0.5f);
    return 0;
}

// The value of one hex digit, 0 to 15: '7' gives 7, and both 'c' and 'C' give 12.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // An invalid character is not reported; it reads as 0, so "G5" counts as the byte 05.
    return 0;
}

// "#" and the bytes as two lower-case hex digits each.
cStr HexCode(const int* bytes, int count) {
    // Four bytes give nine characters, the shortest text `FromString` accepts; three bytes give
    // seven.
    cStr code("#");
    for (int i = 0; i < count; ++i) {
        // The two halves of the byte are printed separately so that a leading zero is kept: 10 is
        // written as "0a", where a single "%x" would write just "a" and shift the digits after it.
        code.AppendFormat("%x%x", (bytes[i] >> 4) & 0xF, bytes[i] & 0xF);
    }
    return code;
}
} // namespace

// These definitions have constant initialisers, so the values are in place before dynamic
// initialisation starts, and static objects in other source files can use them whatever the link
// order. Keep `FromBytes` and the `cColor` constructor constexpr to preserve this.
const cColor cColor::Zero = FromBytes(0x000000, 0);
// Differs from `Zero` only in red, green and blue. `ToWebColor` drops alpha, so it gives "#ffffff"
// for this one and "#000000" for `Zero`.
const cColor cColor::Transparent = FromBytes(0xFFFFFF, 0);
const cColor cColor::AliceBlue = FromBytes(0xF0F8FF);
const cColor cColor::AntiqueWhite = FromBytes(0xFAEBD7);
// Same value as `Cyan`, just as `Fuchsia` equals `Magenta`, so a name cannot be recovered uniquely
// from a colour.
const cColor cColor::Aqua = FromBytes(0x00FFFF);
const cColor cColor::Aquamarine = FromBytes(0x7FFFD4);
const cColor cColor::Azure = FromBytes(0xF0FFFF);
const cColor cColor::Beige = FromBytes(0xF5F5DC);
const cColor cColor::Bisque = FromBytes(0xFFE4C4);
const cColor cColor::Black = FromBytes(0x000000);
const cColor cColor::BlanchedAlmond = FromBytes(0xFFEBCD);
const cColor cColor::Blue = FromBytes(0x0000FF);
const cColor cColor::BlueViolet = FromBytes(0x8A2BE2);
const cColor cColor::Brown = FromBytes(0xA52A2A);
const cColor cColor::BurlyWood = FromBytes(0xDEB887);
const cColor cColor::CadetBlue = FromBytes(0x5F9EA0);
const cColor cColor::Chartreuse = FromBytes(0x7FFF00);
const cColor cColor::Chocolate = FromBytes(0xD2691E);
const cColor cColor::Coral = FromBytes(0xFF7F50);
const cColor cColor::CornflowerBlue = FromBytes(0x6495ED);
const cColor cColor::Cornsilk = FromBytes(0xFFF8DC);
const cColor cColor::Crimson = FromBytes(0xDC143C);
const cColor cColor::Cyan = FromBytes(0x00FFFF);
const cColor cColor::DarkBlue = FromBytes(0x00008B);
const cColor cColor::DarkCyan = FromBytes(0x008B8B);
const cColor cColor::DarkGoldenrod = FromBytes(0xB8860B);
// Lighter than `Gray` in spite of the name: 169 against 128 per channel, as in the CSS colour
// list.
const cColor cColor::DarkGray = FromBytes(0xA9A9A9);
const cColor cColor::DarkGreen = FromBytes(0x006400);
const cColor cColor::DarkKhaki = FromBytes(0xBDB76B);
const cColor cColor::DarkMagenta = FromBytes(0x8B008B);
const cColor cColor::DarkOliveGreen = FromBytes(0x556B2F);
const cColor cColor::DarkOrange = FromBytes(0xFF8C00);
const cColor cColor::DarkOrchid = FromBytes(0x9932CC);
const cColor cColor::DarkRed = FromBytes(0x8B0000);
const cColor cColor::DarkSalmon = FromBytes(0xE9967A);
const cColor cColor::DarkSeaGreen = FromBytes(0x8FBC8B);
const cColor cColor::DarkSlateBlue = FromBytes(0x483D8B);
const cColor cColor::DarkSlateGray = FromBytes(0x2F4F4F);
const cColor cColor::DarkTurquoise = FromBytes(0x00CED1);
const cColor cColor::DarkViolet = FromBytes(0x9400D3);
const cColor cColor::DeepPink = FromBytes(0xFF1493);
const cColor cColor::DeepSkyBlue = FromBytes(0x00BFFF);
const cColor cColor::DimGray = FromBytes(0x696969);
const cColor cColor::DodgerBlue = FromBytes(0x1E90FF);
const cColor cColor::Firebrick = FromBytes(0xB22222);
const cColor cColor::FloralWhite = FromBytes(0xFFFAF0);
const cColor cColor::ForestGreen = FromBytes(0x228B22);
const cColor cColor::Fuchsia = FromBytes(0xFF00FF);
const cColor cColor::Gainsboro = FromBytes(0xDCDCDC);
const cColor cColor::GhostWhite = FromBytes(0xF8F8FF);
const cColor cColor::Gold = FromBytes(0xFFD700);
const cColor cColor::Goldenrod = FromBytes(0xDAA520);
const cColor cColor::Gray = FromBytes(0x808080);
// CSS gives the name green to 008000, which is `MidGreen` here, so a colour name taken from a
// style sheet does not map directly onto this constant.
const cColor cColor::Green = FromBytes(0x00FF00);
const cColor cColor::MidGreen = FromBytes(0x008000);
const cColor cColor::GreenYellow = FromBytes(0xADFF2F);
const cColor cColor::Honeydew = FromBytes(0xF0FFF0);
const cColor cColor::HotPink = FromBytes(0xFF69B4);
const cColor cColor::IndianRed = FromBytes(0xCD5C5C);
const cColor cColor::Indigo = FromBytes(0x4B0082);
const cColor cColor::Ivory = FromBytes(0xFFFFF0);
const cColor cColor::Khaki = FromBytes(0xF0E68C);
const cColor cColor::Lavender = FromBytes(0xE6E6FA);
const cColor cColor::LavenderBlush = FromBytes(0xFFF0F5);
const cColor cColor::LawnGreen = FromBytes(0x7CFC00);
const cColor cColor::LemonChiffon = FromBytes(0xFFFACD);
const cColor cColor::LightBlue = FromBytes(0xADD8E6);
const cColor cColor::LightCoral = FromBytes(0xF08080);
const cColor cColor::LightCyan = FromBytes(0xE0FFFF);
const cColor cColor::LightGoldenrodYellow = FromBytes(0xFAFAD2);
const cColor cColor::LightGray = FromBytes(0xD3D3D3);
const cColor cColor::LightGreen = FromBytes(0x90EE90);
const cColor cColor::LightPink = FromBytes(0xFFB6C1);
const cColor cColor::LightSalmon = FromBytes(0xFFA07A);
const cColor cColor::LightSeaGreen = FromBytes(0x20B2AA);
const cColor cColor::LightSkyBlue = FromBytes(0x87CEFA);
const cColor cColor::LightSlateGray = FromBytes(0x778899);
const cColor cColor::LightSteelBlue = FromBytes(0xB0C4DE);
const cColor cColor::LightYellow = FromBytes(0xFFFFE0);
const cColor cColor::Lime = FromBytes(0x00FF00);
const cColor cColor::LimeGreen = FromBytes(0x32CD32);
const cColor cColor::Linen = FromBytes(0xFAF0E6);
const cColor cColor::Magenta = FromBytes(0xFF00FF);
const cColor cColor::Maroon = FromBytes(0x800000);
const cColor cColor::MediumAquamarine = FromBytes(0x66CDAA);
const cColor cColor::MediumBlue = FromBytes(0x0000CD);
const cColor cColor::MediumOrchid = FromBytes(0xBA55D3);
const cColor cColor::MediumPurple = FromBytes(0x9370DB);
const cColor cColor::MediumSeaGreen = FromBytes(0x3CB371);
const cColor cColor::MediumSlateBlue = FromBytes(0x7B68EE);
const cColor cColor::MediumSpringGreen = FromBytes(0x00FA9A);
const cColor cColor::MediumTurquoise = FromBytes(0x48D1CC);
const cColor cColor::MediumVioletRed = FromBytes(0xC71585);
const cColor cColor::MidnightBlue = FromBytes(0x191970);
const cColor cColor::MintCream = FromBytes(0xF5FFFA);
const cColor cColor::MistyRose = FromBytes(0xFFE4E1);
const cColor cColor::Moccasin = FromBytes(0xFFE4B5);
const cColor cColor::NavajoWhite = FromBytes(0xFFDEAD);
const cColor cColor::Navy = FromBytes(0x000080);
const cColor cColor::OldLace = FromBytes(0xFDF5E6);
const cColor cColor::Olive = FromBytes(0x808000);
const cColor cColor::OliveDrab = FromBytes(0x6B8E23);
const cColor cColor::Orange = FromBytes(0xFFA500);
const cColor cColor::OrangeRed = FromBytes(0xFF4500);
const cColor cColor::Orchid = FromBytes(0xDA70D6);
const cColor cColor::PaleGoldenrod = FromBytes(0xEEE8AA);
const cColor cColor::PaleGreen = FromBytes(0x98FB98);
const cColor cColor::PaleTurquoise = FromBytes(0xAFEEEE);
const cColor cColor::PaleVioletRed = FromBytes(0xDB7093);
const cColor cColor::PapayaWhip = FromBytes(0xFFEFD5);
const cColor cColor::PeachPuff = FromBytes(0xFFDAB9);
const cColor cColor::Peru = FromBytes(0xCD853F);
const cColor cColor::Pink = FromBytes(0xFFC0CB);
const cColor cColor::Plum = FromBytes(0xDDA0DD);
const cColor cColor::PowderBlue = FromBytes(0xB0E0E6);
const cColor cColor::Purple = FromBytes(0x800080);
const cColor cColor::Red = FromBytes(0xFF0000);
const cColor cColor::RosyBrown = FromBytes(0xBC8F8F);
const cColor cColor::RoyalBlue = FromBytes(0x4169E1);
const cColor cColor::SaddleBrown = FromBytes(0x8B4513);
const cColor cColor::Salmon = FromBytes(0xFA8072);
const cColor cColor::SandyBrown = FromBytes(0xF4A460);
const cColor cColor::SeaGreen = FromBytes(0x2E8B57);
const cColor cColor::SeaShell = FromBytes(0xFFF5EE);
const cColor cColor::Sienna = FromBytes(0xA0522D);
const cColor cColor::Silver = FromBytes(0xC0C0C0);
const cColor cColor::SkyBlue = FromBytes(0x87CEEB);
const cColor cColor::SlateBlue = FromBytes(0x6A5ACD);
const cColor cColor::SlateGray = FromBytes(0x708090);
const cColor cColor::Snow = FromBytes(0xFFFAFA);
const cColor cColor::SpringGreen = FromBytes(0x00FF7F);
const cColor cColor::SteelBlue = FromBytes(0x4682B4);
const cColor cColor::Tan = FromBytes(0xD2B48C);
const cColor cColor::Teal = FromBytes(0x008080);
const cColor cColor::Thistle = FromBytes(0xD8BFD8);
const cColor cColor::Tomato = FromBytes(0xFF6347);
const cColor cColor::Turquoise = FromBytes(0x40E0D0);
const cColor cColor::Violet = FromBytes(0xEE82EE);
const cColor cColor::Wheat = FromBytes(0xF5DEB3);
const cColor cColor::White = FromBytes(0xFFFFFF);
const cColor cColor::WhiteSmoke = FromBytes(0xF5F5F5);
const cColor cColor::Yellow = FromBytes(0xFFFF00);
const cColor cColor::YellowGreen = FromBytes(0x9ACD32);

// A failed parse returns `Zero`, which is also the result of the valid code "#00000000", so the
// caller cannot tell the two apart. Text after the ninth character is ignored.
cColor cColor::FromString(const char* text) {
    if (text == nullptr || text[0] != '#') return Zero;
    // Checks that eight characters follow the "#" before they are read in pairs. The loop stops at
    // the first terminator, so it does not read beyond the end of a short text; "#FF8000", which
    // has no alpha digits, ends here with `Zero`.
    for (int i = 1; i <= 8; ++i) {
        if (text[i] == '\0') return Zero;
    }
    float components[4];
    for (int i = 0; i < 4; ++i) {
        // Component i takes characters 1 + 2i and 2 + 2i, so alpha comes from characters 7 and 8.
        // The pair "80" gives 8 * 16 + 0 = 128.
        int byte = HexValue(text[1 + 2 * i]) * 16 + HexValue(text[2 + 2 * i]);
        components[i] = byte * kByteToUnit;
    }
    return cColor(components[0], components[1], components[2], components[3]);
}

// Components outside 0..1 are clamped, so a red of 1.7 is written as "ff". Storing only bytes, the
// code loses finer differences between components.
cStr cColor::ToString() const {
    const int bytes[4] = {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
    return HexCode(bytes, 4);
}

cStr cColor::ToString(int red, int green, int blue, int alpha) {
    // Masking wraps where the member form clamps: 256 becomes 0 and -1 becomes 255. It also keeps
    // each value within two digits.
    const int bytes[4] = {red & 0xFF, green & 0xFF, blue & 0xFF, alpha & 0xFF};
    return HexCode(bytes, 4);
}

// The value is repeated for red, green and blue: (128, 255) gives "#808080ff".
cStr cColor::ToString(int value, int alpha) { return ToString(value, value, value, alpha); }

// Alpha is left out, so the result has seven characters and `FromString` answers it with `Zero`.
cStr cColor::ToWebColor() const {
    const int bytes[3] = {ToByte(r), ToByte(g), ToByte(b)};
    return HexCode(bytes, 3);
}

} // namespace comms
