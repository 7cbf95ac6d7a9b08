// Fixture of the value controls: the form fixture with a recording render device, one fake
// font of 6 px cells for every control text, control metrics of a plain skin, an active form
// that logs the messages reaching it, and shorthands for typed characters and held keys.
#pragma once

#include "framework/platform/cIO.h"
#include "framework/render/cRecordingDevice.h"
#include "tests/framework/widgets/FormFixture.h"
#include "tests/framework/widgets/SkinFixture.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// One message that reached the form: its number, the sender's id and what its two pointers held.
struct LoggedMsg {
    int msg;
    int id;
    double old, now;
    std::string oldText, nowText;
    const void* bound;  // the fourth argument
};

class LoggingForm : public comms::cForm {
public:
    using cForm::cForm;
    enum Kind { Ints, Floats, Texts, None };
    void MsgProc(int id, int msg, const void* a, const void* b) override {
        LoggedMsg m{msg, id, 0, 0, "", "", b};
        switch (KindOf(msg)) {
        case Ints: m.old = *static_cast<const int*>(a); m.now = *static_cast<const int*>(b); break;
        case Floats: m.old = *static_cast<const float*>(a); m.now = *static_cast<const float*>(b); break;
        case Texts: m.oldText = static_cast<const char*>(a); m.nowText = static_cast<const char*>(b); break;
        case None: break;
        }
        log.push_back(m);
    }
    static Kind KindOf(int msg) {
        using M = comms::cWnd::Msg;
        switch (msg) {
        case M::BindChanged: case M::ComboChanged: case M::SliderIntChanged: case M::EditIntChanged: return Ints;
        case M::SliderFloatChanged: case M::EditFloatChanged: return Floats;
        case M::EditStrChanged: case M::FilePathChanged: return Texts;
        default: return None;
        }
    }
    std::vector<LoggedMsg> log;
};

class ControlSkin : public FormSkin {
public:
    ControlSkin() {
        m_GrowNormal = 0;
        m_GrowHot = 0;
        m_GrowPressed = 0;
        m_GrowRate = 1e30f;
        m_LabelMargin = 3;
        m_ControlGap = 4;
        m_RowGap = 2;
        m_EditTextMargin = 2;
        m_EditHeight = 16;
        m_EditNumberWidth = 40;
        m_EditTextWidth = 100;
        m_SliderWidth = 200;
        m_SliderHeight = 16;
        m_SliderMinAreaWidth = 20;
        m_SliderMaxAreaWidth = 30;
        m_SliderDecimals = 2;
    }
};

class ControlFixture : public WidgetFixture {
protected:
    void SetUp() override {
        const std::string pattern = MakeTempFolder("morv-controls-");
        ASSERT_FALSE(pattern.empty());
        root = pattern;
        comms::cIO::SetDefaultSourceFolder(root.c_str());
        comms::cIO::SetDefaultSourceWriteFolder("");
        std::filesystem::create_directories(root + "/Fonts");
        std::ofstream(root + "/Fonts/Cells.ff", std::ios::binary) << FakeFontBytes(6, 12);
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        const int font = comms::cRender::GetFontID("Cells");
        ASSERT_GE(font, 0);
        skin.m_EditFont = skin.m_SliderFont = skin.m_ComboFont = skin.m_BindButtonFont = font;
        skin.m_LabelFont = skin.m_PanelFont = font;
        WidgetFixture::SetUp();
        viewer.Viewport = comms::cRect(0, 0, 800, 600);
        comms::cRender::s_Viewer = &viewer;
        comms::cInput_DoubleClick = false;
        comms::cInput_EventModifiers = 0;
        form = new LoggingForm(nullptr, "Form", comms::cRect(100, 100, 500, 500), &skin);
        comms::cWidgets::AddWidget(form, 3);
        form->Activate();
        Frame();
    }
    void TearDown() override {
        WidgetFixture::TearDown();
        comms::cInput_EventModifiers = -1;
        comms::cRender::s_Viewer = nullptr;
        comms::cRender::Free(true);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    /// Adds a control to the form and lays everything out twice.
    template <class C> C* Add(C* control) {
        form->AddChild(control);
        Frame();
        Frame();
        return control;
    }
    /// Queues the typed characters of `text`.
    static void Type(const std::string& text) {
        for (char c : text) Char(static_cast<unsigned char>(c), false);
    }
    static void Char(int code, bool isKey) {
        comms::cWidgets::Hooks::Event e;
        e.Type = comms::cWidgets::Hooks::Event::CharType;
        e.Char = code;
        e.CharIsCode = isKey;
        s_Events.emplace_back(e, s_QueueMouse);
    }
    /// A key pressed and released, with its key-code character between.
    static void Press(int code) {
        Key(code, true);
        Char(code, true);
        Key(code, false);
    }
    /// Holds Control (or Shift) for the events handled from now on.
    static void Modifiers(int held) { comms::cInput_EventModifiers = held; }
    const comms::cTheme::DrawArgs* LastRequest(int part) const {
        for (auto it = skin.requests.rbegin(); it != skin.requests.rend(); ++it)
            if (it->Part == part) return &*it;
        return nullptr;
    }

    ControlSkin skin;
    comms::cViewer viewer;
    LoggingForm* form = nullptr;
    std::string root;
    comms::cRecordingDevice* device = nullptr;
};
