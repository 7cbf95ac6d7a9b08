/*
 * Measures and draws text from numbered glyph tables and their font images, which load on first
 * use. UniTbl maps a 16-bit code to an index in UCharSet, and each record there names its texture.
 * DrawUChar only queues a quad, and the queue is drawn when the next glyph needs another texture
 * or when FlushUText is called, so a run of text has to end with FlushUText. FreeUniTbl drops
 * tables and queue, and the next use loads them again.
 */
#include "framework/render/GlyphFonts.h"

#include "ClassEngine/containers/cList.h"
#include "framework/core/ExMalloc.h"
#include "framework/core/TextEncodings.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"

#include <cstdio>
#include <cstring>

DynArray<UCharGlyph, 15> UCharSet;

namespace {

constexpr int kFonts = 10;
// This equals two bytes of 0xFF, the value CreateTable fills the table with, so untouched codes
// read as missing.
constexpr unsigned short kNoGlyph = 65535;

bool s_Loaded = false;
// The texture shared by all queued quads, or -1 when no batch is open.
int s_CurrentTexture = -1;

// Ids asked for once per started device.
struct GlyphIds {
    int Generation = -1;
    int Shader = -1;
    int BlendState = -1;
    int SamplerState = -1;
};

GlyphIds& Ids() {
    static GlyphIds ids;
    // Ids from an earlier device generation are not reused; the shader and both states are asked
    // for again together.
    if (ids.Generation != comms::cRender::GetDeviceGeneration()) {
        ids.Generation = comms::cRender::GetDeviceGeneration();
        ids.Shader = comms::cRender::GetShaderID("text2", comms::cVertex::PositionColoredTextured::FormatID, nullptr);
        ids.BlendState = comms::cRender::GetBlendStateID(comms::cBlendFactor::SrcAlpha, comms::cBlendFactor::InvSrcAlpha,
                                                         comms::cBlendMode::Add, 15);
        // The font images carry no mip maps.
        ids.SamplerState = comms::cRender::GetSamplerStateID(comms::cFilter::Linear, comms::cAddressMode::Clamp,
                                                             comms::cAddressMode::Clamp, comms::cAddressMode::Clamp);
    }
    return ids;
}

comms::cList<comms::cVertex::PositionColoredTextured> s_Vertices;
comms::cList<int> s_Indices;

// The low byte comes first: the bytes 0x34, 0x12 give 0x1234.
int Read16(const unsigned char* p) { return p[0] | (p[1] << 8); }

// Reads one table file into the glyphs; the texture id goes with every record.
void LoadTable(const comms::cFile& file, int texture) {
    // The division drops a partial record at the end, so the loop never reads past the data.
    const int records = file.Count / kGlyphRecordBytes;
    if (!UCharSet.Check(UCharSet.NValues + records)) {
        comms::cLog::Warning("Not enough memory for %d glyphs", records);
        return;
    }
    for (int r = 0; r < records; ++r) {
        const unsigned char* p = file.Data + r * kGlyphRecordBytes;
        UCharGlyph g;
        g.texture = static_cast<short>(texture);
        g.code = static_cast<unsigned short>(Read16(p));
        g.x = static_cast<short>(Read16(p + 2));
        g.y = static_cast<short>(Read16(p + 4));
        g.width = p[6];
        g.height = p[7];
        g.advance = p[8];
        g.xOffset = p[9];
        g.yOffset = p[10];
        const int index = UCharSet.Add(g);
        // Index 65535 would read as "no glyph"; glyphs beyond it cannot be addressed.
        if (index >= 0 && index < kNoGlyph) UniTbl[g.code] = static_cast<unsigned short>(index);
    }
}

bool CreateTable() {
    UniTbl = static_cast<unsigned short*>(_ExMalloc(65536 * sizeof(unsigned short)));
    if (UniTbl == nullptr) return false;
    std::memset(UniTbl, 0xFF, 65536 * sizeof(unsigned short));
    return true;
}

const UCharGlyph* FindGlyph(unsigned short code) {
    if (UniTbl == nullptr) return nullptr;
    const unsigned short index = UniTbl[code];
    // The index is also checked against the glyph count, so an entry without a record behind it
    // gives null.
    return index != kNoGlyph && index < UCharSet.NValues ? &UCharSet[index] : nullptr;
}

void DrawQueued() {
    if (s_Vertices.Count() == 0) return;
    if (comms::cRender::GetInstance() != nullptr) {
        const GlyphIds& ids = Ids();
        // Text has to be filled even in wireframe mode, so the mode is switched off for the draw
        // and put back afterwards.
        const bool wireframe = comms::cRender::GetWireframe();
        comms::cRender::SetWireframe(false);
        comms::cRender::SetBlendState(ids.BlendState);
        comms::cRender::SetDepthState(-1);
        comms::cRender::SetCullMode(comms::cCullMode::None);
        // Bound here, just before the draw, so that nothing drawn between two glyphs of a batch
        // can leave another shader or texture in place.
        comms::cRender::SetShader(ids.Shader);
        comms::cRender::SetTexture(0, s_CurrentTexture);
        comms::cRender::DrawIndexed(comms::cTopology::TriangleList, &s_Vertices[0], s_Vertices.Count(), &s_Indices[0],
                                    s_Indices.Count(), 4);
        comms::cRender::SetWireframe(wireframe);
    }
    // The queue is emptied even when there is no renderer, or it would keep growing.
    s_Vertices.SetCount(0);
    s_Indices.SetCount(0);
}

void QueueQuad(float left, float top, float width, float height, float u, float v, float du, float dv,
               unsigned int colour) {
    // The first vertex of this quad is both the offset for its indices and the count to return to
    // when adding fails.
    const int base = s_Vertices.Count();
    comms::cVertex::PositionColoredTextured corner;
    // Callers pass the interface's 0xAARRGGBB words; vertices hold red in the lowest byte.
    corner.Color = comms::rsVertexColor(colour);
    const float xs[4] = {left, left + width, left + width, left};
    const float ys[4] = {top, top, top + height, top + height};
    const float us[4] = {u, u + du, u + du, u};
    // Cells are placed from the image's top row, while images are loaded with their rows
    // bottom first: texture v runs upward, so a cell's v is turned as 1 - v, as the batches'
    // textured rectangles turn it.
    const float vs[4] = {1 - v, 1 - v, 1 - (v + dv), 1 - (v + dv)};
    for (int i = 0; i < 4; ++i) {
        corner.Pos = comms::cVec3(xs[i], ys[i], 0);
        corner.TexCoord = comms::cVec2(us[i], vs[i]);
        if (s_Vertices.Add(corner) < 0) {
            s_Vertices.SetCount(base);
            return;
        }
    }
    // Two triangles share the diagonal from corner 0 to corner 2.
    const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    // Vertices without indices are taken back, so the lists stay in step.
    if (!s_Indices.AddRange(quad, 6)) s_Vertices.SetCount(base);
}

} // namespace

