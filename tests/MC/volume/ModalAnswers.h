// Answers the modal boxes that commands open, the way a user would: while a box is up, the
// toolkit loop that the modal frames pump presses the next scripted key on it (Enter chooses
// the first button, Escape the last), after an optional edit of the object its panel shows.
// The texts of every answered box are kept. Needs a display (the test command provides one).
#pragma once

#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/Widgets.h"
#include "tests/support/ToolkitDisplay.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

struct ModalAnswers {
    struct Answer {
        unsigned key;                                // 13 Enter, 27 Escape
        std::function<void(BaseClass*)> edit = {};  // runs on the box's object before the key
    };
    static constexpr unsigned kEnter = 13, kEscape = 27;

    /// Prepares the toolkit and a recording device; false when there is no display.
    static bool Start() {
        static const bool display = testsupport::OpenToolkit();
        if (!display) return false;
        Owner() = ::testing::UnitTest::GetInstance()->current_test_info();
        Queue().clear();
        Texts().clear();
        Objects().clear();
        TextManager::Init();
        // The device stays while it is installed (the widgets keep what they loaded through
        // it); a test that freed it leaves none, and a new one takes its place.
        if (comms::cRender::GetInstance() != nullptr) return true;
        comms::cRender::SetInstance(new comms::cRecordingDevice);
        return comms::cRender::Init(nullptr, 0);
    }
    /// Deletes the boxes that were answered, as the next frame would.
    static void Stop() {
        Queue().clear();
        GlobalProcessWidgets();
    }
    /// The boxes that open next take these answers, one each in order.
    static void Script(std::initializer_list<Answer> answers) {
        Queue().assign(answers.begin(), answers.end());
        Owner() = ::testing::UnitTest::GetInstance()->current_test_info();
        static const guint timer = g_timeout_add(2, &Tick, nullptr);
        (void)timer;
    }
    static std::deque<Answer>& Queue() {
        static std::deque<Answer> q;
        return q;
    }
    /// All texts of each answered box, joined, and the object its panel showed.
    static std::vector<std::string>& Texts() {
        static std::vector<std::string> t;
        return t;
    }
    static std::vector<BaseClass*>& Objects() {
        static std::vector<BaseClass*> o;
        return o;
    }

private:
    /// The test that scripted the answers; the boxes of later tests of the process are theirs.
    static const ::testing::TestInfo*& Owner() {
        static const ::testing::TestInfo* owner = nullptr;
        return owner;
    }
    static void Collect(BaseWidget* w, std::string& out) {
        if (auto* t = dynamic_cast<TextWidget*>(w)) out += std::string(t->Text.GetText()) + "|";
        for (int i = 0; i < w->SubWidgets.NValues; i++) Collect(w->SubWidgets[i], out);
    }
    // Runs for the rest of the process, so that a box opened after the script ran out is caught
    // too; it answers only in the test that started it.
    static gboolean Tick(gpointer) {
        if (::testing::UnitTest::GetInstance()->current_test_info() != Owner()) return TRUE;
        // A box that was answered stays pointed at, dead, until its modal run has returned.
        if (GlobalModalMsgBoxPtr == nullptr || GlobalModalMsgBoxPtr->Dead || BMG != 0) return TRUE;
        if (Queue().empty()) {
            // A box nobody scripted: end it rather than hang the test, and say what it asked.
            std::string unscripted;
            Collect(GlobalModalMsgBoxPtr, unscripted);
            ADD_FAILURE() << "an unscripted modal box opened: " << unscripted;
            BMG = 99;
            return TRUE;
        }
        const Answer a = Queue().front();
        Queue().pop_front();
        std::string text;
        Collect(GlobalModalMsgBoxPtr, text);
        Texts().push_back(text);
        Objects().push_back(CurBCC);
        if (a.edit) a.edit(CurBCC);
        tagMSG msg;
        msg.message = EV_KEYDOWN;
        msg.param = a.key;
        Widgets::ProcessWindowsMessages(&msg);
        // The key is released again: a box built while Escape is still held ignores Escape.
        Widgets::lastKey = 0;
        return TRUE;
    }
};
