// The colour picker's paste of the clipboard's image: the file name counts up past every name
// taken, the image is written whole and becomes the picker's image and the first history
// entry, and with every name taken nothing is overwritten.
#include "FileCommandsFixture.h"

#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/framework/platform/TestDisplay.h"
#include "ui/files/PickImagePaste.h"
#include "ui/interface/ColorPickStruct.h"
#include "ui/interface/ColorPicker.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/ComboBox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace filetest;
using A = ModalAnswers;
namespace fs = std::filesystem;

// An opaque-and-not picture whose every pixel differs from its neighbours.
comms::cImage Picture(int w, int h) {
    comms::cImage image(comms::cFormat::Rgba8, w, h, 1, 1);
    unsigned char* p = image.GetPixels();
    // Red steps by 7 modulo 256, so pixels side by side differ; alpha alternates to catch a paste
    // that drops or premultiplies it. Pixel 3, for example, is (21, 1, 252, 128).
    for (int i = 0; i < w * h; ++i) {
        p[4 * i + 0] = static_cast<unsigned char>(i * 7);
        p[4 * i + 1] = static_cast<unsigned char>(i / 3);
        p[4 * i + 2] = static_cast<unsigned char>(255 - i % 251);
        p[4 * i + 3] = static_cast<unsigned char>(i % 2 == 0 ? 255 : 128);
    }
    return image;
}

// Copies width * height * 4 bytes, so the image must already be Rgba8; other formats have to go
// through ToFormat first. An image without pixels gives an empty vector, not a read through null.
std::vector<unsigned char> Bytes(const comms::cImage& image) {
    const unsigned char* p = image.GetPixels();
    return p == nullptr ? std::vector<unsigned char>()
                        : std::vector<unsigned char>(p, p + size_t(image.GetWidth()) * size_t(image.GetHeight()) * 4);
}

// `%03d` is a minimum width, not a limit: number 2 gives ClipImg3x2_002.png and number 9999 gives
// ClipImg1x1_9999.png.
std::string ClipName(int w, int h, int k) {
    char name[96];
    std::snprintf(name, sizeof name, "ClipImg%dx%d_%03d.png", w, h, k);
    return name;
}

// Holds the picker state that a paste fills and the folder its files land in. The history is
// global to the program, so it is emptied both before and after each test.
class PickImagePaste : public ModalCommandTest {
protected:
    void SetUp() override {
        // The clipboard belongs to the display: test processes running beside this one on a
        // shared display would take it over between a copy and its paste.
        static const TestDisplay display;
        // DISPLAY is set ahead of the base set-up and of the first clipboard call, because code
        // that opens a display reads the variable at that moment. An empty name leaves the
        // environment as it was.
        if (!display.Name().empty()) setenv("DISPLAY", display.Name().c_str(), 1);
        ModalCommandTest::SetUp();
        A::Script({});
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        while (AppOptions::ImgPath.NValues > 0) AppOptions::ImgPath.DelElement(0);
        // The trailing slash matters, since In() appends file names to this string directly.
        pickData = GetSafeFolder("PickData/");
        // Files left by an earlier run would count as taken names and shift the numbers the tests
        // expect, so the folder starts out empty.
        fs::remove_all(pickData);
        fs::create_directories(pickData);
    }
    void TearDown() override {
        while (AppOptions::ImgPath.NValues > 0) AppOptions::ImgPath.DelElement(0);
        fs::remove_all(pickData);
        ModalCommandTest::TearDown();
    }
    // The command takes the picker as an integer holding its address and writes its results back
    // through it, so `pick` must stay alive and in place for the whole call.
    bool Paste() { return PenInterface::instance()->PastePickImage(static_cast<long long>(std::intptr_t(&pick))); }
    // Keeps the order of the stored list, where index 0 is the newest entry.
    static std::vector<std::string> History() {
        std::vector<std::string> out;
        for (int i = 0; i < AppOptions::ImgPath.NValues; ++i) out.push_back(AppOptions::ImgPath[i]->GetText());
        return out;
    }
    std::string In(const std::string& name) const { return pickData + name; }
    // Freed textures stay in the device's list with a mark, so the length of the list would count
    // too many; only unmarked entries are added up.
    int LiveTextures() const {
        int n = 0;
        for (const auto& t : device->Textures) n += t.Freed ? 0 : 1;
        return n;
    }
    // The range check comes first: a picker without a texture holds -1, which must answer false
    // and not index the list.
    bool Live(int texture) const {
        return texture >= 0 && texture < int(device->Textures.size()) && !device->Textures[size_t(texture)].Freed;
    }
    ColorPickStruct pick;
    std::string pickData;
};

