// Font format files, font lookup, and drawing and measuring strings through the recording device.
#include "RenderFixture.h"

#include "framework/platform/cFile.h"
#include "framework/render/cViewer.h"

#include <cstring>

using namespace comms;

namespace {

// Glyph table indexes of the characters the tests look at.
constexpr int kCodeA = 'A';
constexpr int kCodeSpace = ' ';

// A font whose glyphs are easy to follow: every character is 10 wide with a 1-pixel margin,
// 14 high, starts 1 left of the pen, ends 2 above it and advances 8; the blank advances 4.
cRender::FontFormat TestFormat() {
    cRender::FontFormat f;
    f.TopOffset = 11;
    f.LineHeight = 16;
    f.GlyphMargin = 1;
    for (int c = 0; c < 256; c++) {
        cRender::Glyph& g = f.Glyphs[c];
        g.u0 = c / 256.0f;
        g.v0 = 0.75f;
        g.u1 = (c + 1) / 256.0f;
        g.v1 = 0.5f;
        g.xOffset = -1;
        g.yOffset = 2;
        g.width = 10;
        g.height = 14;
        g.xAdvance = 8;
    }
    f.Glyphs[kCodeSpace] = cRender::Glyph();
    f.Glyphs[kCodeSpace].xAdvance = 4;
    return f;
}

std::string Bytes(const cRender::FontFormat& f) {
    cFile file;
    EXPECT_TRUE(f.Write(&file));
    return std::string(reinterpret_cast<const char*>(file.Data), file.Count);
}

class FontTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Fonts stay loaded for the run, so every test gets a font name of its own.
        name = std::string("Test ") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        Write("Fonts/" + name + ".ff", Bytes(TestFormat()));
        font = cRender::GetFontID(name.c_str());
        ASSERT_GE(font, 0);
        device->ClearCalls();
    }

    const cRecordingDevice::Call* Draw() const { return device->LastCall("DrawIndexedFromMemory"); }

    const cVertex::PositionColoredTextured* Vertices(const cRecordingDevice::Call* c) const {
        return reinterpret_cast<const cVertex::PositionColoredTextured*>(c->Vertices.data());
    }

    std::string name;
    int font = -1;
};

void ExpectRect(const cRect& r, float l, float t, float rt, float b) {
    EXPECT_FLOAT_EQ(r.left, l);
    EXPECT_FLOAT_EQ(r.top, t);
    EXPECT_FLOAT_EQ(r.right, rt);
    EXPECT_FLOAT_EQ(r.bottom, b);
}

TEST(FontFormat, WriteAndReadRoundTrip) {
    const cRender::FontFormat f = TestFormat();
    cFile file;
    ASSERT_TRUE(f.Write(&file));
    ASSERT_EQ(file.Count, cRender::FontFormat::FileSize);
    EXPECT_EQ(file.Data[8], 16);                        // line height
    EXPECT_EQ(file.Data[12 + 40 * 'A' + 24], 10);       // width of 'A'
    EXPECT_EQ(file.Data[10252], 1);                     // glyph margin
    file.Pos = 0;
    cRender::FontFormat back;
    ASSERT_TRUE(back.Read(file));
    EXPECT_EQ(back.TopOffset, 11);
    EXPECT_EQ(back.GlyphMargin, 1);
    EXPECT_FLOAT_EQ(back.Glyphs[kCodeA].u0, 'A' / 256.0f);
    EXPECT_EQ(back.Glyphs[kCodeA].yOffset, 2);
    EXPECT_EQ(back.Glyphs[kCodeSpace].xAdvance, 4);
}

TEST_F(FontTest, LookupIgnoresCaseAndDoesNotReload) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(c));
    EXPECT_EQ(cRender::GetFontID(lower.c_str()), font);
    EXPECT_EQ(device->CountCalls("GetTextureID"), 0);
    const cRender::Font* f = cRender::GetFont(font);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Format.LineHeight, 16);
    EXPECT_EQ(device->Textures[f->TextureID].Name, "Fonts/" + name);
    EXPECT_EQ(cRender::GetFont(-1), nullptr);
    EXPECT_EQ(cRender::GetFont(cRender::s_Fonts.Count()), nullptr);
    EXPECT_EQ(cRender::GetFontID(""), -1);
    EXPECT_EQ(cRender::GetFontID(nullptr), -1);
}

