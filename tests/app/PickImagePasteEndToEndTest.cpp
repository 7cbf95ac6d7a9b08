// The colour picker's "Paste" in the program's own window: an image on the desktop clipboard,
// a click on the image picker's Paste button through the X test extension, and the picture is
// in the user folder's "PickData" under the first clip name, first in the image history, and
// the picker's image and texture once the picker has rebuilt from the history.
#include "framework/images/cImage.h"
#include "framework/render/cRender.h"
#include "framework/platform/cIO.h"
#include "ui/interface/ColorPickStruct.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OptionsBoundState.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/TextManager.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/ProgramWindowFixture.h"

#include <cstring>
#include <string>

namespace {

class PickImagePasteEndToEnd : public ProgramWindowFixture {
protected:
    PickImagePasteEndToEnd() : ProgramWindowFixture("morv_pickpaste") {}

    static BaseWidget* WithHint(BaseWidget* w, const char* hint) {
        if (w == nullptr || w->Dead) return nullptr;
        if (w->Visible && std::strcmp(w->Hint.GetText(), hint) == 0) return w;
        for (int i = 0; i < w->SubWidgets.NValues; ++i) {
            if (BaseWidget* found = WithHint(w->SubWidgets[i], hint)) return found;
        }
        return nullptr;
    }
    static void ClickAt(int x, int y) {
        inprocess::MoveTo(x, y);
        ProgramFrames(2);
        inprocess::LeftButton(true);
        ProgramFrames(2);
        inprocess::LeftButton(false);
        ProgramFrames(4);
    }
};

TEST_F(PickImagePasteEndToEnd, APastedImageIsSavedUnderTheFirstClipNameAndShown) {
    // The image picker, as its type button chooses it; a picker made at start-up is rebuilt.
    ColorPickerOptionState::PickerType = CPick.PickerType = 4;
    CPick.NeedRefresh = true;
    inprocess::MoveTo(400, 300);
    ProgramFrames(2);
    PenInterface::instance()->ChooseColor();
    ProgramFrames(4);
    BaseWidget* paste = WithHint(PenInterface::ColorPicker, TextManager::GetText("Paste_HINT"));
    ASSERT_NE(paste, nullptr) << "the image picker shows no Paste button";
    ASSERT_GT(CPick.ImageRect[2], 0.0f) << "the image picker draws no picture";

    comms::cImage sent(comms::cFormat::Rgba8, 640, 480, 1, 1);
    unsigned char* p = sent.GetPixels();
    for (int i = 0; i < 640 * 480; ++i) {
        p[4 * i] = 255;
        p[4 * i + 1] = 0;
        p[4 * i + 2] = 255;
        p[4 * i + 3] = 255;
    }
    ASSERT_TRUE(comms::cIO::CopyToClipboard(sent));
    ClickAt(int(paste->ScreenX + paste->Width / 2), int(paste->ScreenY + paste->Height / 2));

    ASSERT_GT(AppOptions::ImgPath.NValues, 0);
    EXPECT_STREQ(AppOptions::ImgPath[0]->GetText(), "PickData\\ClipImg640x480_000.png");
    const std::string written = scratch.Path() + "/user/PickData/ClipImg640x480_000.png";
    comms::cImage back;
    ASSERT_TRUE(comms::cIO::LoadImage(written.c_str(), &back)) << written;
    EXPECT_EQ(back.GetWidth(), 640);
    EXPECT_EQ(back.GetHeight(), 480);
    ASSERT_TRUE(back.ToFormat(comms::cFormat::Rgba8));
    const unsigned char* middle = back.GetPixels() + (240 * 640 + 320) * 4;
    EXPECT_EQ(std::string(middle, middle + 4), std::string("\xFF\x00\xFF\xFF", 4)) << "the magenta picture";
    // The picker rebuilds from the history: its image is the pasted file, read back as the
    // program reads every pick image.
    ProgramFrames(4);
    EXPECT_EQ(CPick.PickImage.GetWidth(), 640);
    EXPECT_EQ(CPick.PickImage.GetHeight(), 480);
    ASSERT_GE(CPick.PickTexture, 0);
    const comms::cStr* shown = comms::cRender::GetTextureFilePn(CPick.PickTexture);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(std::string(shown->ToCharPtr()).find("ClipImg640x480_000.png"), std::string::npos) << shown->ToCharPtr();
}

} // namespace