TEST_F(PickImagePaste, TwoPastesCountUpAndTheSecondComesFirst) {
    const comms::cImage sent = Picture(640, 480);
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(comms::cIO::CopyToClipboard(sent));
        // Cleared in each round so that the second paste has to raise the flag itself and cannot
        // pass on the first one's.
        pick.NeedRefresh = false;
        ASSERT_TRUE(Paste()) << k;
        EXPECT_TRUE(pick.NeedRefresh);
        EXPECT_NE(pick.PickTexture, -1);
        EXPECT_EQ(pick.PickImage.GetWidth(), 640);
        EXPECT_EQ(pick.PickImage.GetHeight(), 480);
        EXPECT_EQ(Bytes(pick.PickImage), Bytes(sent)) << k;
    }
    // Entries are stored relative to the user folder and with a backslash, whereas the files are
    // opened below through the real folder path.
    EXPECT_EQ(History(), (std::vector<std::string>{"PickData\\ClipImg640x480_001.png", "PickData\\ClipImg640x480_000.png"}));
    for (int k = 0; k < 2; ++k) {
        comms::cImage written;
        ASSERT_TRUE(comms::cIO::LoadImage(In(ClipName(640, 480, k)).c_str(), &written)) << k;
        // The loader may choose another pixel format for the file, and Bytes() reads four bytes
        // per pixel.
        ASSERT_TRUE(written.ToFormat(comms::cFormat::Rgba8));
        EXPECT_EQ(Bytes(written), Bytes(sent)) << k;
    }
    EXPECT_EQ(FilesBelow(pickData), (std::vector<std::string>{ClipName(640, 480, 0), ClipName(640, 480, 1)}))
        << "nothing else is left in the folder";
}

TEST_F(PickImagePaste, EachPasteAndRebuildKeepsOneTextureForThePickImage) {
    // The picker rebuilds from its history after every paste, as the program does on its next
    // draw: what stays is the pick image's texture and one preview per history line. The
    // history reads its files through the user folder, as in the program.
    comms::cIO::SetDefaultSourceWriteFolder(GetSafeFolder(""));
    for (int k = 0; k < 4; ++k) {
        // The width grows from 33 to 36, so every picture has a name and a size of its own, and
        // the last one can be told apart at the end.
        ASSERT_TRUE(comms::cIO::CopyToClipboard(Picture(33 + k, 17)));
        ASSERT_TRUE(Paste()) << k;
        ComboBox history;
        FillPickHistory(&history, &pick);
        ASSERT_EQ(History().size(), size_t(k + 1));
        EXPECT_TRUE(Live(pick.PickTexture)) << k;
        // One texture belongs to the pick image and k + 1 to the previews: 2 after the first
        // paste, 5 after the fourth. A texture not freed by a paste or a rebuild would push the
        // count above that.
        EXPECT_EQ(LiveTextures(), k + 2) << "paste " << k;
    }
    EXPECT_EQ(pick.PickImage.GetWidth(), 36) << "the last paste is the pick image";
    // The folder is global state, so it is put back for the tests that follow.
    comms::cIO::SetDefaultSourceWriteFolder("");
}

TEST_F(PickImagePaste, NamesTakenAreSkippedAndKeepTheirFiles) {
    // With 000 and 001 taken, the search must stop at 002. The files hold text, not images, so a
    // name counts as taken because the file exists, whatever is in it.
    WriteText(In(ClipName(3, 2, 0)), "mine");
    WriteText(In(ClipName(3, 2, 1)), "mine too");
    EXPECT_EQ(FreeClipImageName(3, 2), "PickData\\" + ClipName(3, 2, 2));
    EXPECT_EQ(FreeClipImageName(2, 3), "PickData\\" + ClipName(2, 3, 0)) << "the size is part of the name";
    ASSERT_TRUE(comms::cIO::CopyToClipboard(Picture(3, 2)));
    ASSERT_TRUE(Paste());
    EXPECT_EQ(History(), std::vector<std::string>{"PickData\\" + ClipName(3, 2, 2)});
    std::ifstream first(In(ClipName(3, 2, 0))), second(In(ClipName(3, 2, 1)));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), "mine");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(second), {}), "mine too");
}

TEST_F(PickImagePaste, WithEveryNameTakenNothingIsOverwrittenAndTheUserIsTold) {
    // Fills the whole range from 000 to 9999. Each file holds its own number as text, so an
    // overwritten one would show.
    for (int k = 0; k < 10000; ++k) std::ofstream(In(ClipName(1, 1, k))) << k;
    EXPECT_EQ(FreeClipImageName(1, 1), "");
    ASSERT_TRUE(comms::cIO::CopyToClipboard(Picture(1, 1)));
    // Emptied so that the single message counted below can only come from this paste.
    Messages().clear();
    EXPECT_FALSE(Paste());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], TextManager::GetText("CLIPIMG_NO_FREE_NAME"));
    EXPECT_TRUE(History().empty());
    EXPECT_FALSE(pick.NeedRefresh);
    // The picker's image is still without pixels: the refusal comes before the picker is changed,
    // not after.
    EXPECT_EQ(pick.PickImage.GetPixels(), nullptr);
    std::ifstream last(In(ClipName(1, 1, 9999)));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(last), {}), "9999");
}

TEST_F(PickImagePaste, AClipboardWithoutAnImageDoesNothing) {
    // Copying text also replaces an image that an earlier test may have left on the clipboard.
    ASSERT_TRUE(comms::cIO::CopyToClipboard("only text"));
    EXPECT_FALSE(Paste());
    EXPECT_TRUE(History().empty());
    EXPECT_FALSE(pick.NeedRefresh);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(FilesBelow(pickData).empty());
}

} // namespace
