// Glyph fonts: loading the glyph tables and their images, widths, and the quads drawn for
// characters through the recording device.
#include "RenderFixture.h"

#include "framework/core/TextEncodings.h"
#include "framework/render/GlyphFonts.h"
#include "framework/render/ImmediateBatches.h"

#include <string>
#include <vector>

using namespace comms;

namespace {

// One 11-byte glyph record.
std::string Record(unsigned code, int x, int y, int w, int h, int advance, int dx, int dy) {
    // The code, x and y take two bytes each, low byte first, and the other five fields one byte
    // each, so 0x416 is stored as 16 04. One-byte fields keep just the low eight bits of what is
    // passed.
    const unsigned char r[11] = {static_cast<unsigned char>(code),      static_cast<unsigned char>(code >> 8),
                                 static_cast<unsigned char>(x),         static_cast<unsigned char>(x >> 8),
                                 static_cast<unsigned char>(y),         static_cast<unsigned char>(y >> 8),
                                 static_cast<unsigned char>(w),         static_cast<unsigned char>(h),
                                 static_cast<unsigned char>(advance),   static_cast<unsigned char>(dx),
                                 static_cast<unsigned char>(dy)};
    // The length is given because records hold zero bytes: the high byte of 'c' is already zero,
    // and a plain C string would end there.
    return std::string(reinterpret_cast<const char*>(r), 11);
}

// The glyph tables are globals, so they are freed before and after each test. Otherwise one test's
// fonts would still be measured in the next.
class GlyphFonts : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        FreeUniTbl();
        // Texture coordinates come from dividing cell positions by this size: with 128 by 64, x 32
        // becomes 0.25 and y 16 becomes 0.25.
        device->LoadedTextureWidth = 128;
        device->LoadedTextureHeight = 64;
    }
    void TearDown() override {
        FreeUniTbl();
        // The width test switches the encoding through this global, so it is put back to byte
        // reading for the tests that follow.
        EnableUnicode = 0;
        RenderFixture::TearDown();
    }
    // Writes the table for font n, the number padded to two digits (1 gives Font01.bf). Call it
    // before InitUniTbl, which reads the tables.
    void Font(int n, const std::string& records) {
        char name[32];
        std::snprintf(name, sizeof name, "Unicode/Font%02d.bf", n);
        Write(name, records);
    }
    // Views the raw bytes of a recorded draw as vertices. This holds for draws made in this vertex
    // format, and the pointer is good only while the call keeps its bytes.
    const cVertex::PositionColoredTextured* Vertices(const cRecordingDevice::Call* c) const {
        return reinterpret_cast<const cVertex::PositionColoredTextured*>(c->Vertices.data());
    }
};

TEST_F(GlyphFonts, TablesLoadRecordByRecordAndLaterCodesWin) {
    Font(0, Record('c', 0, 0, 6, 9, 7, 0, 1) + Record(0x416, 10, 20, 8, 9, 9, 1, 2));
    // The second table is 24 bytes: two whole records and two bytes over. With the two records of
    // the first table that makes four glyphs.
    Font(1, Record(0x416, 30, 0, 8, 9, 11, 0, 0) + Record(0x3A9, 0, 10, 7, 9, 8, 0, 0) + std::string("\x01\x02", 2));
    InitUniTbl();
    ASSERT_NE(UniTbl, nullptr);
    EXPECT_EQ(UCharSet.NValues, 4) << "22 bytes give two records; a partial record is left out";
    EXPECT_EQ(GetUCharWidth(0x416), 11) << "the later font's record";
    EXPECT_EQ(GetUCharWidth(0x3A9), 8);
    EXPECT_EQ(GetUCharWidth(32), GetUCharWidth(99)) << "the blank takes the advance of c";
    EXPECT_EQ(GetUCharWidth(32), 7);
    EXPECT_EQ(GetUCharWidth(0x417), 0);
    // Glyphs stand in load order: 0 and 1 from the first font, 2 and 3 from the second. The first
    // 0x416 stays at index 1 even though its width is now read from the later record.
    EXPECT_NE(UCharSet[0].texture, UCharSet[2].texture) << "each font has its image";
    EXPECT_EQ(UCharSet[1].x, 10);
    EXPECT_EQ(UCharSet[1].yOffset, 2);
}

