// The materials library through the program's own start-up on a display of the test's own: the
// materials window lists the shipped materials with their previews in the read-back frame, and a
// real click on a cell makes that material the active one.
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/BaseWidget.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/InProcessProgram.h"
#include "tests/app/MaterialCells.h"
#include "tests/app/ProgramWindowFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using materialcells::Centre;
using materialcells::Green;
using materialcells::Red;

class MaterialsLibraryEndToEnd : public inprocess::ProgramTest {
protected:
    MaterialsLibraryEndToEnd() : ProgramTest("morv_materials") {}
};

TEST_F(MaterialsLibraryEndToEnd, TheShippedMaterialsShowTheirPreviewsAndAClickChoosesOne) {
    ASSERT_TRUE(inprocess::Focus(400, 300));
    ASSERT_NE(PenInterface::MtlsPalette, nullptr);
    // The Window menu's entry of the materials list: the window opens under the pointer and
    // stays while the pointer is over it.
    PenInterface::instance()->ShowSomeMenu(12);
    BaseWidget* header = PenInterface::MtlsPalette->GetParentWidget();
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(
        inprocess::PointerTo(int(header->ScreenX + header->Width / 2), int(header->ScreenY + header->Height / 2)));
    std::vector<BaseWidget*> cells;
    std::vector<unsigned long> frame;
    const auto drawn = [&] {
        frame = inprocess::Pixels();
        return header->Visible && materialcells::ShippedCellsDrawn(PenInterface::MtlsPalette, frame, cells);
    };
    inprocess::FramesUntil(drawn, testsupport::kEffectWaitMs, "the materials window's cells with their pictures");
    ASSERT_TRUE(header->Visible);
    ASSERT_EQ(cells.size(), 2u) << "the two shipped materials";
    BaseWidget* stone = cells[0];
    BaseWidget* moss = cells[1];
    EXPECT_NE(std::strstr(stone->Hint.GetText(), "Stone_COLOR.tga"), nullptr) << stone->Hint.GetText();
    EXPECT_NE(std::strstr(moss->Hint.GetText(), "Moss_COLOR.tga"), nullptr) << moss->Hint.GetText();
    // Filled from the right: the second material left of the first.
    EXPECT_LT(moss->ScreenX, stone->ScreenX);

    ASSERT_FALSE(frame.empty());
    // Each cell shows its material's colour picture: moss green, stone grey-brown.
    const unsigned long m = Centre(frame, moss), s = Centre(frame, stone);
    EXPECT_GT(Green(m), Red(m) + 30) << std::hex << m;
    EXPECT_GE(Red(s), Green(s)) << std::hex << s;
    EXPECT_GT(Red(s), 40) << std::hex << s;

    ASSERT_TRUE(ProgramClick(int(moss->ScreenX + moss->Width / 2), int(moss->ScreenY + moss->Height / 2), 2));
    ASSERT_TRUE(inprocess::PointerTo(400, 300));
    inprocess::FramesUntil([] { return GeneralPen::CurrentPen == 2; }, testsupport::kEffectWaitMs,
                           "the moss material chosen");
    EXPECT_EQ(GeneralPen::CurrentPen, 2);
    ASSERT_NE(GeneralPen::CurrentPenPtr, nullptr);
    EXPECT_NE(std::strstr(GeneralPen::CurrentPenPtr->TextureNames[1].GetText(), "Moss_COLOR"), nullptr);
}

} // namespace
