// Bitmap fonts of the render front end: the font format file, font lookup, and drawing and
// measuring of strings with colour codes.
#include "framework/render/cRender.h"

#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/cViewer.h"

#include <cmath>
#include <cstring>

namespace comms {

// A font's id is its index here, so removing or reordering entries would change what ids already
// handed out refer to.
cList<cRender::Font> cRender::s_Fonts;

namespace {

// Four floats and six ints of four bytes each. With 12 bytes ahead of the 256 records and 4 after
// them, the layout spans 10256 bytes, which FileSize must cover.
constexpr int kGlyphRecordSize = 40;

// Little-endian whatever the host's byte order: the bytes 2C 01 00 00 give 300. The bytes are
// widened to unsigned first so that the shift by 24 cannot run into a sign bit.
int ReadInt(const unsigned char* p) {
    return static_cast<int>(static_cast<unsigned int>(p[0]) | static_cast<unsigned int>(p[1]) << 8 |
                            static_cast<unsigned int>(p[2]) << 16 | static_cast<unsigned int>(p[3]) << 24);
}

float ReadFloat(const unsigned char* p) {
    const unsigned int bits = static_cast<unsigned int>(ReadInt(p));
    float f;
    // Copying the bits avoids reading an int through a float pointer, which the language leaves
    // undefined.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The inverse of ReadInt. Going through unsigned makes negative offsets well defined: -2 is stored
// as FE FF FF FF.
void WriteInt(unsigned char* p, int value) {
    const unsigned int v = static_cast<unsigned int>(value);
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

void WriteFloat(unsigned char* p, float value) {
    unsigned int bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteInt(p, static_cast<int>(bits));
}

// A colour component as a byte: 255 at 1 or more, 0 at 0 or less, else rounded.
unsigned int ToByte(float c) {
    // Each test fails for a NaN, which therefore ends up as 0. A component of 0.5 gives 127.5 +
    // 0.5 = 128.
    if (c >= 1.0f) return 255;
    if (c > 0.0f) return static_cast<unsigned int>(c * 255.0f + 0.5f);
    return 0;
}

// Red in the lowest byte, as the vertices hold colours.
unsigned int PackColor(const cColor& c) {
    // Red 1, green 0.5, blue 0 and alpha 1 pack to 0xFF0080FF.
    return ToByte(c.r) | ToByte(c.g) << 8 | ToByte(c.b) << 16 | ToByte(c.a) << 24;
}

// Ids the string drawing asks for once per started device.
struct FontIds {
    int Generation = -1;
    int Shader = -1;
    int Sampler = -1;
    int BlendState = -1;
};

// Ids belong to one device generation, so they are fetched again when the generation changes;
// keeping the old ones would draw with ids of a device that is gone.
const FontIds& GetFontIds() {
    static FontIds ids;
    if (ids.Generation != cRender::GetDeviceGeneration()) {
        ids.Generation = cRender::GetDeviceGeneration();
        ids.Shader = cRender::GetShaderID("Font", cVertex::PositionColoredTextured::FormatID, nullptr);
        ids.Sampler = cRender::GetSamplerID(ids.Shader, "s_Glyphs");
        ids.BlendState = cRender::GetBlendStateID(cBlendFactor::SrcAlpha, cBlendFactor::InvSrcAlpha, cBlendMode::Add, 15);
    }
    return ids;
}

// Cached by generation like the font ids, but separately, because GetFontID needs this state while
// loading, before any string is drawn.
int GetFontSamplerState() {
    static int generation = -1, state = -1;
    if (generation != cRender::GetDeviceGeneration()) {
        generation = cRender::GetDeviceGeneration();
        state = cRender::GetSamplerStateID(cFilter::Linear, cAddressMode::Wrap, cAddressMode::Wrap, cAddressMode::Wrap);
    }
    return state;
}

// The glyph quads of the last string, kept with their storage between calls.
cList<cVertex::PositionColoredTextured> s_Vertices;
// Indices into s_Vertices. DrawString empties and refills both lists together, so they hold one
// string at a time and cannot serve two threads.
cList<int> s_Indices;

// Adds the corners bottom-left, top-left, top-right, bottom-right. Screen y grows downwards, so
// top is the smaller y and takes v0, while bottom takes v1.
void AddGlyphQuad(const cRender::Glyph& g, float left, float top, float right, float bottom, unsigned int color) {
    const int base = s_Vertices.Count();
    cVertex::PositionColoredTextured v;
    v.Color = color;
    v.Pos = cVec3(left, bottom, 0);
    v.TexCoord = cVec2(g.u0, g.v1);
    s_Vertices.Add(v);
    v.Pos = cVec3(left, top, 0);
    v.TexCoord = cVec2(g.u0, g.v0);
    s_Vertices.Add(v);
    v.Pos = cVec3(right, top, 0);
    v.TexCoord = cVec2(g.u1, g.v0);
    s_Vertices.Add(v);
    v.Pos = cVec3(right, bottom, 0);
    v.TexCoord = cVec2(g.u1, g.v1);
    s_Vertices.Add(v);
    const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    s_Indices.AddRange(quad, 6);
}

// The projection of a world point by the current viewer onto the screen.
cVec3 ToScreen(const cVec3& p) {
    cVec3 s = p;
    s.TransformCoordinate(cRender::s_Viewer->WorldToScreen);
    return s;
}

} // namespace

bool cRender::FontFormat::Read(const cFile& file) {
    unsigned char bytes[FileSize];
    // The bytes are checked before any member is assigned, so a file that is too short leaves the
    // format as it was.
    if (file.ReadBytes(bytes, FileSize) != FileSize) return false;
    TopOffset = ReadInt(bytes);
    Reserved = ReadInt(bytes + 4);
    LineHeight = ReadInt(bytes + 8);
    for (int c = 0; c < 256; c++) {
        // Records are indexed by the character's byte value: the one for 'A' (65) starts at 12 +
        // 65 * 40 = 2612.
        const unsigned char* p = bytes + 12 + c * kGlyphRecordSize;
        Glyph& g = Glyphs[c];
        g.u0 = ReadFloat(p);
        g.v0 = ReadFloat(p + 4);
        g.u1 = ReadFloat(p + 8);
        g.v1 = ReadFloat(p + 12);
        g.xOffset = ReadInt(p + 16);
        g.yOffset = ReadInt(p + 20);
        g.width = ReadInt(p + 24);
        g.height = ReadInt(p + 28);
        g.xAdvance = ReadInt(p + 32);
        g.yAdvance = ReadInt(p + 36);
    }
    GlyphMargin = ReadInt(bytes + 12 + 256 * kGlyphRecordSize);
    return true;
}

// Mirrors Read offset for offset, so a change to the layout must be made in both. Reserved is
// written back as it was read, which keeps it through a load and save.
bool cRender::FontFormat::Write(cFile* file) const {
    unsigned char bytes[FileSize];
    WriteInt(bytes, TopOffset);
    WriteInt(bytes + 4, Reserved);
    WriteInt(bytes + 8, LineHeight);
    for (int c = 0; c < 256; c++) {
        unsigned char* p = bytes + 12 + c * kGlyphRecordSize;
        const Glyph& g = Glyphs[c];
        WriteFloat(p, g.u0);
        WriteFloat(p + 4, g.v0);
        WriteFloat(p + 8, g.u1);
        WriteFloat(p + 12, g.v1);
        WriteInt(p + 16, g.xOffset);
        WriteInt(p + 20, g.yOffset);
        WriteInt(p + 24, g.width);
        WriteInt(p + 28, g.height);
        WriteInt(p + 32, g.xAdvance);
        WriteInt(p + 36, g.yAdvance);
    }
    WriteInt(bytes + 12 + 256 * kGlyphRecordSize, GlyphMargin);
    return file->WriteBytes(bytes, FileSize);
}

// Returns the id of a font already loaded under that name in any letter case, or else loads its
// format file and then its texture. The font is added last, once both have succeeded. A failure
// gives -1 and is not remembered, so the next call tries again.
int cRender::GetFontID(const char* name) {
    if (name == nullptr || name[0] == '\0') return -1;
    for (int i = 0; i < s_Fonts.Count(); i++) {
        if (cStr::CompareNoCase(s_Fonts[i].Name.ToCharPtr(), name) == 0) return i;
    }
    cLog::Message(" - Loading font \"%s\"...", name);
    const cStr fileName = cStr::Format("Fonts/%s.ff", name);
    cFile file;
    if (!cIO::LoadFile(fileName.ToCharPtr(), &file, true)) return -1;
    Font font;
    font.Name = name;
    if (!font.Format.Read(file)) {
        cLog::Warning("Font format file \"%s\" has wrong size.", fileName.ToCharPtr());
        return -1;
    }
    cLog::Message("Loaded font format file \"%s\"", fileName.ToCharPtr());
    font.TextureID = GetTextureID(cStr::Format("Fonts/%s", name).ToCharPtr(), GetFontSamplerState());
    if (font.TextureID == -1) return -1;
    return s_Fonts.Add(font);
}

// Gives null for the -1 of a failed GetFontID, which DrawString answers with a zero rectangle and
// no drawing.
const cRender::Font* cRender::GetFont(int id) { return id >= 0 && id < s_Fonts.Count() ? &s_Fonts[id] : nullptr; }

// Lays the string out with its pen starting at the rounded (x, y), then works out the alignment
// shift from the resulting rectangle and moves the quads and rectangle together before drawing.
// The rectangle returned is the shifted one.
cRect cRender::DrawString(int fontId, const char* text, float x, float y, int flags, const cColor* colour,
                          float spacing) {
    const Font* font = GetFont(fontId);
    const int characters = cStr::LengthWithoutColors(text);
    if (font == nullptr || characters == 0) return cRect::Zero;
    const FontFormat& f = font->Format;
    const bool measureOnly = (flags & MeasureOnly) != 0, ink = (flags & MeasureInk) != 0;
    // Glyph rectangles can be skipped when only the advance width is wanted. MeasureInk without
    // MeasureOnly still draws, but returns the ink rectangle.
    const bool buildRects = !measureOnly || ink;

    const float x0 = std::floor(x + 0.5f), y0 = std::floor(y + 0.5f);
    float penX = x0, penY = y0;
    unsigned int color = PackColor(colour ? *colour : cColor::Black);
    cRect inkRect = cRect::Empty;
    s_Vertices.SetCount(0);
    s_Indices.SetCount(0);

    const char* s = text;
    // handled counts characters but not colour codes, to match LengthWithoutColors; a code after
    // the last character is never reached.
    for (int handled = 0; handled < characters && *s;) {
        cColor code;
        if (cStr::IsColor(s, &code)) {
            // A colour passed by the caller overrides the codes in the text, which are still
            // stepped over, nine characters each.
            if (colour == nullptr) color = PackColor(code);
            s += 9;
            continue;
        }
        // The unsigned cast keeps bytes from 128 up as indices 128 to 255; a signed char would
        // index before the table.
        const unsigned char c = static_cast<unsigned char>(*s++);
        handled++;
        const Glyph& g = f.Glyphs[c];
        if (c == ' ') {
            // The extra spacing widens blanks alone, and a blank adds neither a quad nor ink.
            penX += g.xAdvance + spacing;
            penY += g.yAdvance;
            continue;
        }
        if (buildRects) {
            // With the pen at (100, 50), offsets 1 and -3 and a size of 8 by 12, the glyph spans x
            // 101 to 109 and y 41 to 53. A GlyphMargin of 2 trims its ink to 103 to 107 and 43 to
            // 51.
            const float left = penX + g.xOffset, bottom = penY - g.yOffset;
            const float right = left + g.width, top = bottom - g.height;
            if (ink) {
                const float m = static_cast<float>(f.GlyphMargin);
                inkRect.Union(cRect(left + m, top + m, right - m, bottom - m));
            }
            if (!measureOnly) AddGlyphQuad(g, left, top, right, bottom, color);
        }
        penX += g.xAdvance;
        penY += g.yAdvance;
    }

    // Without ink the rectangle runs from the line height above y0 down to y0, and as wide as the
    // pen has moved. A LineHeight of 16 and 30 of advance at (100, 50) give 100 to 130 by 34 to
    // 50.
    cRect r = ink ? inkRect : cRect(x0, y0 - f.LineHeight, penX, y0);
    // An ink rectangle of blanks only stays empty wherever it would be aligned.
    float dx = 0, dy = 0;
    if (!r.IsEmpty()) {
        // Centring that 100 to 130 on x0 = 100 gives dx = 100 - 115 = -15. With no horizontal flag
        // an ink rectangle has its left edge moved to x0, while an advance rectangle already
        // starts there.
        if (flags & AlignCenterX) dx = x0 - std::floor((r.left + r.right) / 2);
        else if (flags & AlignRight) dx = x0 - r.right;
        else if (ink) dx = x0 - r.left;
        if (flags & AlignCenterY) dy = y0 - std::floor((r.top + r.bottom) / 2);
        else if (flags & AlignTopOffset) dy = static_cast<float>(f.TopOffset);
        else if (flags & AlignTop) dy = y0 - r.top;
        else if (ink) dy = y0 - r.bottom;
    }
    if (std::fabs(dx) > 0.001f || std::fabs(dy) > 0.001f) {
        r.Offset(dx, dy);
        for (int i = 0; i < s_Vertices.Count(); i++) s_Vertices[i].Pos += cVec3(dx, dy, 0);
    }

    // No quads exist when only measuring or when the text is all blanks, and then no render state
    // is touched.
    if (s_Vertices.Count() > 0) {
        // Glyphs must be filled, so wireframe is switched off and put back after the draw. The
        // blend, depth, cull, shader and texture settings are not restored, so callers must set
        // their own afterwards.
        const bool wireframe = s_Wireframe;
        SetWireframe(false);
        const FontIds& ids = GetFontIds();
        SetBlendState(ids.BlendState);
        SetDepthState(-1);
        SetCullMode(cCullMode::None);
        SetShader(ids.Shader);
        SetTexture(ids.Sampler, font->TextureID);
        DrawIndexed(cTopology::TriangleList, &s_Vertices[0], s_Vertices.Count(), &s_Indices[0], s_Indices.Count(), 4);
        SetWireframe(wireframe);
    }
    return r;
}

// p is in world space. A missing viewer or a culled point gives a zero rectangle, the same result
// as an empty string.
cRect cRender::DrawString(int font, const char* text, const cVec3& p, int flags, const cColor* colour) {
    if (s_Viewer == nullptr || s_Viewer->CullPoint(p)) return cRect::Zero;
    const cVec3 s = ToScreen(p);
    return DrawString(font, text, s.x, s.y, flags, colour, 0);
}

cRect cRender::DrawString(int font, const char* text, const cVec3& p, int flags) {
    cVec3 w = p;
    // Here p is relative to the current world matrix and is moved to world space before the cull
    // test. The colour passed on is null, so text starts black and follows its colour codes.
    w.TransformCoordinate(s_WorldMatrix);
    if (s_Viewer == nullptr || s_Viewer->CullPoint(w)) return cRect::Zero;
    const cVec3 s = ToScreen(w);
    return DrawString(font, text, std::floor(s.x + 0.5f), std::floor(s.y + 0.5f), flags, nullptr, 0);
}

} // namespace comms
