// A form skin with a 20 px caption, 4 px client margins and a least size of 100 x 60, forms
// in an 800 x 600 viewer.
#pragma once

#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "framework/widgets/cForm.h"
#include "tests/framework/widgets/WidgetFixture.h"

// Supplies fixed form metrics and a viewport so tests can work out form geometry by hand. NewForm
// builds each form on the shared skin, and its single Frame call lays the form out before the test
// sees it.
class FormSkin : public RecordingSkin {
public:
    FormSkin() {
        m_FormMinSize = comms::cVec2(100, 60);
        m_MinimizedSize = comms::cVec2(80, 20);
        m_CaptionBottomRight = comms::cVec2(0, -20);
        // Negative y points down from the upper edge, so the client area starts right where the 20
        // px caption ends.
        m_ClientTopLeft = comms::cVec2(4, -20);
        m_ClientBottomRight = comms::cVec2(-4, 4);
        m_CloseButtonSize = m_MinimizeButtonSize = m_MaximizeButtonSize = comms::cVec2(16, 16);
        m_CloseButtonOffset = comms::cVec2(-2, -2);
        // The x offsets -2, -20 and -38 step by 18: a 16 px button plus a 2 px gap.
        m_MinimizeButtonOffset = comms::cVec2(-38, -2);
        m_MaximizeButtonOffset = comms::cVec2(-20, -2);
        m_SizeGripSize = comms::cVec2(12, 12);
        m_ButtonHeight = 20;
        m_ButtonMargin = 6;
        m_ButtonMinTextWidth = 40;
        m_CheckBoxSize = 14;
        m_CheckBoxGap = 4;
        m_CheckBoxMinTextWidth = 30;
        m_ImageButtonSize = comms::cVec2(24, 24);
    }
};

class FormFixture : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        viewer.Viewport = comms::cRect(0, 0, 800, 600);
        comms::cRender::s_Viewer = &viewer;
        comms::cInput_DoubleClick = false;
    }
    void TearDown() override {
        WidgetFixture::TearDown();
        // The global points at a fixture member, so it must be cleared before the fixture is
        // destroyed.
        comms::cRender::s_Viewer = nullptr;
        comms::cInput_DoubleClick = false;
    }
    /// A top-level form in layer 3, activated and laid out once.
    comms::cForm* NewForm(const comms::cRect& bounds) {
        comms::cForm* f = new comms::cForm(nullptr, "Form", bounds, &skin);
        comms::cWidgets::AddWidget(f, 3);
        f->Activate();
        // Also advances the clock by 0.125 s and consumes any input already queued.
        Frame();
        return f;
    }
    FormSkin skin;
    comms::cViewer viewer;
};
