// The value controls through the program's own start-up on a display of the test's own, driven
// by the X test extension through the window and the input adapter: a float edit takes a typed
// value, a slider thumb is dragged along its track, and a combo box's list is opened and a row
// chosen; the read-back frame shows the thumb at its new place and the list closed.
#include "framework/render/cRender.h"
#include "framework/render/cWidgets.h"
#include "framework/widgets/cComboBox.h"
#include "framework/widgets/cComboBoxDropDown.h"
#include "framework/widgets/cEdit.h"
#include "framework/widgets/cForm.h"
#include "framework/widgets/cSlider.h"
#include "framework/widgets/cTheme.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/app/InProcessProgram.h"
#include "tests/app/ProgramWindowFixture.h"

#include <X11/keysym.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace comms;

namespace {

struct Rgb {
    int r, g, b;
};
const Rgb Face{212, 208, 200};

bool Near(const Rgb& a, const Rgb& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A form that counts the messages its controls send.
class CountingForm : public cForm {
public:
    using cForm::cForm;
    void MsgProc(int, int msg, const void*, const void*) override { messages.push_back(msg); }
    std::vector<int> messages;
};

class ControlsEndToEnd : public inprocess::ProgramTest {
protected:
    ControlsEndToEnd() : ProgramTest("morv_controls") {}

    /// The pixel at framework coordinates (origin bottom-left, y up).
    static Rgb At(const std::vector<unsigned long>& frame, int x, int y) {
        const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
        const unsigned long p = frame[size_t(h - 1 - y) * size_t(w) + size_t(x)];
        return Rgb{int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }
    /// The pointer at framework coordinates, once the program has taken the move.
    static bool PointAt(float x, float y) {
        return inprocess::PointerTo(int(x), cLinuxMain_GetClientHeight() - 1 - int(y));
    }
    /// A key pressed and released, each seen by the program's keyboard poll, which types its
    /// character.
    static bool Type(KeySym key) {
        const bool down = KeyTaken(key, true);
        const bool up = KeyTaken(key, false);
        return down && up;
    }
    static bool ClickAt(float x, float y) {
        return ProgramClick(int(x), cLinuxMain_GetClientHeight() - 1 - int(y), 2);
    }
    static bool Until(const std::function<bool()>& done, const std::string& what) {
        return inprocess::FramesUntil(done, testsupport::kEffectWaitMs, what);
    }
};

} // namespace

TEST_F(ControlsEndToEnd, AnEditASliderAndAComboBoxTakeTheirInput) {
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(inprocess::Focus(5, 5));
    const cTheme* skin = cTheme::WindowsStandard;
    ASSERT_NE(skin, nullptr);
    const float top = float(cLinuxMain_GetClientHeight()) - 100;
    CountingForm* form = new CountingForm(nullptr, "Controls", cRect(100, top - 360, 560, top), skin);
    cWidgets::AddWidget(form, 3);
    float gain = 0.5f;
    int amount = 0, lo = 0, hi = 100, index = 0;
    cList<cStr> items;
    for (int i = 0; i < 40; i++) items.Add(cStr::Format("Item %d", i));
    cEdit* edit = new cEdit(form, &gain, "", 120, -10, cRect::TopLeft, true, true);
    form->AddChild(edit);
    cSlider* slider = new cSlider(form, &amount, &lo, &hi, "", 20, -60, cRect::TopLeft, true, true);
    form->AddChild(slider);
    cComboBox* combo = new cComboBox(form, &index, "", items, 20, -120, cRect::TopLeft, true, true);
    form->AddChild(combo);
    form->Activate();
    inprocess::Frames(4);

    // The edit: a click selects the value's text, "2" replaces it, Enter commits.
    const cRect box = edit->m_BoxRect;
    ASSERT_TRUE(ClickAt(box.left + 6, (box.top + box.bottom) / 2));
    Until([edit] { return cWidgets::IsCaptured(edit); }, "the edit taking the keys");
    ASSERT_TRUE(cWidgets::IsCaptured(edit));
    ASSERT_TRUE(Type(XK_2));
    ASSERT_TRUE(Type(XK_Return));
    Until([form] { return !form->messages.empty(); }, "the edit's message");
    EXPECT_FLOAT_EQ(gain, 2.0f);
    ASSERT_EQ(form->messages.size(), 1u);
    EXPECT_EQ(form->messages[0], cWnd::Msg::EditFloatChanged);

    // The slider: the thumb dragged from the track's start to 37.9 % of it stores 38, and only
    // the release sends a message.
    const cRect s = slider->m_DrawArgs.Rect;
    const float track0 = s.left + slider->m_MinAreaWidth;
    const float length = s.right - slider->m_MaxAreaWidth - track0;
    const float y = (s.top + s.bottom) / 2;
    const float oldThumb = slider->m_DrawArgs.Rect2.right;
    ASSERT_TRUE(PointAt(track0, y));
    ASSERT_TRUE(LeftButtonTaken(true));
    inprocess::Frames(1);
    ASSERT_TRUE(PointAt(track0 + 91.0f * length / 240.0f, y));
    Until([&amount] { return amount == 38; }, "the slider's value 38");
    EXPECT_EQ(amount, 38);
    EXPECT_EQ(form->messages.size(), 1u);
    ASSERT_TRUE(LeftButtonTaken(false));
    Until([form] { return form->messages.size() >= 2; }, "the slider's message");
    EXPECT_EQ(amount, 38);
    ASSERT_EQ(form->messages.size(), 2u);
    EXPECT_EQ(form->messages[1], cWnd::Msg::SliderIntChanged);

    // The combo box: a click opens the list, a click on the third row chooses it.
    const cRect c = combo->m_BoxRect;
    ASSERT_TRUE(ClickAt(c.left + 10, (c.top + c.bottom) / 2));
    Until([combo] { return combo->m_Dropped; }, "the combo box's list open");
    ASSERT_TRUE(combo->m_Dropped);
    const float rowY = c.top - skin->m_ListBorder - 2.5f * skin->m_ListRowHeight;
    ASSERT_TRUE(ClickAt(c.left + 10, rowY));
    Until([&index, combo] { return index == 2 && !combo->m_Dropped; }, "the third row chosen");
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(combo->m_Dropped);
    // The list fades out and is freed.
    const auto listFreed = [] {
        cList<cWidget*>* layer = cWidgets::GetLayer(4);
        for (int i = 0; i < layer->Count(); i++)
            if (dynamic_cast<cComboBoxDropDown*>((*layer)[i]) != nullptr) return false;
        return true;
    };
    Until(listFreed, "the combo box's list freed");

    ASSERT_TRUE(PointAt(5, 5));
    std::vector<unsigned long> frame;
    const auto faceAgain = [&] {
        frame = inprocess::Pixels();
        return !frame.empty() && Near(At(frame, int(c.left) + 10, int(rowY)), Face);
    };
    Until(faceAgain, "the form's face where the list lay");
    ASSERT_FALSE(frame.empty());
    // The thumb's face stands on the track at the new value, and the track shows at the old one.
    const int trackY = int(std::floor((slider->m_DrawArgs.Rects2[0].top + slider->m_DrawArgs.Rects2[0].bottom) / 2 + 0.5f));
    const int newThumb = int(slider->m_DrawArgs.Rect2.right);
    EXPECT_TRUE(Near(At(frame, newThumb, trackY), Face));
    EXPECT_FALSE(Near(At(frame, int(oldThumb) + 8, trackY), Face));
    // The combo box shows its chosen item, and where the list lay the form's face shows again.
    EXPECT_TRUE(Near(At(frame, int(c.left) + 10, int(rowY)), Face));
    EXPECT_TRUE(listFreed());
    form->Close();
    inprocess::Frames(1);
}
