// A pen package dropped on the strips window of the program started as its users start it: the
// drop at the pointer reaches the strips window, whose library takes the package's folder (not
// the pens library), and the folder appears in the strips library's list.
#include "paint/brush/GeneralPen.h"
#include "paint/brush/ItemsFolder.h"
#include "tests/framework/images/StoredZip.h"
#include "tests/ui/files/OpenDropMenu.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/InProcessProgram.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The live widget below `w` that takes dropped files, the innermost first.
BaseWidget* DropTarget(BaseWidget* w) {
    if (w == nullptr || w->Dead || !w->Visible) return nullptr;
    for (int i = 0; i < w->SubWidgets.NValues; ++i)
        if (BaseWidget* inner = DropTarget(w->SubWidgets[i])) return inner;
    for (int i = 0; i < w->Callbacks.NValues; ++i)
        if (w->Callbacks[i]->EventID == EV_DROP_FILE) return w;
    return nullptr;
}

// A drop that missed the window opens the drop menu, whose loop would wait for ever: cancel it.
gboolean CancelDropMenu(gpointer) {
    if (CurDropItem == -2 && OpenDropMenu() != nullptr) CurDropItem = -1;
    return TRUE;
}

class PenPackageDrop : public inprocess::ProgramTest {
protected:
    PenPackageDrop() : ProgramTest("morv_penpack") {}
};

TEST_F(PenPackageDrop, APackageDroppedOnTheStripsWindowJoinsTheStripsLibrary) {
    ASSERT_TRUE(inprocess::Focus(400, 300));
    const std::string package = scratch.Path() + "/outside/leaves.penpack";
    std::filesystem::create_directories(scratch.Path() + "/outside");
    std::ofstream(package, std::ios::binary) << StoredZip({{"Leaves/leaf.tga", "leaf"}});
    // The Window menu's entry of the strips: the window stays while the pointer is over it.
    PenInterface::instance()->ShowSomeMenu(10);
    ASSERT_NE(PenInterface::StripsPalette, nullptr);
    BaseWidget* header = PenInterface::StripsPalette->GetParentWidget();
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(
        inprocess::PointerTo(int(header->ScreenX + header->Width / 2), int(header->ScreenY + header->Height / 2)));
    BaseWidget* target = nullptr;
    inprocess::FramesUntil([&target] { return (target = DropTarget(PenInterface::StripsPalette)) != nullptr; },
                           testsupport::kEffectWaitMs, "the strips window shown");
    ASSERT_NE(target, nullptr) << "the strips window takes drops";
    ASSERT_TRUE(
        inprocess::PointerTo(int(target->ScreenX + target->Width / 2), int(target->ScreenY + target->Height / 2)));
    inprocess::Frames(1);
    const int folders = GeneralPen::SFolder.Folders.NValues;
    const guint timer = g_timeout_add(20, &CancelDropMenu, nullptr);
    comms::cMain_OnDrop(package.c_str());
    const std::string unpacked = scratch.Path() + "/user/Textures/strips/Leaves/leaf.tga";
    const auto joined = [&] {
        return GeneralPen::SFolder.Folders.NValues == folders + 1 && std::filesystem::exists(unpacked);
    };
    inprocess::FramesUntil(joined, testsupport::kEffectWaitMs, "the package's folder in the strips library");
    g_source_remove(timer);
    EXPECT_STREQ(Widgets::LastDroppedFile.GetText(), package.c_str());
    EXPECT_TRUE(std::filesystem::exists(unpacked));
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() + "/user/Textures/patterns/Leaves"));
    EXPECT_EQ(GeneralPen::SFolder.Folders.NValues, folders + 1);
    EXPECT_TRUE(inprocess::PointerTo(400, 300));
}

} // namespace