TEST_F(FontTest, ShortOrMissingFilesAndTexturesLoadNoFont) {
    const int count = cRender::s_Fonts.Count();
    Write("Fonts/Short.ff", Bytes(TestFormat()).substr(0, 10252));
    EXPECT_EQ(cRender::GetFontID("Short"), -1);
    EXPECT_TRUE(Logged("Font format file \"Fonts/Short.ff\" has wrong size."));
    EXPECT_EQ(cRender::GetFontID("Nowhere"), -1);
    Write("Fonts/Blind.ff", Bytes(TestFormat()) + "extra bytes are not read");
    device->MissingTextures.insert("Fonts/Blind");
    EXPECT_EQ(cRender::GetFontID("Blind"), -1);
    EXPECT_EQ(cRender::s_Fonts.Count(), count);
    device->MissingTextures.clear();  // the failure is not remembered
    EXPECT_EQ(cRender::GetFontID("Blind"), count);
}

TEST_F(FontTest, GlyphQuadsFollowThePen) {
    const cRect r = cRender::DrawString(font, "AB", 10.4f, 20.6f);
    ExpectRect(r, 10, 5, 26, 21);  // pen starts at (10, 21), advances 8 twice
    const cRecordingDevice::Call* c = Draw();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Args, (std::vector<double>{cTopology::TriangleList, 8, 12, 4}));
    ASSERT_EQ(c->Vertices.size(), 8 * sizeof(cVertex::PositionColoredTextured));
    const auto* v = Vertices(c);
    // 'A': left 9, bottom 19, right 19, top 5; then (left-bottom, left-top, right-top, right-bottom).
    EXPECT_EQ(v[0].Pos, cVec3(9, 19, 0));
    EXPECT_EQ(v[1].Pos, cVec3(9, 5, 0));
    EXPECT_EQ(v[2].Pos, cVec3(19, 5, 0));
    EXPECT_EQ(v[3].Pos, cVec3(19, 19, 0));
    EXPECT_EQ(v[4].Pos, cVec3(17, 19, 0));
    EXPECT_FLOAT_EQ(v[0].TexCoord.y, 0.5f);
    EXPECT_FLOAT_EQ(v[1].TexCoord.y, 0.75f);
    EXPECT_FLOAT_EQ(v[2].TexCoord.x, ('A' + 1) / 256.0f);
    EXPECT_EQ(v[0].Color, 0xFF000000u);  // black without a colour
    int indices[12];
    std::memcpy(indices, c->Indices.data(), sizeof indices);
    const int expected[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    for (int i = 0; i < 12; i++) EXPECT_EQ(indices[i], expected[i]);
}

TEST_F(FontTest, DrawingSetsTheFontStatesAndLeavesThemSet) {
    cRender::SetWireframe(true);
    cRender::SetCullMode(cCullMode::Back);
    cRender::DrawString(font, "x", 0, 0);
    const int shader = static_cast<int>(device->LastCall("SetShader")->Args[0]);
    EXPECT_EQ(device->ShaderName(shader), "Font");
    EXPECT_EQ(device->Shaders[shader].VertexFormat, cVertex::PositionColoredTextured::FormatID);
    const cRecordingDevice::Call* tex = device->LastCall("SetTexture");
    EXPECT_EQ(device->Samplers[static_cast<int>(tex->Args[0])].second, "s_Glyphs");
    EXPECT_EQ(tex->Args[1], cRender::GetFont(font)->TextureID);
    EXPECT_EQ(cRender::GetBlendState(),
              cRender::GetBlendStateID(cBlendFactor::SrcAlpha, cBlendFactor::InvSrcAlpha, cBlendMode::Add, 15));
    EXPECT_EQ(cRender::GetDepthState(), -1);
    EXPECT_EQ(cRender::GetCullMode(), cCullMode::None);
    EXPECT_TRUE(cRender::GetWireframe());
    const auto wires = device->CallsNamed("SetWireframe");
    ASSERT_EQ(wires.size(), 3u);
    EXPECT_EQ(wires[1]->Args[0], 0);  // off while drawing, back on after
    EXPECT_EQ(wires[2]->Args[0], 1);
}

TEST_F(FontTest, ColourCodesTintUnlessAColourIsGiven) {
    const char* text = "#ff0000ffAB";
    EXPECT_EQ(cStr::LengthWithoutColors(text), 2);
    cRect r = cRender::DrawString(font, text, 0, 0);
    EXPECT_FLOAT_EQ(r.right, 16);
    EXPECT_EQ(Vertices(Draw())[0].Color, 0xFF0000FFu);
    EXPECT_EQ(Draw()->Args[1], 8);
    const cColor green(0, 1, 0, 0.5f);
    cRender::DrawString(font, text, 0, 0, &green);
    EXPECT_EQ(Vertices(Draw())[7].Color, 0x8000FF00u);
}

TEST_F(FontTest, IncompleteColourCodeIsDrawnAsText) {
    const cRect r = cRender::DrawString(font, "#12ab", 0, 0);
    EXPECT_FLOAT_EQ(r.right, 40);
    EXPECT_EQ(Draw()->Args[1], 20);
}