void InitUniTbl() {
    if (s_Loaded) return;
    // Set before the work starts, so a failed load is not repeated for each character; FreeUniTbl
    // clears it.
    s_Loaded = true;
    for (int n = 0; n < kFonts; ++n) {
        char table[64], image[64];
        std::snprintf(table, sizeof table, "Unicode\\Font%02d.bf", n);
        std::snprintf(image, sizeof image, "Unicode\\Font%02d.dds", n);
        comms::cFile file;
        // The first missing table ends the search, so the files must be numbered without gaps from
        // 00.
        if (!comms::cIO::LoadFile(table, &file, false)) break;
        if (comms::cRender::GetInstance() == nullptr) continue;
        const int texture = comms::cRender::GetTextureID(image, Ids().SamplerState);
        // Glyph records keep the texture id in a short, hence the limit of 32767.
        if (texture < 0 || texture > 32767 || comms::cRender::GetTextureWidth(texture) <= 0 ||
            comms::cRender::GetTextureHeight(texture) <= 0) {
            comms::cLog::Warning("Can't load glyph font image \"%s\"", image);
            continue;
        }
        // The code table is created only once a font image has loaded, so a null UniTbl tells the
        // other functions that there are no glyphs.
        if (UniTbl == nullptr) {
            if (!CreateTable()) return;
            SetEncodingFromLanguage();
        }
        if (file.Count % kGlyphRecordBytes != 0) {
            comms::cLog::Warning("Glyph table \"%s\" ends in a partial record", table);
        }
        LoadTable(file, texture);
    }
}

void FreeUniTbl() {
    _ExFree(UniTbl);
    UniTbl = nullptr;
    UCharSet.Clear();
    s_Loaded = false;
    s_CurrentTexture = -1;
    // Quads still queued are discarded, not drawn.
    s_Vertices.Free();
    s_Indices.Free();
}

int GetUCharWidth(unsigned short code) {
    InitUniTbl();
    // A space is measured with the advance of code 99, the letter c.
    const UCharGlyph* glyph = FindGlyph(code == 32 ? 99 : code);
    return glyph != nullptr ? glyph->advance : 0;
}

int GetUStrWidth(const char* text) {
    if (text == nullptr) return 0;
    int width = 0;
    // The limit on consumed bytes ends the loop for text without a terminator in reach.
    for (int consumed = 0; consumed <= 9999;) {
        int length = 1;
        const unsigned int code = ReadUTF8(text + consumed, length);
        if (code == 0) break;
        width += GetUCharWidth(static_cast<unsigned short>(code));
        consumed += length;
    }
    return width;
}

void DrawUChar(int x, int y, unsigned int colour, unsigned short code) {
    InitUniTbl();
    if (UniTbl == nullptr) {
        if (s_CurrentTexture != -1) FlushUText();
        return;
    }
    const UCharGlyph* glyph = FindGlyph(code);
    if (glyph == nullptr || comms::cRender::GetInstance() == nullptr) return;
    // One draw call binds one texture, so the queued glyphs go out before the texture changes.
    if (glyph->texture != s_CurrentTexture) {
        DrawQueued();
        s_CurrentTexture = glyph->texture;
    }
    const int tw = comms::cRender::GetTextureWidth(glyph->texture);
    const int th = comms::cRender::GetTextureHeight(glyph->texture);
    if (tw <= 0 || th <= 0) return;
    // The cell offsets are added to the pen position, with one more pixel downward.
    QueueQuad(static_cast<float>(x + glyph->xOffset), static_cast<float>(y + glyph->yOffset + 1),
              static_cast<float>(glyph->width), static_cast<float>(glyph->height),
              (glyph->x + 0.0005f) / static_cast<float>(tw), (glyph->y + 0.0005f) / static_cast<float>(th),
              static_cast<float>(glyph->width) / static_cast<float>(tw),
              static_cast<float>(glyph->height) / static_cast<float>(th), colour);
}

void FlushUText() {
    DrawQueued();
    // With no current texture, the next glyph starts a new batch.
    s_CurrentTexture = -1;
}
