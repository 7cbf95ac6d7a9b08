// Image and colour swatches: the image box fitted to the texture's aspect and channel count,
// the colour patch, captions hanging left, the offset from the anchor's point of the parent's
// content, the requests, and no press taken.
#include "framework/render/cFormat.h"
#include "framework/widgets/cColorSwatch.h"
#include "framework/widgets/cImageSwatch.h"
#include "tests/framework/widgets/ControlFixture.h"
#include "tests/framework/widgets/ExpectRect.h"

using namespace comms;
using P = cTheme::Parts;

namespace {

class Swatch : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        skin.m_ImageSwatchSize = cVec2(64, 48);
        skin.m_ImageSwatchSizeRGBA = cVec2(80, 60);
        skin.m_ColorSwatchSize = cVec2(30, 14);
        skin.m_ImageSwatchFont = skin.m_ColorSwatchFont = skin.m_EditFont;
    }
    int Texture(int w, int h, cFormat::Enum format) {
        cRecordingDevice::Texture t;
        t.Name = "t";
        t.Width = w;
        t.Height = h;
        t.Format = format;
        device->Textures.push_back(t);
        return int(device->Textures.size()) - 1;
    }
};

TEST_F(Swatch, TheImageBoxKeepsTheTexturesAspectWithinTheSkinsBox) {
    struct Case {
        int w, h;
        cFormat::Enum format;
        float boxW, boxH;
    } cases[] = {
        {32, 32, cFormat::Rgba8, 60, 60},  // square: the full height, the width cut to it
        {32, 32, cFormat::Rgb8, 48, 48},
        {64, 32, cFormat::Rgb8, 64, 32},   // twice as wide: full width, half the height
        {32, 64, cFormat::Rgb8, 24, 48},   // twice as high: full height, half the width
        {256, 8, cFormat::Rgb8, 64, 16},   // never lower than an edit row
        {64, 64, cFormat::Dxt5, 60, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " format " << c.format);
        int id = Texture(c.w, c.h, c.format);
        cImageSwatch* s = Add(new cImageSwatch(form, &id, "", 10, -10, cRect::TopLeft, true, true));
        EXPECT_FLOAT_EQ(s->m_BoxRel.GetWidth(), c.boxW);
        EXPECT_FLOAT_EQ(s->m_BoxRel.GetHeight(), c.boxH);
        EXPECT_EQ(LastRequest(P::ImageSwatch)->TextureId, id);
        cWidgets::FreeWidget(s, true);
        form->m_Children.Free();
    }
    // No texture: the base box of a format without channels, no fitting.
    int none = -1;
    cImageSwatch* s = Add(new cImageSwatch(form, &none, "Map", 50, -10, cRect::TopLeft, true, true));
    ExpectRect(s->m_Bounds, 154, 422, 218, 470);
    ExpectRect(s->m_LabelRect, 154 - 24, 422, 154, 470);  // "Map" and two 3 px margins
    // A click neither focuses it nor is taken.
    Click(180, 440);
    Frame();
    EXPECT_FALSE(form->HasFocus(s));
    EXPECT_FALSE(s->OnButtonDown(93));
}

TEST_F(Swatch, TheColourPatchShowsTheBoundColourAtTheAnchorsPoint) {
    float colour[4] = {1, 0.5f, 0.25f, 1};
    cColorSwatch* s = Add(new cColorSwatch(form, colour, "Tint", 50, -10, cRect::TopLeft, true, true));
    ExpectRect(s->m_Bounds, 154, 456, 184, 470);
    EXPECT_FLOAT_EQ(s->GetRelBounds().left, 50 - 30);
    colour[1] = 0.75f;
    Frame();
    const cTheme::DrawArgs* a = LastRequest(P::ColorSwatch);
    EXPECT_FLOAT_EQ(a->Color.g, 0.75f);
    EXPECT_STREQ(a->Text.ToCharPtr(), "Tint");
    // Anchored at the right of the parent's content: offset from that point, not the top-left.
    form->m_FitContentWidth = true;
    s->m_Align = cRect::TopRight;
    s->m_X = -10;
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(s->m_Bounds.right, 496 - 10);
}

TEST_F(Swatch, ChannelCountsOfTheCompressedAndDepthFormats) {
    struct Case {
        cFormat::Enum format;
        int channels;
    } cases[] = {{cFormat::Dxt1, 3}, {cFormat::Dxt3, 4}, {cFormat::Dxt5, 4}, {cFormat::Depth16, 1},
                 {cFormat::Depth24, 1}, {cFormat::Depth24Stencil8, 1}, {cFormat::None, 0}, {cFormat::Rgbe8, 3}};
    for (const Case& c : cases) EXPECT_EQ(cFormat::GetChannelCount(c.format), c.channels) << c.format;
}

} // namespace
