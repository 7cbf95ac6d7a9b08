// The reference pictures: assigning pictures (sizes, content rectangle, unreadable files), the
// current slot, the drawing alphas, typed moves and scales, the placer's change on all planes,
// the scene chunk and the undo record, and damaged blocks changing nothing.
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "ClassEngine/reflection/_int.h"
#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "MC/primitives/SheetPlacer.h"
#include "MC/tool/RefImageFlags.h"
#include "paint/aux/StillImage.h"
#include "paint/aux/StillImageTool.h"
#include "paint/aux/StillImgUndo.h"

#include "../../support/TempFolder.h"

#include "LogLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using comms::cVec3;
using Bytes = std::vector<unsigned char>;

void ExpectVec(const cVec3& a, const cVec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_NEAR(a.z, b.z, 1e-5);
}

// Sets up a recording render and a temporary folder for the picture files. The three slots in SImg
// are static, like the opacities and the flags for all planes, so each test starts and ends with
// ResetSlots.
class StillImages : public ::testing::Test {
protected:
    // The order counts: the render comes first, then the codecs and the image service that load
    // pictures, then the hooks that go through IRS. The slots are reset last, when all of these
    // are ready.
    void SetUp() override {
        ASSERT_FALSE(dir.Path().empty());
        comms::cRender::SetInstance(new comms::cRecordingDevice);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        // Textures are saved by file name, as the program's start-up sets it.
        _TextureID::GetTextureName = [](int id) { return IRS->GetTextureName(id); };
        _TextureID::GetTextureID = [](const char* name, bool clamp) { return IRS->GetTextureID(name, clamp); };
        StillImage::InitPlacer();
        ResetSlots();
    }
    // The slots are cleared while the render still exists. The hooks go back to null because they
    // call into IRS, which they must not do once the render is freed.
    void TearDown() override {
        ResetSlots();
        comms::cRender::Free(true);
        comms::cRender::s_Images = nullptr;
        _TextureID::GetTextureName = nullptr;
        _TextureID::GetTextureID = nullptr;
    }
    // Slot k gets its normal along world axis k, so slot 2 faces the view along z. The axes are
    // written after Reset because Reset changes the current slot's frame. The fields are set one
    // by one, with the default content rectangle copied from a fresh object.
    static void ResetSlots() {
        StillImageTool().OnClear();
        for (int k = 0; k < 3; ++k) {
            StillImage fresh;
            StillImage& s = SImg[k];
            s.SizeX = s.SizeY = s.VisibleSizeX = s.VisibleSizeY = 256;
            s.Center = cVec3::Zero;
            std::memcpy(s.ContentRect, fresh.ContentRect, sizeof s.ContentRect);
        }
        StillImage::Reset();  // only the current slot; the frames of all three:
        const cVec3 n[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        const cVec3 ax[3] = {{0, 0, -1}, {1, 0, 0}, {1, 0, 0}};
        const cVec3 ay[3] = {{0, 1, 0}, {0, 0, -1}, {0, 1, 0}};
        for (int k = 0; k < 3; ++k) {
            SImg[k].Normal = n[k];
            SImg[k].AxisX = ax[k];
            SImg[k].AxisY = ay[k];
        }
        // These two opacities are the base of the 63 and 85 expected in the drawing test.
        StillImage::PreviewOpacity = 0.5f;
        StillImage::PreviewOpacityIns = 0.25f;
        StillImage::ShowAllPlanes = StillImage::TransformAll = false;
    }
    // A w x h picture file, green above 128 exactly inside the rectangle (x, y, width, height) in
    // the file's row order (the writer turns the rows over).
    std::string Picture(const char* name, int w, int h, int gx = 0, int gy = 0, int gw = 0, int gh = 0) {
        comms::cImage image;
        EXPECT_TRUE(CreateRgbaImage(image, w, h));
        unsigned* px = reinterpret_cast<unsigned*>(image.GetPixels());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool in = x >= gx && x < gx + gw && y >= gy && y < gy + gh;
                // Outside the rectangle green is exactly 128, so a test for "128 or more" would
                // take in the whole picture. Another channel is 0xF0 in every pixel, so a bound
                // taken from the wrong channel would show as well.
                px[(h - 1 - y) * w + x] = 0xFF000000u | (in ? 0xC8u : 0x80u) << 8 | 0xF0u << 16;
            }
        const std::string path = dir / name;
        EXPECT_TRUE(SaveRgbaImage(image, path.c_str()));
        return path;
    }
    static Bytes Saved() {
        MemoryBinStream s;
        StillImageTool().SaveData(s);
        return Bytes(s.GetData(), s.GetData() + s.Size());
    }
    static void Load(const Bytes& b) {
        MemoryBinStream s;
        // An empty vector may give a null data pointer, so nothing is written for it and the chunk
        // reaches LoadData with no bytes.
        if (!b.empty()) s.Write(b.data(), (long long)b.size());
        s.SetReadPos(0);
        StillImageTool().LoadData(s);
    }
    TempFolder dir{"morv_still"};
};