TEST_F(FontTest, BlanksAdvanceWithoutInk) {
    const cRect cell = cRender::DrawString(font, "   ", 0, 0, 0, nullptr, 2);
    ExpectRect(cell, 0, -16, 18, 0);
    EXPECT_EQ(Draw(), nullptr);
    EXPECT_TRUE(cRender::MeasureStringTightRect(font, "  ").IsEmpty());
    ExpectRect(cRender::DrawString(font, "", 5, 5), 0, 0, 0, 0);
    ExpectRect(cRender::DrawString(font + 1000, "A", 5, 5), 0, 0, 0, 0);
}

TEST_F(FontTest, MeasuringDrawsNothing) {
    ExpectRect(cRender::MeasureStringCells(font, "AB"), 0, -16, 16, 0);
    // Ink of "AB": glyph rectangles shrunk by the margin, (0, -15, 16, -3), moved to left 0, bottom 0.
    ExpectRect(cRender::MeasureStringTightRect(font, "AB"), 0, -12, 16, 0);
    EXPECT_TRUE(device->Calls.empty());
}

struct AlignCase {
    int flags;
    float left, top;
};

TEST_F(FontTest, AlignmentFlags) {
    // Cell of "AB" at (100, 50): (100, 34, 116, 50).
    const AlignCase cases[] = {
        {0, 100, 34},
        {cRender::AlignCenterX, 92, 34},
        {cRender::AlignCenterX | cRender::AlignRight, 92, 34},
        {cRender::AlignRight, 84, 34},
        {cRender::AlignCenterY, 100, 42},
        {cRender::AlignTopOffset, 100, 45},
        {cRender::AlignTopOffset | cRender::AlignTop, 100, 45},
        {cRender::AlignTop, 100, 50},
    };
    for (const AlignCase& c : cases) {
        const cRect r = cRender::DrawString(font, "AB", 100, 50, c.flags | cRender::MeasureOnly, nullptr);
        EXPECT_FLOAT_EQ(r.left, c.left) << c.flags;
        EXPECT_FLOAT_EQ(r.top, c.top) << c.flags;
        EXPECT_FLOAT_EQ(r.GetWidth(), 16) << c.flags;
    }
    cRender::DrawString(font, "A", 100, 50, cRender::AlignRight);
    EXPECT_EQ(Vertices(Draw())[0].Pos, cVec3(91, 48, 0));  // moved left by the cell width 8
}

TEST_F(FontTest, WorldPointsAreProjectedByTheViewer) {
    cViewer viewer;
    cRender::SetViewer(&viewer);
    const cColor white = cColor::White;
    EXPECT_TRUE(cRender::DrawString(font, "A", cVec3(0, 0, 10), 0, &white) == cRect::Zero);  // behind
    EXPECT_EQ(Draw(), nullptr);
    const cRect r = cRender::DrawString(font, "A", cVec3(0, 0, -10), 0, &white);
    EXPECT_FLOAT_EQ(r.left, 320);
    EXPECT_FLOAT_EQ(r.bottom, 240);

    cMat4 shift;
    shift.Translation(0, 0, 20);
    cRender::SetWorldMatrix(shift);
    EXPECT_TRUE(cRender::DrawString(font, "A", cVec3(0, 0, -10)) == cRect::Zero);  // moved behind
    cRender::SetWorldMatrix(cMat4::Identity);
    EXPECT_FLOAT_EQ(cRender::DrawString(font, "A", cVec3(0, 0, -10)).left, 320);
}

TEST(GeneratedFonts, AreValidFontFiles) {
    for (const char* name : {"Calibri 11", "Calibri 16", "Calibri B24", "Tahoma 8", "Tahoma B8", "Comic Sans MS BI24"}) {
        const std::string path = std::string(MORV_FONTS_DIR) + "/" + name + ".ff";
        cFile file;
        ASSERT_TRUE(cIO::LoadFile(path.c_str(), &file, true)) << path;
        EXPECT_EQ(file.Count, cRender::FontFormat::FileSize) << name;
        cRender::FontFormat f;
        ASSERT_TRUE(f.Read(file));
        EXPECT_GT(f.LineHeight, 0) << name;
        const cRender::Glyph& a = f.Glyphs[kCodeA];
        EXPECT_GT(a.width, 2 * f.GlyphMargin) << name;
        EXPECT_GT(a.xAdvance, 0) << name;
        EXPECT_GT(a.v0, a.v1) << name;  // the top edge has the larger v
        EXPECT_GT(f.Glyphs[kCodeSpace].xAdvance, 0) << name;
        EXPECT_EQ(f.Glyphs[kCodeSpace].width, 0) << name;
        cFile texture;
        EXPECT_TRUE(cIO::LoadFile((std::string(MORV_FONTS_DIR) + "/" + name + ".tga").c_str(), &texture, true));
    }
}

} // namespace
