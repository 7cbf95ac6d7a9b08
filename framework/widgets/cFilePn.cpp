/*
 * Lets the user replace a path string through a file dialog. The button's press arrives in the
 * picker's MsgProc, which runs Browse. Browse finds the dialog for the current kind, hands cIO a
 * starting file or folder, and writes an accepted choice into the caller's string. The parent is
 * told only if the text changed.
 */
#include "framework/widgets/cFilePn.h"

#include "framework/platform/cIO.h"
#include "framework/widgets/CompositeControl.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cEdit.h"

namespace comms {

namespace {

struct Kind {
    bool (*dialog)(cStr*);
    cStr* initialFile;
    const char* ownExtension;  // null: the path always preselects the file
};

const Kind* KindOf(int kind) {
    // The order must match the FileKind enum, which indexes this table; a new kind also needs the
    // 7 in the range test raised.
    static const Kind kinds[] = {
        {cIO::LoadImageDialog, &cIO::s_ImageDialogInitialFile, nullptr},
        {cIO::LoadModelDialog, &cIO::s_ModelDialogInitialFile, "cModel"},
        {cIO::LoadAnimDialog, &cIO::s_AnimDialogInitialFile, "cAnim"},
        {cIO::LoadCameraDialog, &cIO::s_CameraDialogInitialFile, "cCamera"},
        {cIO::LoadBspDialog, &cIO::s_BspDialogInitialFile, "cBsp"},
        {cIO::LoadSoundDialog, &cIO::s_SoundDialogInitialFile, nullptr},
        {cIO::LoadXmlDialog, &cIO::s_XmlDialogInitialFile, nullptr},
    };
    return kind >= 0 && kind < 7 ? &kinds[kind] : nullptr;
}

} // namespace

cFilePn::cFilePn(cWnd* parent, cStr* value, const char* label, bool visible, bool enabled) {
    m_Parent = parent;
    if (parent) m_Theme = parent->GetTheme();
    m_Visible = visible;
    m_Enabled = enabled;
    m_Value = value;
    cEdit* edit = new cEdit(parent, value, label, 0, 0, 0, visible, enabled);
    edit->m_FixedReadOnly = true;
    AddChild(edit);
    cButton* browse = new cButton(parent, "...", 0, 0, 0, visible, enabled);
    browse->m_Compact = true;
    // Directs the press to the picker; the button's parent is the picker's parent, not the picker.
    browse->m_MsgTarget = this;
    AddChild(browse);
}

void cFilePn::CalcRelBounds() {
    const cTheme& t = *m_Theme;
    m_RelBounds = CompositeControl::PlacePart(m_Children[0], m_X, m_Y, m_Align);
    // With a text margin of 4, a text width of 200 and a gap of 6 the button starts at m_X + 214.
    const float x = m_X + 2 * t.m_EditTextMargin + t.m_EditTextWidth + t.m_BrowseButtonGap;
    const float y = m_Y + 0.5f * (t.m_CompactButtonSize.y - t.m_EditHeight);
    m_RelBounds.Union(CompositeControl::PlacePart(m_Children[1], x, y, m_Align));
}

void cFilePn::CalcRects() { CompositeControl::Place(*this); }

void cFilePn::MsgProc(int, int msg, const void*, const void*) {
    if (msg == Msg::ButtonPressed) Browse();
}

void cFilePn::Browse() {
    const Kind* kind = KindOf(m_FileKind);
    if (!kind) return;
    const cStr old = *m_Value;
    if (!m_Value->IsEmpty()) {
        // For kinds with their own extension, a path ending in a different one only supplies its
        // folder; the test ignores case.
        if (!kind->ownExtension ||
            cStr::CompareNoCase(m_Value->GetFileExtension().ToCharPtr(), kind->ownExtension) == 0)
            *kind->initialFile = *m_Value;
        else
            cIO::s_ModelAnimCameraBspDialogsInitialPath = m_Value->GetFilePath();
    }
    cStr chosen;
    if (kind->dialog(&chosen)) *m_Value = chosen;
    // The model, animation, camera and BSP dialogs start from the folder next time.
    if (kind->ownExtension) kind->initialFile->Clear();
    // The old text lives in a local string, so the receiver may use that pointer only during the
    // call.
    if (cStr::Compare(old.ToCharPtr(), m_Value->ToCharPtr()) != 0 && m_Parent)
        m_Parent->MsgProc(cWidgets::GetWidgetID(this), Msg::FilePathChanged, old.ToCharPtr(), m_Value->ToCharPtr());
}

} // namespace comms