// The scale is the old visible height over the old pixel height, and the new picture is shown at
// that scale. With 128 for 256 pixels it is 0.5, so a 512 x 256 picture becomes 256 x 128. The
// width follows from the picture's aspect and not from the slot's old width.
TEST_F(StillImages, PicturesKeepTheWorldHeightPerPixelAndTakeTheirAspect) {
    struct Case {
        float visibleY, sizeY;
        float wantX, wantY;
    };
    const std::string path = Picture("wide.png", 512, 256);
    for (const Case& c : {Case{256, 256, 512, 256}, Case{128, 256, 256, 128}}) {
        // Both heights are set before each assignment, because the first case has already changed
        // them.
        SImg[1].VisibleSizeY = c.visibleY;
        SImg[1].SizeY = c.sizeY;
        StillImage::AssignTexture(1, path.c_str());
        EXPECT_EQ(SImg[1].SizeX, 512);
        EXPECT_EQ(SImg[1].SizeY, 256);
        EXPECT_FLOAT_EQ(SImg[1].VisibleSizeX, c.wantX);
        EXPECT_FLOAT_EQ(SImg[1].VisibleSizeY, c.wantY);
        EXPECT_NE(SImg[1].TextureID, -1);
        EXPECT_TRUE(SImg[1].Visible);
        EXPECT_TRUE(RefImageFlags::Visible[1]);
    }
}

TEST_F(StillImages, ContentRectBoundsTheGreenPixels) {
    StillImage::AssignTexture(0, Picture("shape.png", 16, 8, 3, 1, 5, 4).c_str());
    EXPECT_EQ(std::vector<float>(SImg[0].ContentRect, SImg[0].ContentRect + 4), (std::vector<float>{3, 1, 5, 4}));
    // A picture without a green pixel gives an empty rectangle, and the bounds of the previous
    // picture must not stay behind.
    StillImage::AssignTexture(0, Picture("dark.png", 16, 8).c_str());
    EXPECT_EQ(std::vector<float>(SImg[0].ContentRect, SImg[0].ContentRect + 4), (std::vector<float>{0, 0, 0, 0}));
}

TEST_F(StillImages, UnreadableFileLeavesTheSlotWithoutPictureAndOneLogLine) {
    StillImage::AssignTexture(2, Picture("ok.png", 32, 16).c_str());
    ASSERT_NE(SImg[2].TextureID, -1);
    // The log's text is copied, since the log grows with the next line.
    const std::string before = comms::cLog::GetLog()->ToCharPtr();
    StillImage::AssignTexture(2, (dir / "missing.png").c_str());
    EXPECT_EQ(SImg[2].TextureID, -1);
    EXPECT_EQ(LogLinesSince(before), 1);
    EXPECT_EQ(SImg[2].VisibleSizeX, 32);  // sizes as the last good picture left them
}

