// The welcome window's thumbnail groups (up to seven per row, their places, a folder without
// thumbnails) and their closing through the scene commands' hook.
#include "tests/ui/options/OptionsFixture.h"

#include "framework/images/cCodecDds.h"
#include "framework/images/cFormatInfo.h"
#include "framework/images/cImage.h"
#include "framework/platform/cFile.h"
#include "ui/interface/PenInterface.h"
#include "ui/interface/WelcomeWindowInstall.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/SceneFileHooks.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Builds the welcome window's thumbnail rows from files in a temporary data folder and checks the
// widgets that result. Most fixture tests hang their widgets on a bare parent, call PenInterface
// directly and read back child geometry, the per-group Thumbs lists and visibility flags. Much of
// the state is global (Thumbs, TmMode, TmbErased, the PenInterface window pointers, the scene
// hook), so what a test changes has to be put back by the test or by TearDown. The
// ShippedThumbnails tests at the end use no fixture and read the shipped data folder itself.
class WelcomeThumbnailsTest : public OptionsFixture {
protected:
    // The parent goes first, then the widget pass runs, and only then are the group lists emptied,
    // so no count carries over into the next test. With the hook back at null, the closing test's
    // non-null check proves that the install call set it.
    void TearDown() override {
        window.reset();
        GlobalProcessWidgets();
        for (DynArray<int, 15>& group : Thumbs) group.Clear();
        SceneFileHooks::CloseThumbnails = nullptr;
        OptionsFixture::TearDown();
    }
    // The content cannot be decoded, so the layouts these tests expect follow from file names and
    // their number alone. An empty list writes nothing.
    void PutThumbs(const char* folder, const std::vector<std::string>& names) {
        for (const std::string& name : names) Put(std::string("Textures/") + folder + "/" + name, "not an image");
    }
    // Keeps child order, which the row test relies on to compare the k-th thumbnail with the k-th
    // left edge. Children of other types in the frame are skipped.
    std::vector<BaseWidget*> ThumbsOf(BaseWidget* frame) {
        std::vector<BaseWidget*> found;
        for (int i = 0; i < frame->SubWidgets.NValues; i++)
            if (dynamic_cast<DrawTexRect*>(frame->SubWidgets[i])) found.push_back(frame->SubWidgets[i]);
        return found;
    }

    std::unique_ptr<BaseWidget> window = std::make_unique<BaseWidget>();
};

TEST_F(WelcomeThumbnailsTest, SevenThumbnailsShareTheRow) {
    // Nine names carry the thumbnail extension, in mixed order and one in capitals, so the limit
    // of seven has something to cut off; the png must not count.
    PutThumbs("PThumbs", {"g.dds", "a.dds", "c.DDS", "b.dds", "e.dds", "d.dds", "f.dds", "h.dds", "i.dds", "x.png"});
    int height = 0;
    BaseWidget* frame = PenInterface::instance()->AddThumbnailGroup(window.get(), 2, 70, 256, height);
    EXPECT_EQ(frame->X, 4);
    EXPECT_EQ(frame->Y, 70);
    EXPECT_EQ(frame->Width, 768);
    // A thumbnail is as tall as a seventh of the 768 wide row, with the fraction dropped: 768 / 7
    // = 109.71 gives 109.
    EXPECT_EQ(height, 109);
    const std::vector<BaseWidget*> thumbs = ThumbsOf(frame);
    ASSERT_EQ(thumbs.size(), 7u) << "only the first seven";
    // Left edges are k * 768 / 7 cut to whole pixels: k = 1 gives 109.71, so 109, and k = 6 gives
    // 658.29, so 658.
    const float xs[7] = {0, 109, 219, 329, 438, 548, 658};
    for (int k = 0; k < 7; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(thumbs[k]->X, xs[k]);
        // Each width runs to the next left edge, and the last one to 768, so rounding leaves no
        // gap or overlap. The widths come out as 109 or 110 and add up to exactly 768.
        EXPECT_EQ(thumbs[k]->Width, (k + 1 < 7 ? xs[k + 1] : 768) - xs[k]);
        EXPECT_EQ(thumbs[k]->Height, 109);
        EXPECT_EQ(thumbs[k]->Color, 0xFFC0C0C0u);
    }
    EXPECT_EQ(Thumbs[2].NValues, 7);
}

