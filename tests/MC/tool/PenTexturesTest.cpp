// The pen's device textures: made only when their inputs change, from the shape's weights, the
// pattern's green channel or grey values, and the mask with its inversion.
#include "MC/sculpt/BrushFieldFunctions.h"
#include "MC/sculpt/SculptPenHooks.h"
#include "MC/tool/PenTextures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One recorded upload. The values are copied out of the caller's buffer, so they can be compared
// after the call has returned.
struct Upload {
    int slot, width, height;
    std::vector<float> values;
};

// A static behind a function, because the hook lambdas capture nothing. SetUp clears it before
// each test.
std::vector<Upload>& Uploads() {
    static std::vector<Upload> uploads;
    return uploads;
}

// The inputs that the hook copies out at each request. They are kept from one test to the next, so
// a test that needs a known start assigns a fresh PenTextureInputs first.
PenTextureInputs& Inputs() {
    static PenTextureInputs inputs;
    return inputs;
}

class PenTextures : public ::testing::Test {
protected:
    void SetUp() override {
        Uploads().clear();
        PenTextureHooks::AssignPenTexture = [](const float* v, int w, int h, int slot) {
            Uploads().push_back({slot, w, h, std::vector<float>(v, v + std::size_t(w) * std::size_t(h))});
        };
        PenTextureHooks::Inputs = [](PenTextureInputs& in) { in = Inputs(); };
    }
    void TearDown() override {
        PenTextureHooks::AssignPenTexture = nullptr;
        PenTextureHooks::Inputs = nullptr;
        SculptPenHooks::ShapeWeight = nullptr;
        SculptPenHooks::Falloff = nullptr;
    }
    // Lists the slots in upload order, so a comparison checks at once which textures were rebuilt,
    // how often and in what order.
    std::vector<int> Slots() const {
        std::vector<int> slots;
        for (const Upload& u : Uploads()) slots.push_back(u.slot);
        return slots;
    }
};

TEST_F(PenTextures, RebuiltOnlyWhenTheirInputsChange) {
    // These serve as distinct addresses that identify a shape, a pen and a mask holder. Their
    // values are not used.
    static int shape, pen, holder;
    static const unsigned pixels[2] = {0xFF00FF00, 0xFF008000};  // green 255 and 128
    PenTextureInputs& in = Inputs();
    in = PenTextureInputs{};
    in.Shape = &shape;
    in.Pen = &pen;
    in.HasChannel[0] = true;
    in.Channels[0].Width = 2;
    in.Channels[0].Height = 1;
    in.Channels[0].Pixels = pixels;
    SyncPenTextures();
    SyncPenTextures();  // nothing changed: nothing uploaded again
    // Slot 0 is the shape and slot 1 the pattern. Two entries after two calls mean that the second
    // call uploaded nothing.
    ASSERT_EQ(Slots(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Uploads()[0].width, 256);
    EXPECT_EQ(Uploads()[0].height, 256);
    EXPECT_EQ(Uploads()[1].values, (std::vector<float>{1.0f, 128 / 255.0f}));

    Uploads().clear();
    // The pixel address stays the same after an edit, so the counter is what gives the change
    // away. The shape's inputs are untouched, and slot 0 must not appear again.
    in.Channels[0].Counter = 1;  // an edit of the pattern
    in.MaskHolder = &holder;     // a mask holder without a pattern
    SyncPenTextures();
    ASSERT_EQ(Slots(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Uploads()[1].width, 16);
    // Without a pattern the mask is a 16 x 16 texture of ones, which makes 256 values.
    EXPECT_EQ(Uploads()[1].values, std::vector<float>(256, 1.0f));

    // Switching the mask inversion re-uploads the mask, inverted.
    static const unsigned char grey[1] = {51};
    in.HasMask = true;
    in.Mask.Width = in.Mask.Height = 1;
    in.Mask.Bytes = grey;
    Uploads().clear();
    // The first sync uploads the new mask, the second the inverted one. The grey value 51 gives 51
    // / 255 = 0.2, and the inversion turns it into 1 - 0.2 = 0.8.
    SyncPenTextures();
    in.InvertMask = true;
    SyncPenTextures();
    ASSERT_EQ(Slots(), (std::vector<int>{2, 2}));
    EXPECT_FLOAT_EQ(Uploads()[0].values[0], 0.2f);
    EXPECT_FLOAT_EQ(Uploads()[1].values[0], 0.8f);

    // The falloff is part of the shape's key.
    Uploads().clear();
    in.Falloff = 0.5f;
    SyncPenTextures();
    EXPECT_EQ(Slots(), (std::vector<int>{0}));
}

TEST_F(PenTextures, PatternShapeValuesAreFalloffTimesWeight) {
    static int shape;
    SculptPenHooks::Falloff = [] { return 1.0f; };
    SculptPenHooks::ShapeWeight = [](float x, float y) { return 0.5f + 0.25f * x + 0.125f * y; };
    PenTextureInputs& in = Inputs();
    in = PenTextureInputs{};
    in.Shape = &shape;
    in.FocalShift = 0.25f;  // a new key even if the address repeats
    in.PatternShape = true;
    in.PatternWidth = 4;
    in.PatternHeight = 2;
    SyncPenTextures();
    ASSERT_FALSE(Uploads().empty());
    const Upload& u = Uploads()[0];
    ASSERT_EQ(u.slot, 0);
    ASSERT_EQ(u.width, 4);
    ASSERT_EQ(u.height, 2);
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 4; ++i) {
            // Samples start at -1 and stop one step short of +1: for width 4, x runs through -1,
            // -0.5, 0 and 0.5, and for height 2, y is -1 and 0. At the first sample the weight is
            // 0.5 - 0.25 - 0.125 = 0.125.
            const float x = 2.0f * i / 4 - 1, y = 2.0f * j / 2 - 1;
            EXPECT_FLOAT_EQ(u.values[j * 4 + i], TransformFalloff2(x * x + y * y) * (0.5f + 0.25f * x + 0.125f * y));
        }
    }
    // A pattern shape without a height makes 256 rows.
    Uploads().clear();
    in.PatternHeight = 0;
    in.FocalShift = 0.5f;  // the size is not part of the key: another shape state
    SyncPenTextures();
    ASSERT_FALSE(Uploads().empty());
    EXPECT_EQ(Uploads()[0].width, 4);
    EXPECT_EQ(Uploads()[0].height, 256);
}