TEST_F(StillImages, CurrentSlotFacesTheViewAndNeedsAPictureWhenAsked) {
    // Without a viewer the view runs along z.
    EXPECT_EQ(StillImage::GetCurrStill(false), 2);
    // With no picture in any slot there is nothing to choose from, and the answer falls back to 0.
    // The list below holds that same single slot.
    EXPECT_EQ(StillImage::GetCurrStill(true), 0);
    int list[3];
    ASSERT_EQ(StillImage::GetStillList(list), 1);
    EXPECT_EQ(list[0], 0);
    StillImage::AssignTexture(1, Picture("y.png", 8, 8).c_str());
    // Slot 1 is seen edge-on, but it is the only one with a picture, so it is chosen over slot 2,
    // which faces the view.
    EXPECT_EQ(StillImage::GetCurrStill(true), 1);
    // Equal dot products: the lower slot.
    SImg[0].Normal = SImg[1].Normal = cVec3(0, 0, 1);
    StillImage::AssignTexture(0, Picture("x.png", 8, 8).c_str());
    EXPECT_EQ(StillImage::GetCurrStill(true), 0);
    StillImage::ShowAllPlanes = true;
    // Showing all planes lists the three slots whether or not they have a picture: slot 2 has none
    // here.
    EXPECT_EQ(StillImage::GetStillList(list), 3);
}

// The front is drawn over the see-through pass, so its alpha only makes up the difference. For a
// front opacity of 0.5 over 0.25 it is (0.5 - 0.25) / (1 - 0.25) = 1/3, or 85 of 255. An alpha of
// -1 means that the pass is not drawn: nothing is wanted from it, or the pass beneath already
// covers more.
TEST_F(StillImages, PassAlphasMakeTheFrontReachItsOpacity) {
    struct Case {
        float front, inside;
        int seeThrough, frontAlpha;
    };
    for (const Case& c : {Case{0.5f, 0.25f, 63, 85}, Case{0.5f, 0, -1, 127}, Case{0.5f, 1, 255, -1}, Case{0, 0.25f, 63, -1}}) {
        StillImage::PreviewOpacity = c.front;
        StillImage::PreviewOpacityIns = c.inside;
        EXPECT_EQ(StillImage::SeeThroughAlpha(), c.seeThrough);
        EXPECT_EQ(StillImage::FrontAlpha(), c.frontAlpha);
    }
}

TEST_F(StillImages, TypedValuesMoveAndScaleThePlacerAndNonNumbersChangeNothing) {
    StillImage::AssignTexture(2, Picture("z.png", 100, 50).c_str());
    SheetPlacer& p = *StillImage::Placer;
    // The placer is given twice the picture's 100 x 50, so the results show that typed values work
    // on the placer's size and not on the slot's.
    p.SetParams(SImg[2].Center, SImg[2].Normal, SImg[2].AxisX, SImg[2].AxisY, 200, 100);
    // Value 3 is a width in percent: 150 makes 200 into 300 and leaves the height alone. Value 1
    // below is a move along y.
    StillImage::ApplyValue(3, "150");
    EXPECT_FLOAT_EQ(SImg[2].VisibleSizeX, 300);
    EXPECT_FLOAT_EQ(SImg[2].VisibleSizeY, 100);
    StillImage::ApplyValue(1, "-20.0");
    ExpectVec(SImg[2].Center, cVec3(0, -20, 0));
    // Text that doesn't parse must not be taken as 0, which would scale the height to nothing.
    for (const char* text : {"abc", "", " x5"}) {
        StillImage::ApplyValue(4, text);
        EXPECT_FLOAT_EQ(SImg[2].VisibleSizeY, 100) << text;
    }
    for (const StillImage& s : SImg) {
        EXPECT_TRUE(std::isfinite(s.VisibleSizeX) && std::isfinite(s.VisibleSizeY));
        EXPECT_GT(s.VisibleSizeY, 0);
    }
}

