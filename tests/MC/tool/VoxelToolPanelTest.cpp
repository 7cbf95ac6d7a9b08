// The class panel's button highlighting: the n-th mode, merge-mode and primitive button in tree
// order stands for value n; other widgets and non-frame widgets are left alone.
#include "tests/MC/tool/VoxelToolFixture.h"

#include "MC/primitives/BasePrim.h"

#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextWidget.h"

#include <vector>

namespace {

using S = VoxelSculptToolState;

FrameWidget* Button(BaseWidget* parent, const char* name) {
    auto* b = new FrameWidget;
    b->Name.Assign(name);
    b->Selected = true;  // stale from a previous frame
    parent->AddSubWidget(b);
    return b;
}

TEST(VoxelToolPanel, ButtonsAreLitByTheirPlaceInTreeOrder) {
    BaseWidget panel;
    BaseWidget* group = new BaseWidget;
    FrameWidget* m0 = Button(&panel, "$SCULP_GROW");
    panel.AddSubWidget(group);
    FrameWidget* m1 = Button(group, "$SCULP_CARVE");  // a descendant comes before the next sibling
    FrameWidget* other = Button(&panel, "$OTHER");
    FrameWidget* m2 = Button(&panel, "$SCULP_FILL");
    FrameWidget* r0 = Button(&panel, "$MRG_PEN");
    FrameWidget* r1 = Button(&panel, "$MRG_TRANSFORM");
    FrameWidget* r2 = Button(&panel, "$MRG_EXTRA");  // a third merge button is never counted
    FrameWidget* p0 = Button(&panel, "$ffBox");
    FrameWidget* p1 = Button(&panel, "$prm_Sphere");
    BaseWidget* saved = BaseWidget::CurrentWidget;
    const int mode = S::CurrentMode, transform = S::TransformMode;
    BaseWidget::CurrentWidget = &panel;
    S::CurrentMode = 1;
    S::TransformMode = 0;
    // First with an empty primitive list.
    std::vector<BasePrim*> kept;
    for (int i = 0; i < S::PrimList.NValues; ++i) kept.push_back(S::PrimList[i]);
    S::PrimList.Clear();
    const int index = S::PrimIndex;
    S::PrimIndex = 0;
    m_VoxelSculptTool.ReScan();
    EXPECT_FALSE(m0->Selected);
    EXPECT_TRUE(m1->Selected);
    EXPECT_FALSE(m2->Selected);
    EXPECT_TRUE(other->Selected) << "not a button of a pass";
    EXPECT_TRUE(r0->Selected);
    EXPECT_FALSE(r1->Selected);
    EXPECT_TRUE(r2->Selected) << "beyond the two merge buttons nothing changes";
    EXPECT_FALSE(p0->Selected) << "no primitive is current while the list is empty";
    EXPECT_FALSE(p1->Selected);
    if (kept.empty()) CreatePrimList(S::PrimList);
    for (BasePrim* p : kept) S::PrimList.Add(p);
    S::CurrentMode = 2;
    S::TransformMode = 1;
    m_VoxelSculptTool.ReScan();
    EXPECT_TRUE(p0->Selected) << "the first button is the chosen entry's";
    EXPECT_FALSE(p1->Selected);
    S::PrimIndex = index;
    EXPECT_FALSE(m1->Selected);
    EXPECT_TRUE(m2->Selected);
    EXPECT_FALSE(r0->Selected);
    EXPECT_TRUE(r1->Selected);
    BaseWidget::CurrentWidget = saved;
    S::CurrentMode = mode;
    S::TransformMode = transform;
}

}  // namespace