TEST_F(GlyphFonts, FontsStopAtTheFirstMissingTableAndSkipMissingImages) {
    Font(0, Record('A', 0, 0, 6, 9, 5, 0, 0));
    // The table itself exists and just its image is missing, which drops this font's glyphs but
    // lets the search go on to font 01.
    device->MissingTextures.insert("Unicode\\Font00.dds");
    Font(1, Record('B', 0, 0, 6, 9, 6, 0, 0));
    Font(3, Record('D', 0, 0, 6, 9, 9, 0, 0));  // after the gap at 02: never read
    InitUniTbl();
    EXPECT_EQ(GetUCharWidth('A'), 0) << "its image could not be had";
    EXPECT_EQ(GetUCharWidth('B'), 6);
    EXPECT_EQ(GetUCharWidth('D'), 0);
}

TEST_F(GlyphFonts, WithoutFontsNothingIsMeasuredOrDrawn) {
    InitUniTbl();
    EXPECT_EQ(UniTbl, nullptr);
    EXPECT_EQ(GetUCharWidth('A'), 0);
    EXPECT_EQ(GetUStrWidth("abc"), 0);
    DrawUChar(0, 0, 0xFFFFFFFF, 'A');
    FlushUText();
    EXPECT_EQ(device->CountCalls("DrawIndexedFromMemory"), 0);
}

TEST_F(GlyphFonts, StringWidthsReadTheCurrentEncoding) {
    // U+00E9 is C3 A9 in UTF-8. Both bytes also get glyphs of their own with large widths, so the
    // sum shows which way the string was read.
    Font(0, Record('a', 0, 0, 6, 9, 5, 0, 0) + Record(0xE9, 0, 0, 6, 9, 7, 0, 0) + Record(0xC3, 0, 0, 6, 9, 100, 0, 0) +
                Record(0xA9, 0, 0, 6, 9, 200, 0, 0));
    InitUniTbl();
    EnableUnicode = 2;
    // The literal is split because a hex escape takes in every hex digit after it, and the last
    // 'a' is one.
    EXPECT_EQ(GetUStrWidth("a\xC3\xA9" "a"), 5 + 7 + 5);
    // Now each byte is a character of its own: 5 + 100 + 200 = 305.
    EnableUnicode = 0;
    EXPECT_EQ(GetUStrWidth("a\xC3\xA9"), 5 + 100 + (200));
    EXPECT_EQ(GetUStrWidth(""), 0);
    EXPECT_EQ(GetUStrWidth(nullptr), 0);
    std::string longText(20000, 'a');
    EXPECT_EQ(GetUStrWidth(longText.c_str()), 10000 * 5) << "at most 10,000 bytes are read";
}