// The width of the Z picture runs along world x, and so does that of the Y picture, so both grow
// by 1.5 from 256 to 384. The X picture has its axes along z and y and keeps its size. The move by
// 4 along x reaches all three, even the X picture, for which it runs along the normal.
TEST_F(StillImages, WideningTheZPictureOnAllPlanesWidensTheYPictureOnly) {
    StillImage::TransformAll = true;
    const StillImage before[3] = {SImg[0], SImg[1], SImg[2]};
    SheetPlacer& p = *StillImage::Placer;
    p.SetParams(SImg[2].Center + cVec3(4, 0, 0), SImg[2].Normal, SImg[2].AxisX, SImg[2].AxisY, 1.5f * SImg[2].VisibleSizeX,
                SImg[2].VisibleSizeY);
    StillImage::TakePlacerChange(2);
    EXPECT_FLOAT_EQ(SImg[2].VisibleSizeX, 384);
    EXPECT_FLOAT_EQ(SImg[1].VisibleSizeX, 384);
    EXPECT_FLOAT_EQ(SImg[1].VisibleSizeY, before[1].VisibleSizeY);
    EXPECT_FLOAT_EQ(SImg[0].VisibleSizeX, before[0].VisibleSizeX);
    EXPECT_FLOAT_EQ(SImg[0].VisibleSizeY, before[0].VisibleSizeY);
    for (const StillImage& s : SImg) ExpectVec(s.Center, cVec3(4, 0, 0));
}

// A factor taken from a width of 0 would be 0 / 0 in the first case and 10 / 0 in the second, and
// it would spread to the other slots as NaN or infinity.
TEST_F(StillImages, APictureScaledToNothingOnAllPlanesLeavesTheOtherSlotsFinite) {
    // Typed "0" for ScaleX: the Z picture has no width, so no factor can be taken from it.
    StillImage::TransformAll = true;
    SImg[2].VisibleSizeX = 0;
    const StillImage before[3] = {SImg[0], SImg[1], SImg[2]};
    struct Case {
        const char* what;
        float sizeX, sizeY;
    };
    // The cases build on one another: each starts from the sizes and centres the last one left.
    // Three moves of 1 along y therefore add up to the 3 checked at the end.
    for (const Case& c : {Case{"no drag", 0, 256}, Case{"widened from nothing", 10, 256}, Case{"both", 10, 300}}) {
        SCOPED_TRACE(c.what);
        SheetPlacer& p = *StillImage::Placer;
        p.SetParams(SImg[2].Center + cVec3(0, 1, 0), SImg[2].Normal, SImg[2].AxisX, SImg[2].AxisY, c.sizeX, c.sizeY);
        StillImage::TakePlacerChange(2);
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(std::isfinite(SImg[k].VisibleSizeX) && std::isfinite(SImg[k].VisibleSizeY)) << k;
            EXPECT_TRUE(std::isfinite(SImg[k].Center.y)) << k;
        }
        // Only the width is compared. It runs along z, which no case scales, while the height runs
        // along y and may follow the growth from 256 to 300 in the last case.
        EXPECT_EQ(SImg[0].VisibleSizeX, before[0].VisibleSizeX) << "the X picture keeps its size";
    }
    EXPECT_NEAR(SImg[0].Center.y, before[0].Center.y + 3, 1e-4) << "the moves still reach every slot";
}

TEST_F(StillImages, FlipsTurnsAndResetWorkOnTheCurrentSlot) {
    StillImage& z = SImg[2];
    z.Rotate(90);
    // The size of the turn is checked without its direction, so either sense of rotation passes
    // here.
    EXPECT_NEAR(std::fabs(z.AxisX.y), 1, 1e-5);
    EXPECT_NEAR(cVec3::Dot(z.AxisX, z.AxisY), 0, 1e-5);
    // From the other side of the plane the same angle turns it the same way on screen.
    StillImage other = z;
    other.Normal = -z.Normal;
    other.Rotate(-90);
    z.Rotate(-90);
    ExpectVec(other.AxisX, z.AxisX);
    ExpectVec(z.AxisX, cVec3(1, 0, 0));
    // FlipX and Reset name no slot and work on the current one. Without a viewer that is slot 2,
    // even though it has no picture.
    StillImage::FlipX();
    ExpectVec(z.AxisX, cVec3(-1, 0, 0));
    z.SizeX = 40;
    z.SizeY = 20;
    z.Center = cVec3(1, 2, 3);
    // Reset shows the picture at one unit per pixel, so the visible size becomes 40 x 20, centred
    // on the origin.
    StillImage::Reset();
    ExpectVec(z.AxisX, cVec3(1, 0, 0));
    EXPECT_EQ(z.VisibleSizeX, 40);
    EXPECT_EQ(z.VisibleSizeY, 20);
    ExpectVec(z.Center, cVec3::Zero);
}

