// The handle scheme's frame cycle: mouse steps to the dragged part, the search for the part
// under the mouse, the drawing colours, and the clicks that start a drag.
#include "MC/primitives/WidgetsScheme.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "ui/widgets/Widgets.h"

namespace {

// Key codes that count as pressed, in the numbering GetVKByCode returns. A function with a static
// set lets the key hook below reach it without capturing anything.
std::set<int>& Held() {
    static std::set<int> keys;
    return keys;
}

// A part hit at a fixed distance that records what the scheme asks of it.
class ProbePart : public BaseDrawingPrim {
public:
    // FLT_MAX stands for a miss.
    float Distance = FLT_MAX;
    int Moves = 0;
    // One entry per Render call, in drawing order; it grows from frame to frame until a test
    // clears it.
    std::vector<unsigned> Colours;
    float Pick(comms::cSeg) override { return Distance; }
    void OnMove(comms::cVec2, comms::cVec2) override { ++Moves; }
    void Render(unsigned colour) override { Colours.push_back(colour); }
};

class ProbeScheme : public WidgetsScheme {
public:
    int Processed = 0;
    // Returns the part so that the test can go on changing its distance and reading its flags
    // while the scheme holds the same pointer. The colour is the one the drawing tests expect for
    // a part in its normal state.
    ProbePart* Add(float distance, bool lowPriority = false) {
        auto* part = new ProbePart;
        part->Distance = distance;
        part->LowPriority = lowPriority;
        part->Color = 0xff112233;
        Handles.Add(part);
        return part;
    }
    void Process() override { ++Processed; }
};

class Schemes : public testing::Test {
protected:
    // Render needs a device, so a recording one stands in for the screen. Keys and mouse position
    // are process-wide and are set to known values, since the scheme compares the mouse with its
    // previous position.
    void SetUp() override {
        comms::cRender::SetInstance(&m_Device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        Held().clear();
        KeyStateHooks::IsDown = [](int code) { return Held().count(GetVKByCode(code)) > 0; };
        Widgets::MouseX = 100;
        Widgets::MouseY = 100;
    }
    // The hook and the render instance outlive the fixture, so both are cleared; the renderer is
    // freed while m_Device is still installed.
    void TearDown() override {
        KeyStateHooks::IsDown = nullptr;
        comms::cRender::Free(false);
        comms::cRender::SetInstance(nullptr);
    }
    comms::cRecordingDevice m_Device;
};

} // namespace

// The first two cases bracket the handicap of a low-priority hit: at 5 it loses to 99000 and beats
// 100006, as it would with 100000 added (100005). The last case checks that a low-priority miss
// does not turn into a hit.
TEST_F(Schemes, TheNearestPartIsHotAndLowPriorityHitsCountFarther) {
    struct Case {
        const char* what;
        float first, second;
        bool firstLow;
        int hot;  // -1 none
    } cases[] = {{"low priority at 5 loses to 99000", 5, 99000, true, 1},
                 {"low priority wins when nothing else is nearer", 5, 100006, true, 0},
                 {"equal distances: the earlier part", 7, 7, false, 0},
                 {"nothing hit", FLT_MAX, FLT_MAX, true, -1}};
    for (const Case& c : cases) {
        // A new scheme per case, so no highlight is carried over from the case before.
        ProbeScheme scheme;
        ProbePart* a = scheme.Add(c.first, c.firstLow);
        ProbePart* b = scheme.Add(c.second);
        scheme.Render();
        EXPECT_EQ(a->Highlighted, c.hot == 0) << c.what;
        EXPECT_EQ(b->Highlighted, c.hot == 1) << c.what;
        EXPECT_EQ(scheme.CheckHighlight(), c.hot >= 0) << c.what;
    }
}

TEST_F(Schemes, MouseStepsReachOnlyTheDraggedPartAndProcessRunsPerStep) {
    ProbeScheme scheme;
    ProbePart* a = scheme.Add(10);
    ProbePart* b = scheme.Add(20);
    scheme.Render();
    EXPECT_EQ(a->Moves + b->Moves, 0) << "the first frame has no previous mouse position";
    EXPECT_EQ(scheme.Processed, 1);
    // OnLMB does no search of its own: it takes the part that the last Render highlighted, so a
    // frame has to come first.
    scheme.OnLMB();
    EXPECT_TRUE(a->Captured);
    EXPECT_TRUE(scheme.Captured());
    // The button must be down before the next Render, or that frame would take it as released and
    // end the drag.
    Held() = {1};
    scheme.Render();
    EXPECT_EQ(a->Moves, 0) << "the mouse did not move";
    EXPECT_EQ(scheme.Processed, 2);
    Widgets::MouseX = 130;
    b->Distance = 1;  // passing over another part during a drag does not highlight it
    scheme.Render();
    EXPECT_EQ(a->Moves, 1);
    EXPECT_EQ(b->Moves, 0);
    // The count goes from 2 to 4: one call for the mouse step from 100 to 130 and one for the
    // frame itself.
    EXPECT_EQ(scheme.Processed, 4) << "a moving frame processes twice";
    EXPECT_FALSE(b->Highlighted);
    // The mouse stays at 130, and b at distance 1 is now nearer than a at 10.
    Held().clear();
    scheme.Render();
    EXPECT_FALSE(a->Captured) << "releasing the button ends the drag";
    EXPECT_TRUE(b->Highlighted) << "and the same frame picks again";
}

TEST_F(Schemes, PartsAreDrawnInTwoPassesByRole) {
    ProbeScheme scheme;
    ProbePart* hot = scheme.Add(1);
    ProbePart* other = scheme.Add(2);
    // Nearer than the hot part at 1, so the test also shows that an invisible part is passed over
    // in the search, not just in the drawing.
    ProbePart* hidden = scheme.Add(0.5f);
    hidden->Visible = false;
    scheme.Render();
    EXPECT_EQ(hot->Colours, (std::vector<unsigned>{0xe0ffff00, 0xffffff00}));
    EXPECT_EQ(other->Colours, (std::vector<unsigned>{0x60000000, 0xff112233}));
    EXPECT_TRUE(hidden->Colours.empty());
    scheme.OnLMB();
    Held() = {1};
    // The colours pile up over frames; without clearing, the second comparison would see four
    // entries instead of two.
    hot->Colours.clear();
    other->Colours.clear();
    scheme.Render();
    EXPECT_EQ(hot->Colours, (std::vector<unsigned>{0xe0ffff00, 0xffffff00}));
    // During a drag the second pass draws the other parts grey instead of in their own colour,
    // while the dragged part keeps the highlight colours.
    EXPECT_EQ(other->Colours, (std::vector<unsigned>{0x60000000, 0xff808080}));
}

TEST_F(Schemes, HighlightFirstAndDisabledSchemes) {
    ProbeScheme first;
    first.HighlightFirst = true;
    // A miss, so the highlight can come from HighlightFirst alone.
    ProbePart* a = first.Add(FLT_MAX);
    first.Render();
    EXPECT_TRUE(a->Highlighted);
    EXPECT_EQ(a->Colours, (std::vector<unsigned>{0x60000000, 0xff112233})) << "drawn in its normal colours";
    Widgets::lPressed = true;
    first.OnLMB();
    EXPECT_TRUE(a->Captured);
    EXPECT_FALSE(Widgets::lPressed) << "the press is not handled again";

    ProbeScheme off;
    off.Enabled = false;
    // At distance 1 this part would be hot in an enabled scheme, so the missing highlight comes
    // from Enabled.
    ProbePart* b = off.Add(1);
    off.Render();
    EXPECT_EQ(off.Processed, 0);
    EXPECT_FALSE(b->Highlighted);
    EXPECT_TRUE(b->Colours.empty());
    off.OnLMB();
    EXPECT_FALSE(b->Captured) << "no highlighted part: nothing to drag";
}

TEST_F(Schemes, InitTransformKeepsTheGlobalTransform) {
    ProbeScheme scheme;
    scheme.M0 = comms::cMat4().Translation(comms::cVec3(1, 0, 0));
    scheme.PlacerTransform = scheme.M0;
    scheme.GlobalTransform = scheme.M0;
    scheme.InitTransform();
    EXPECT_TRUE(scheme.M0 == comms::cMat4::Identity);
    EXPECT_TRUE(scheme.PlacerTransform == comms::cMat4::Identity);
    // Element 12 of the matrix holds the x translation, here the 1 set above.
    EXPECT_FLOAT_EQ(scheme.GlobalTransform.m[12], 1);
}