TEST_F(WelcomeThumbnailsTest, AFolderWithoutThumbnailsGivesTheDefaultHeight) {
    // The second case holds a file named just "dds", which has no extension and must not be taken
    // for a thumbnail.
    struct Case {
        const char* what;
        std::vector<std::string> files;
    } cases[] = {{"no folder", {}}, {"only other files", {"a.png", "dds"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutThumbs("DPThumbs", c.files);
        // Starts at 0 so that the 109 below can only come from the call, which has to set the
        // height even when it adds no thumbnail.
        int height = 0;
        BaseWidget* frame = PenInterface::instance()->AddThumbnailGroup(window.get(), 1, 0, 256, height);
        EXPECT_TRUE(ThumbsOf(frame).empty());
        EXPECT_EQ(height, 109);
        EXPECT_EQ(Thumbs[1].NValues, 0);
    }
}

TEST_F(WelcomeThumbnailsTest, ClosingThroughTheSceneHookFreesThumbnailsAndWindows) {
    PutThumbs("VoxThumbs", {"a.dds", "b.dds"});
    int height = 0;
    PenInterface::instance()->AddThumbnailGroup(window.get(), 0, 0, 256, height);
    // Two thumbnails share the 768 wide row, so each is 384 wide, and the height follows that
    // width.
    EXPECT_EQ(height, 384);
    BaseWidget* layers = new BaseWidget;
    BaseWidget* tmb = new BaseWidget;
    window->AddSubWidget(layers);
    window->AddSubWidget(tmb);
    PenInterface::LayersMenu = layers;
    PenInterface::TmbWidget = tmb;
    // Cleared beforehand, so that the true value expected below is the work of the close.
    TmbErased = false;

    InstallWelcomeWindowHooks();
    ASSERT_NE(SceneFileHooks::CloseThumbnails, nullptr);
    SceneFileHooks::CloseThumbnails();
    EXPECT_EQ(Thumbs[0].NValues, 0);
    EXPECT_TRUE(layers->Dead);
    EXPECT_EQ(PenInterface::LayersMenu, nullptr);
    // This widget is only hidden, while the layers window above is destroyed and its global set to
    // null.
    EXPECT_FALSE(tmb->Visible);
    EXPECT_TRUE(TmbErased);
    // The widget is a child of the fixture's window, which TearDown frees, so the global must not
    // keep its address.
    PenInterface::TmbWidget = nullptr;
}

TEST_F(WelcomeThumbnailsTest, TheGroupUnderTheMouseIsShown) {
    BaseWidget frame0, frame1;
    TmMode = 1;
    PenInterface* ui = PenInterface::instance();
    // The frame's address travels as an integer argument. A frame is shown when its group number
    // equals TmMode, so with mode 1 group 0 is hidden and group 1 stays visible.
    ui->SetVisibleTms(0, reinterpret_cast<long long>(&frame0));
    ui->SetVisibleTms(1, reinterpret_cast<long long>(&frame1));
    EXPECT_FALSE(frame0.Visible);
    EXPECT_TRUE(frame1.Visible);
    TmMode = 0;
}

TEST_F(WelcomeThumbnailsTest, TheWatcherShowsOnlyAPinnedWindowWhileThumbnailsLast) {
    // The starting visibility is chosen so that a wrong rule shows. Pinned windows start opposite
    // to the expected result, so the watcher has to change them; unpinned ones start opposite to
    // what the pinned rule would give, so any interference is caught.
    struct Case {
        bool pinned, erased, visibleBefore, visibleAfter;
    } cases[] = {
        {true, true, true, false}, {true, false, false, true},
        // An unpinned window closes by itself when the pointer leaves it: the watcher leaves it be.
        {false, false, false, false}, {false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pinned ? "pinned" : "unpinned") + (c.erased ? ", erased" : ""));
        BaseWidget w;
        w.Pinned = c.pinned;
        w.Visible = c.visibleBefore;
        TmbErased = c.erased;
        EXPECT_FALSE(PenInterface::instance()->SetVisibleTmsFont(reinterpret_cast<long long>(&w)));
        EXPECT_EQ(w.Visible, c.visibleAfter);
    }
    TmbErased = false;
}

// Closing deletes the widgets that are dead by then and the windows it closes, unless a callback
// run is under way (a thumbnail's own click): then they wait, dead, for the frame's deletion pass.
TEST_F(WelcomeThumbnailsTest, ClosingLeavesNoDeadWidgetOutsideACallbackRun) {
    for (const bool inCallback : {false, true}) {
        SCOPED_TRACE(inCallback ? "in a callback run" : "between frames");
        auto* root = new BaseWidget;
        // The root joins the active widgets so that widget processing reaches it and its children,
        // and the pass at the end of the loop can delete them.
        Widgets::AddActiveWidget(root);
        auto add = [&] {
            auto* w = new BaseWidget;
            root->AddSubWidget(w);
            return w;
        };
        add()->Destroy();
        PenInterface::Materials = add();
        PenInterface::SubObjects = add();
        BaseWidget* kept = add();
        LockWidgetsDestroy = inCallback;
        PenInterface::instance()->CloseThumbnails();
        // Released before the final pass, which has to be able to delete what the locked close
        // left behind.
        LockWidgetsDestroy = false;
        EXPECT_EQ(PenInterface::Materials, nullptr);
        EXPECT_EQ(PenInterface::SubObjects, nullptr);
        int dead = 0;
        for (int i = 0; i < root->SubWidgets.NValues; ++i) dead += root->SubWidgets[i]->Dead;
        // Inside a callback run the three dead ones are the child destroyed at the start plus the
        // two closed windows; with the kept child that makes four. Outside one, only the kept
        // child remains.
        EXPECT_EQ(dead, inCallback ? 3 : 0);
        EXPECT_EQ(root->SubWidgets.NValues, inCallback ? 4 : 1);
        EXPECT_FALSE(kept->Dead);
        root->Destroy();
        GlobalProcessWidgets();
    }
    TmbErased = false;
}

// The shipped start thumbnails decode with the program's own image codec.
TEST(ShippedThumbnails, EveryKindHasThumbnailsTheCodecReads) {
    for (const char* kind : {"VoxThumbs", "DPThumbs", "PThumbs"}) {
        SCOPED_TRACE(kind);
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(std::string(MORV_SHIPPED_DATA) + "/Textures/" + kind)) {
            if (entry.path().extension() != ".dds") continue;
            comms::cFile file;
            ASSERT_TRUE(comms::cIO::LoadFile(entry.path().c_str(), &file, false)) << entry.path();
            comms::cImage image;
            EXPECT_TRUE(comms::cCodecDds().Decode(file, &image)) << entry.path();
            EXPECT_GT(image.GetWidth(), 0);
            count++;
        }
        // Without this check an empty folder would pass, since the loop would have tested nothing.
        // The upper bound of seven matches the row's limit, so no shipped thumbnail is left out.
        EXPECT_GT(count, 0);
        EXPECT_LE(count, 7);
    }
}