TEST_F(StillImages, SceneChunkRoundTripsTheThreeSlots) {
    const std::string path = Picture("pic.png", 64, 32, 1, 3, 2, 2);
    StillImage::AssignTexture(0, path.c_str());
    SImg[0].Center = cVec3(1.5f, -2, 3);
    SImg[1].VisibleSizeX = 77;
    SImg[2].AxisY = cVec3(0, 0, 1);
    const Bytes body = Saved();
    // Each block: its length, then the text with its terminating zero.
    size_t at = 0;
    for (int k = 0; k < 3; ++k) {
        ASSERT_LE(at + 4, body.size());
        // The length is stored low byte first and counts the terminating zero, so the next block
        // starts 4 + n bytes further on.
        const unsigned n = body[at] | body[at + 1] << 8 | body[at + 2] << 16 | unsigned(body[at + 3]) << 24;
        ASSERT_LE(at + 4 + n, body.size());
        EXPECT_EQ(body[at + 4 + n - 1], 0);
        // No zero may come before the last byte, or the text would end earlier than its length
        // says.
        EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(&body[at + 4])), n - 1);
        at += 4 + n;
    }
    // The three blocks must use up the chunk exactly, with nothing after them.
    EXPECT_EQ(at, body.size());

    StillImageTool().OnClear();
    // One field is changed in each slot, so each block has to be read back into its own slot for
    // the checks below to pass.
    SImg[0].Center = SImg[2].AxisY = cVec3::Zero;
    SImg[1].VisibleSizeX = 1;
    Load(body);
    EXPECT_EQ(Saved(), body);
    ExpectVec(SImg[0].Center, cVec3(1.5f, -2, 3));
    EXPECT_EQ(SImg[1].VisibleSizeX, 77);
    ExpectVec(SImg[2].AxisY, cVec3(0, 0, 1));
    // The chunk names the picture's file, so loading fetches the texture again, which needs the
    // file still in the temporary folder.
    ASSERT_NE(SImg[0].TextureID, -1);
    EXPECT_TRUE(SImg[0].Visible);
    EXPECT_EQ(std::vector<float>(SImg[0].ContentRect, SImg[0].ContentRect + 4), (std::vector<float>{1, 3, 2, 2}));
}

TEST_F(StillImages, UndoRecordPutsAMovedSlotBack) {
    MemoryBinStream record;
    // The record is taken before the change. Undo reads it from the start, hence the read position
    // put back to 0.
    WriteStillBlocks(record);
    SImg[1].Center = cVec3(9, 9, 9);
    SImg[1].VisibleSizeY = 5;
    record.SetReadPos(0);
    StillImgUndo().Undo(record);
    ExpectVec(SImg[1].Center, cVec3::Zero);
    EXPECT_EQ(SImg[1].VisibleSizeY, 256);
    EXPECT_EQ(StillImgUndo().GetMagic(), unsigned('S') << 24 | 'I' << 16 | 'M' << 8 | 'G');
}