TEST_F(PenTextures, PatternUploadChoosesItsChannel) {
    static const unsigned first[1] = {0x00001100}, second[1] = {0x00003300};
    static const unsigned char grey[1] = {0x22};
    struct Case {
        const unsigned* pixels;
        const unsigned* pixels2;
        const unsigned char* bytes;
        int width;
        float value;  // 1 with a 16 x 16 texture
    };
    // Each source has its own value, so the result names the one used. The second pixel array wins
    // when both are present, the first wins over the grey bytes, and the bytes serve when there
    // are no pixels. A second array alone, or a width of 0, falls back to ones.
    const Case cases[] = {
        {first, nullptr, grey, 1, 0x11 / 255.0f},  {first, second, nullptr, 1, 0x33 / 255.0f},
        {nullptr, nullptr, grey, 1, 0x22 / 255.0f}, {nullptr, second, nullptr, 1, 1},  // second array alone
        {first, nullptr, nullptr, 0, 1},                                              // no width
    };
    for (const Case& c : cases) {
        PenPatternView p;
        p.Width = c.width;
        p.Height = 1;
        p.Pixels = c.pixels;
        p.Pixels2 = c.pixels2;
        p.Bytes = c.bytes;
        Uploads().clear();
        // Inversion is requested for slot 1 and must change nothing: 0x11 still comes out as 17 /
        // 255.
        AssignTPToPenTex(1, &p, true);  // the inversion is the mask's only
        ASSERT_EQ(Uploads().size(), 1u);
        // A value of 1 marks the fallback rows of the table, which get the 16 x 16 texture. The
        // other rows keep the pattern's width of 1.
        EXPECT_EQ(Uploads()[0].width, c.width == 1 && c.value != 1 ? 1 : 16);
        EXPECT_FLOAT_EQ(Uploads()[0].values[0], c.value);
    }
    Uploads().clear();
    // The missing pattern yields ones even in the mask's slot with inversion on, so the fallback
    // itself is not inverted.
    AssignTPToPenTex(2, nullptr, true);
    EXPECT_EQ(Uploads()[0].values, std::vector<float>(256, 1.0f));
}

TEST_F(PenTextures, NoDeviceNoTextures) {
    PenTextureHooks::AssignPenTexture = nullptr;
    static int shape;
    Inputs().Shape = &shape;
    // A changed shape state gives the sync a reason to upload, so the empty list is due to the
    // missing hook and not to unchanged inputs.
    Inputs().FocalShift = 0.75f;
    SyncPenTextures();
    AssignTPToPenTex(1, nullptr, false);
    EXPECT_TRUE(Uploads().empty());
}

}  // namespace