// Each shipped thumbnail is a picture of what it starts: a shaded object (many colours) on an even
// background (the corner's colour), covering a fair part of it, and no two pictures alike.
TEST(ShippedThumbnails, EachShowsAShadedObjectAndNoTwoAreAlike) {
    std::vector<std::vector<unsigned char>> seen;
    for (const char* kind : {"VoxThumbs", "DPThumbs", "PThumbs"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::string(MORV_SHIPPED_DATA) + "/Textures/" + kind)) {
            if (entry.path().extension() != ".dds") continue;
            SCOPED_TRACE(entry.path().string());
            comms::cFile file;
            ASSERT_TRUE(comms::cIO::LoadFile(entry.path().c_str(), &file, false));
            comms::cImage image;
            ASSERT_TRUE(comms::cCodecDds().Decode(file, &image));
            const int w = image.GetWidth(), h = image.GetHeight(), bytes = comms::cFormatInfo::BytesPerPixel(image.GetFormat());
            // The colour helper reads three bytes per pixel, so a smaller format has to stop the
            // test here.
            ASSERT_GE(bytes, 3);
            const unsigned char* p = image.GetPixels(0);
            // Packs three bytes with the first lowest, so bytes 1, 2, 3 give 0x030201. A fourth
            // byte, if the format has one, does not count as colour.
            auto colour = [&](int i) { return unsigned(p[i * bytes]) | unsigned(p[i * bytes + 1]) << 8 | unsigned(p[i * bytes + 2]) << 16; };
            const unsigned background = colour(0);
            std::set<unsigned> colours;
            int object = 0;
            for (int i = 0; i < w * h; ++i) {
                colours.insert(colour(i));
                if (colour(i) != background) ++object;
            }
            EXPECT_GT(colours.size(), 40u) << "shaded, not flat";
            // The object must cover between a fifth and four fifths of the picture: for 100 by 100
            // pixels, 2000 to 8000 of them differ from the corner.
            EXPECT_GE(object, w * h / 5);
            EXPECT_LE(object, w * h * 4 / 5);
            std::vector<unsigned char> pixels(p, p + size_t(w) * h * bytes);
            // The list spans all three folders, so a picture repeated under another kind is caught
            // too.
            for (const auto& other : seen) EXPECT_NE(other, pixels) << "the same picture twice";
            seen.push_back(std::move(pixels));
        }
    }
    EXPECT_EQ(seen.size(), 15u) << "the seven voxel starts and four models in each paint row";
}

// Every paint thumbnail opens a sample model of its own name, one with texture coordinates.
TEST(ShippedThumbnails, EachPaintThumbnailHasItsSampleModelWithTextureCoordinates) {
    for (const char* kind : {"DPThumbs", "PThumbs"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::string(MORV_SHIPPED_DATA) + "/Textures/" + kind)) {
            if (entry.path().extension() != ".dds") continue;
            const std::string model = std::string(MORV_SHIPPED_DATA) + "/Samples/" + entry.path().stem().string() + ".obj";
            SCOPED_TRACE(model);
            std::ifstream in(model);
            ASSERT_TRUE(in.good());
            int positions = 0, texCoords = 0, faces = 0;
            for (std::string line; std::getline(in, line);) {
                // The space in the prefix keeps "vt " and "vn " lines out of the position count.
                positions += line.rfind("v ", 0) == 0;
                texCoords += line.rfind("vt ", 0) == 0;
                // In an OBJ face the slash separates a position index from the indices that follow
                // it, so faces made of bare positions are not counted.
                faces += line.rfind("f ", 0) == 0 && line.find('/') != std::string::npos;
            }
            EXPECT_GT(positions, 8);
            EXPECT_EQ(texCoords, positions);
            EXPECT_GT(faces, 50);
        }
    }
}

}  // namespace
