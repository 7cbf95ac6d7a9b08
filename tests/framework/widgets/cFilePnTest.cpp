// File path picker: the browse button opens the kind's dialog starting at the path (the file
// itself, or only its folder for a model path of another kind), an accepted new path is stored
// and reported, a cancel or the same path is not, and the path cannot be typed into.
#include "framework/platform/cDialogScript.h"
#include "framework/platform/cIO.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cEdit.h"
#include "framework/widgets/cFilePn.h"
#include "tests/framework/widgets/ControlFixture.h"
#include "tests/framework/widgets/ExpectRect.h"

using namespace comms;

namespace {

class FilePn : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        skin.m_CompactButtonSize = cVec2(16, 16);
        skin.m_BrowseButtonGap = 4;
        cIO::s_ModelAnimCameraBspDialogsInitialPath = "start/";
        cIO::s_ModelDialogInitialFile.Clear();
        cIO::s_ImageDialogInitialFile.Clear();
    }
    void TearDown() override {
        cDialogScript::ClearScript();
        ControlFixture::TearDown();
        cIO::s_ModelAnimCameraBspDialogsInitialPath.Clear();
        cIO::s_ImageDialogInitialFile.Clear();
    }
    cFilePn* NewPicker(int kind) {
        cFilePn* p = new cFilePn(form, &path, "File", true, true);
        p->m_FileKind = kind;
        p->m_X = 50;
        p->m_Y = -10;
        p->m_Align = cRect::TopLeft;
        return Add(p);
    }
    // The browse button stands right of the 104 px path box at x 154, 4 px away: 262..278.
    void Browse(const char* answer) {
        cDialogScript::ScriptAnswers({answer});
        Click(270, 462);
        Frame();
    }
    cStr path;
};

TEST_F(FilePn, AModelPathOfItsOwnKindPreselectsTheFileAnyOtherOnlyItsFolder) {
    struct Case {
        const char* path;
        const char* startFolder;
    } cases[] = {{"ships/a.CMODEL", "start/"}, {"ships/b.obj", "ships/"}, {"", "start/"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        path = c.path;
        cIO::s_ModelAnimCameraBspDialogsInitialPath = "start/";
        form->log.clear();
        cFilePn* p = NewPicker(cFilePn::Model);
        ExpectRect(static_cast<cButton*>(p->m_Children[1])->m_BoxRect, 262, 454, 278, 470);
        Browse("");  // cancelled: only where the dialog started stays behind
        EXPECT_STREQ(cIO::s_ModelAnimCameraBspDialogsInitialPath.ToCharPtr(), c.startFolder);
        EXPECT_TRUE(cIO::s_ModelDialogInitialFile.IsEmpty());  // emptied after every browse
        EXPECT_STREQ(path.ToCharPtr(), c.path);
        form->log.clear();
        Browse("ships/new.cModel");
        EXPECT_STREQ(path.ToCharPtr(), "ships/new.cModel");
        // The picker reports the change, then the button's press reaches the parent.
        ASSERT_EQ(form->log.size(), 2u);
        EXPECT_EQ(form->log[0].msg, cWnd::Msg::FilePathChanged);
        EXPECT_EQ(form->log[0].oldText, c.path);
        EXPECT_EQ(form->log[0].nowText, "ships/new.cModel");
        EXPECT_EQ(form->log[1].msg, cWnd::Msg::ButtonPressed);
        cWidgets::FreeWidget(p, true);
        form->m_Children.Free();
    }
}

TEST_F(FilePn, ACancelOrTheSamePathChangesAndReportsNothing) {
    path = "pics/a.png";
    NewPicker(cFilePn::Image);
    Browse("");
    EXPECT_STREQ(path.ToCharPtr(), "pics/a.png");
    EXPECT_STREQ(cIO::s_ImageDialogInitialFile.ToCharPtr(), "pics/a.png");  // kept for the next browse
    Browse("pics/a.png");
    ASSERT_EQ(form->log.size(), 2u);  // the two presses only
    EXPECT_EQ(form->log[0].msg, cWnd::Msg::ButtonPressed);
    EXPECT_EQ(form->log[1].msg, cWnd::Msg::ButtonPressed);
}

TEST_F(FilePn, ThePathCannotBeTypedInto) {
    path = "pics/a.png";
    cFilePn* p = NewPicker(cFilePn::Image);
    cEdit* e = static_cast<cEdit*>(p->m_Children[0]);
    EXPECT_TRUE(e->m_FixedReadOnly);
    Click(160, 462);
    Frame();
    Type("x");
    Press(39);
    Frame();
    EXPECT_STREQ(path.ToCharPtr(), "pics/a.png");
    EXPECT_TRUE(p->m_Bounds.IsEmpty());  // the picker itself is never hit
    EXPECT_EQ(p->GetType(), 16);
}

} // namespace