TEST_F(GlyphFonts, CharactersAreQueuedPerTextureAndDrawnAsQuads) {
    Font(0, Record('A', 32, 16, 8, 10, 9, 2, 3) + Record('B', 0, 0, 4, 4, 5, 0, 0));
    Font(1, Record('C', 64, 32, 16, 8, 9, 0, 0));
    InitUniTbl();
    device->ClearCalls();
    DrawUChar(100, 50, 0xFF00FF00, 'A');
    DrawUChar(110, 50, 0xFF00FF00, 'B');
    EXPECT_EQ(device->CountCalls("DrawIndexedFromMemory"), 0) << "queued until flushed";
    // The queue holds glyphs of one texture at a time, so 'C' from the second font forces 'A' and
    // 'B' out and then waits itself.
    DrawUChar(120, 50, 0xFF0000FF, 'C');
    ASSERT_EQ(device->CountCalls("DrawIndexedFromMemory"), 1) << "a new texture flushes the batch";
    const cRecordingDevice::Call* first = device->LastCall("DrawIndexedFromMemory");
    ASSERT_EQ(first->Vertices.size(), 8 * sizeof(cVertex::PositionColoredTextured));
    const cVertex::PositionColoredTextured* v = Vertices(first);
    EXPECT_FLOAT_EQ(v[0].Pos.x, 102);
    EXPECT_FLOAT_EQ(v[0].Pos.y, 54) << "top = y + y offset + 1";
    // The corner opposite v[0]: 102 + width 8 and 54 + height 10.
    EXPECT_FLOAT_EQ(v[2].Pos.x, 110);
    EXPECT_FLOAT_EQ(v[2].Pos.y, 64);
    // The cell's edge is moved in by 0.0005 of a texel before the division. The far edge adds the
    // plain cell size to it, so it carries the same shift.
    EXPECT_FLOAT_EQ(v[0].TexCoord.x, 32.0005f / 128);
    // Images are loaded bottom row first: a cell counted from the image's top has v turned.
    EXPECT_FLOAT_EQ(v[0].TexCoord.y, 1 - 16.0005f / 64);
    EXPECT_FLOAT_EQ(v[2].TexCoord.x, 32.0005f / 128 + 8.0f / 128);
    EXPECT_FLOAT_EQ(v[2].TexCoord.y, 1 - (16.0005f / 64 + 10.0f / 64));
    EXPECT_EQ(v[3].Color, 0xFF00FF00u);
    const cRecordingDevice::Call* bound = device->LastCall("SetTexture");
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->Args[0], 0) << "stage 0";
    EXPECT_EQ(bound->Args[1], UCharSet[0].texture);

    FlushUText();
    ASSERT_EQ(device->CountCalls("DrawIndexedFromMemory"), 2);
    EXPECT_EQ(device->LastCall("DrawIndexedFromMemory")->Vertices.size(), 4 * sizeof(cVertex::PositionColoredTextured));
    // Red and blue change places, which the green of the first two glyphs could not show.
    EXPECT_EQ(Vertices(device->LastCall("DrawIndexedFromMemory"))[0].Color, 0xFFFF0000u)
        << "the blue of the colour word lands in the vertex's third byte";
    EXPECT_EQ(device->LastCall("SetTexture")->Args[1], UCharSet[2].texture);
    FlushUText();
    EXPECT_EQ(device->CountCalls("DrawIndexedFromMemory"), 2) << "nothing left to draw";
    EXPECT_EQ(device->ShaderName(static_cast<int>(device->LastCall("SetShader")->Args[0])), "text2");

    DrawUChar(0, 0, 0, 'Z');
    FlushUText();
    EXPECT_EQ(device->CountCalls("DrawIndexedFromMemory"), 2) << "a code without a glyph draws nothing";
}

// Drawing a text ends with `FlushText`: the glyphs queued last reach the screen then, and do not
// wait for whatever text comes next (a menu bar's last title would stay undrawn otherwise).
TEST_F(GlyphFonts, FlushTextDrawsTheQueuedGlyphs) {
    Font(0, Record('H', 0, 0, 8, 10, 9, 0, 0));
    InitUniTbl();
    device->ClearCalls();
    DrawUChar(392, 4, 0xFFFFFFFF, 'H');
    EXPECT_EQ(device->CountCalls("DrawIndexedFromMemory"), 0);
    // FlushText must reach the glyph queue as well as the immediate batches.
    FlushText();
    ASSERT_EQ(device->CountCalls("DrawIndexedFromMemory"), 1) << "the glyph is drawn at the flush";
    EXPECT_FLOAT_EQ(Vertices(device->LastCall("DrawIndexedFromMemory"))[0].Pos.x, 392);
    FlushText();
    EXPECT_EQ(device->CountCalls("DrawIndexedFromMemory"), 1) << "nothing left to draw";
}

} // namespace