TEST_F(StillImages, DamagedChunksAreRefusedWithOneLineAndChangeNothing) {
    StillImage::AssignTexture(1, Picture("pic.png", 8, 4).c_str());
    const Bytes good = Saved();
    std::vector<std::pair<std::string, Bytes>> damaged;
    // Covers every shorter length, from an empty chunk to one lacking only its last byte. Cuts in
    // the third block leave two good blocks before them, so all three have to be read before any
    // slot is changed.
    for (size_t cut = 0; cut < good.size(); ++cut)
        damaged.emplace_back("cut at " + std::to_string(cut), Bytes(good.begin(), good.begin() + long(cut)));
    Bytes noZero = good;
    // The last byte of the first text is at 4 + n - 1. Two bytes of the length are enough as long
    // as that text is shorter than 65536 bytes.
    noZero[4 + (noZero[0] | noZero[1] << 8) - 1] = ' ';
    damaged.emplace_back("first text without its zero", noZero);
    Bytes huge = good;
    // Setting the high byte gives a length of over two thousand million that is still positive as
    // a signed number, so a check for negative lengths alone would not stop it.
    huge[3] = 0x7F;
    damaged.emplace_back("first length beyond the chunk", huge);
    Bytes junk = good;
    junk[4] = junk[5] = 'x';
    damaged.emplace_back("first text not XML", junk);
    // Moved after the good chunk was saved, so the damaged ones carry an older centre. Applying
    // even one of their blocks would make the state differ.
    SImg[1].Center = cVec3(5, 6, 7);
    const Bytes state = Saved();
    for (const auto& [what, body] : damaged) {
        SCOPED_TRACE(what);
        const std::string before = comms::cLog::GetLog()->ToCharPtr();
        Load(body);
        EXPECT_EQ(Saved(), state);
        EXPECT_EQ(LogLinesSince(before), 1);
    }
}

TEST_F(StillImages, VisibleFlagsFollowTheVoxelToolsPanelBothWays) {
    StillImage::AssignTexture(1, Picture("flag.png", 8, 8).c_str());
    EXPECT_TRUE(RefImageFlags::Visible[1]);
    StillImage::Hide();  // the current slot: the one facing the view along z
    // Hide changes the slot's own flag, and the panel's copy has to follow at once, without
    // waiting for Process.
    EXPECT_EQ(RefImageFlags::Visible[2], SImg[2].Visible);
    RefImageFlags::Visible[1] = false;  // switched off in the voxel tool's panel
    // The other direction goes through Process, which carries a flag changed in the panel over to
    // the slot.
    StillImage::Process();
    EXPECT_FALSE(SImg[1].Visible);
    StillImage::HideAll();
    for (bool v : RefImageFlags::Visible) EXPECT_FALSE(v);
}

TEST_F(StillImages, DrawingGivesTheSeeThroughAndFrontPassesTheirAlphas) {
    auto* device = static_cast<comms::cRecordingDevice*>(comms::cRender::GetInstance());
    StillImage::AssignTexture(2, Picture("drawn.png", 8, 8).c_str());
    // The first vertex's colour of every drawn batch, in drawing order.
    const auto alphas = [&] {
        std::vector<int> out;
        for (const char* name : {"DrawArraysFromMemory", "DrawIndexedFromMemory"})
            for (const auto* call : device->CallsNamed(name)) {
                // A vertex starts with 12 bytes of position followed by 4 of colour, alpha in the
                // top byte. Batches too short for one such vertex are passed over.
                if (call->Vertices.size() < 16) continue;
                unsigned colour = 0;
                std::memcpy(&colour, call->Vertices.data() + 12, 4);
                out.push_back(int(colour >> 24));
            }
        return out;
    };
    // Calls recorded while the picture was being assigned are dropped, so only those of Render are
    // counted.
    device->ClearCalls();
    StillImage::Render();
    EXPECT_EQ(alphas(), (std::vector<int>{63, 85}));
    // With culling off the sheet is drawn whichever side of it faces the view.
    EXPECT_EQ(comms::cRender::GetCullMode(), comms::cCullMode::None);
    device->ClearCalls();
    // An opaque see-through pass already covers more than the 0.5 asked of the front, so a single
    // batch at 255 is left.
    StillImage::PreviewOpacityIns = 1;
    StillImage::PreviewOpacity = 0.5f;
    StillImage::Render();
    EXPECT_EQ(alphas(), (std::vector<int>{255})) << "the front pass is skipped";
}

} // namespace
