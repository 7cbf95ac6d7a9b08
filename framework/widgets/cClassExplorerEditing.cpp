// The class explorer's editing: the message handler with the tool bar commands, method
// buttons and panel toggles, the undo and redo of member edits, the explorer's clip board,
// list commands, and loading and saving the shown object as XML.
#include "framework/widgets/cClassExplorerStub.h"

#include "framework/classes/cClass.h"
#include "framework/classes/cEnum.h"
#include "framework/classes/cErrorPager.h"
#include "framework/classes/cXml.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/cWidgets.h"
#include "framework/widgets/cComboBox.h"
#include "framework/widgets/cPanel.h"

#include <algorithm>
#include <cstring>

namespace comms {

namespace {

// Goes by the class name's first 11 characters, dot included: "cClassList.cLight" counts as a
// list, "cClassList" alone does not. A null class is no list, so the result of GetParent can be
// passed unchecked.
bool IsList(cClass* cls) {
    const char* name = cls ? cls->GetClassName() : nullptr;
    return name && std::strncmp(name, "cClassList.", 11) == 0;
}

const char* Text(const void* p) { return p ? static_cast<const char*>(p) : ""; }

} // namespace

cXml& cClassExplorer_ClipBoard() {
    static cXml clipBoard;
    return clipBoard;
}

// Any dir other than -1 writes the new value. The first target pointer that is set decides the
// type, and a node without a target does nothing.
void cClassExplorer::UndoRedoNode::Do(int dir) {
    const bool old = dir == -1;
    if (m_pBool) *m_pBool = old ? m_OldBool : m_NewBool;
    else if (m_pInt) *m_pInt = old ? m_OldInt : m_NewInt;
    else if (m_pFloat) *m_pFloat = old ? m_OldFloat : m_NewFloat;
    else if (m_pStr) *m_pStr = old ? m_OldStr : m_NewStr;
}

// ---- messages

void cClassExplorer::Stub::MsgProc(int id, int msg, const void* a, const void* b) {
    // The order of the tests matters: panels, the object combo and the tool bar are served first,
    // and only what is left is looked up as a member's control and may become an undo node.
    if (msg == Msg::PanelToggled) {
        SaveView();
        StoreFocus();
        const int k = m_CtrlIds.IndexOf(id);
        auto* panel = dynamic_cast<cPanel*>(cWidgets::GetWidget(id));
        if (k < 0 || !panel) return;
        // CreateControls reads this bit at the next build to decide whether the panel is open.
        if (panel->m_Expanded) m_CtrlClasses[k]->Flags |= 1;
        else m_CtrlClasses[k]->Flags &= 0xFE;
        // The explorer leaves closed panels empty, so a toggle needs new controls. The main menu
        // built them all beforehand and only has to move them.
        if (m_IsClassExplorer) {
            m_RecreatePending = true;
        } else {
            AlignControls();
            ScrollToFocusedControl();
        }
        return;
    }
    // An id of -1 is refused, so that a sender without an id cannot match a stored id that is also
    // -1.
    if (id == m_ObjectComboID && msg == Msg::ComboChanged && id != -1) {
        // The combo sends the old index in a and the new one in b. View and focus go into the
        // entry being left before GoToObject switches to the other.
        const int old = *static_cast<const int*>(a);
        if (old >= 0 && old < s_Objects.Count()) {
            Object& left = s_Objects[old];
            left.m_ViewPos = cVec2(m_RelClient.left, m_RelClient.bottom);
            left.m_FocusClass = m_FocusClass;
            left.m_FocusData = m_FocusData;
            left.m_FocusMember = m_FocusMember;
            left.m_FocusExtra = m_FocusExtra;
            left.m_FocusType = m_FocusType;
        }
        GoToObject(*static_cast<const int*>(b));
        return;
    }
    if (msg == Msg::ButtonPressed && id != -1) {
        if (id == m_BackID) return GoBack();
        if (id == m_ForwardID) return GoForward();
        if (id == m_LoadID) return Load();
        if (id == m_SaveID) return Save();
        if (id == m_MoveUpID || id == m_MoveDownID || id == m_DeleteID) return ListCommand(id);
        // The signs are those of UpdateUndoRedo: -1 for undo, 1 for redo. The commands below pass
        // 0.
        if (id == m_UndoID) return ReCreateControls(-1);
        if (id == m_RedoID) return ReCreateControls(1);
        if (id == m_ClearID || id == m_CopyID || id == m_PasteID || id == m_AddID) {
            if (!m_FocusClass) return;
            if (id == m_ClearID) {
                // Destroying and constructing in place gives the element its initial values at an
                // unchanged address. The history has to go, because its nodes hold raw pointers
                // into the contents that were just destroyed.
                m_FocusClass->CallDtor(m_FocusData);
                m_FocusClass->CallCtor(m_FocusData);
                ClearUndoRedoOfShownObject();
            } else if (id == m_CopyID) {
                cXml& clip = cClassExplorer_ClipBoard();
                clip.ClearAll();
                m_FocusClass->Save(clip, m_FocusData, m_FocusExtra);
                // If Save left the clip without a name, it gets the one that ClipBoardIsCompatible
                // will compare before a paste.
                if (clip.GetQuoteName()[0] == '\0')
                    clip.SetQuoteName(GetClipBoardName(m_FocusClass, m_FocusExtra).ToCharPtr());
            } else if (id == m_PasteID) {
                // Tested before the destructor runs, so a clip of another type leaves the focused
                // element as it was.
                if (!ClipBoardIsCompatible()) return;
                m_FocusClass->CallDtor(m_FocusData);
                m_FocusClass->CallCtor(m_FocusData);
                // Load errors are collected in this local pager and go no further.
                cErrorPager dropped;
                m_FocusClass->Load(cClassExplorer_ClipBoard(), m_FocusData, &dropped, m_FocusExtra);
                ClearUndoRedoOfShownObject();
            } else {
                if (!IsList(m_FocusClass) || m_ClassIndex < 0 || m_ClassIndex >= m_ClassNames.Count()) return;
                m_FocusClass->ExpandWith(m_ClassNames[m_ClassIndex].ToCharPtr(), m_FocusData);
            }
            return ReCreateControls(0);
        }
    }
    // The parts of a composite control are in the table too, so k leads to the member whichever
    // part sent the message.
    const int k = m_CtrlIds.IndexOf(id);
    if (k < 0) return;
    const char* typeName = m_CtrlClasses[k] ? m_CtrlClasses[k]->GetClassName() : nullptr;
    if (typeName && std::strcmp(typeName, "_cButton") == 0) {
        m_CtrlClasses[k]->call(m_CtrlData[k], nullptr);
        // The method may have changed what is shown, so the controls are built anew.
        if (m_IsClassExplorer) ReCreateControls(0);
        return;
    }
    if (!m_IsClassExplorer) return;
    auto* sender = dynamic_cast<cWnd*>(cWidgets::GetWidget(id));
    if (!sender) return;
    // Type and message are tested together below. By their GetType, 2 is cBindButton and 3 is
    // cCheckBox.
    const int type = sender->GetType();
    UndoRedoNode node;
    // a points to the old value and b to the member itself, so b also serves as the undo target.
    // The node is valid only as long as the member stays at that address.
    const auto intNode = [&] {
        node.m_OldInt = *static_cast<const int*>(a);
        node.m_NewInt = *static_cast<const int*>(b);
        node.m_pInt = const_cast<int*>(static_cast<const int*>(b));
    };
    const auto floatNode = [&] {
        node.m_OldFloat = *static_cast<const float*>(a);
        node.m_NewFloat = *static_cast<const float*>(b);
        node.m_pFloat = const_cast<float*>(static_cast<const float*>(b));
    };
    // String messages carry plain characters, not the cStr, so the target has to come from the
    // member table.
    const auto strNode = [&] {
        node.m_OldStr = Text(a);
        node.m_NewStr = Text(b);
        node.m_pStr = static_cast<cStr*>(m_CtrlMembers[k]);
    };
    if (type == 3 && msg == Msg::CheckBoxToggled) {
        node.m_NewBool = *static_cast<const bool*>(a);
        // A toggle sends only the new state; the old one is its opposite.
        node.m_OldBool = !node.m_NewBool;
        node.m_pBool = const_cast<bool*>(static_cast<const bool*>(a));
    } else if (type == 10 && msg == Msg::SliderFloatChanged) {
        floatNode();
    } else if ((type == 10 && msg == Msg::SliderIntChanged) || (type == 5 && msg == Msg::EditIntChanged) ||
               (type == 2 && msg == Msg::BindChanged) || (type == 4 && msg == Msg::ComboChanged)) {
        intNode();
    } else if (type == 5 && msg == Msg::EditFloatChanged) {
        floatNode();
    } else if ((type == 5 && msg == Msg::EditStrChanged) || (type == 16 && msg == Msg::FilePathChanged)) {
        strNode();
    } else {
        return;
    }
    AddUndoRedoNode(node);
}

// ---- undo and redo

void cClassExplorer::Stub::AddUndoRedoNode(UndoRedoNode& node) {
    Object* r = Shown();
    if (!m_IsClassExplorer || !r) return;
    // A new edit after an undo discards the undone nodes. With five nodes and index 2 the list is
    // cut to three, the new node gets index 3, and nothing is left to redo.
    if (r->m_UndoRedoIndex < r->m_UndoRedo.Count() - 1) r->m_UndoRedo.SetCount(r->m_UndoRedoIndex + 1);
    r->m_UndoRedo.Add(node);
    r->m_UndoRedoIndex = r->m_UndoRedo.Count() - 1;
    UpdateUndoRedo(0);
}

// m_UndoRedoIndex is the last node in effect, or -1 if there is none. Undo applies the node and
// then steps back; redo steps forward first. With three nodes and index 2, undo reverts node 2 and
// leaves 1, and redo returns to 2 and applies it again. A dir of 0 only refreshes the two buttons.
void cClassExplorer::Stub::UpdateUndoRedo(int dir) {
    Object* r = Shown();
    if (!m_IsClassExplorer || !r) return;
    if (dir == 1 && r->m_UndoRedoIndex < r->m_UndoRedo.Count() - 1) {
        r->m_UndoRedo[++r->m_UndoRedoIndex].Do(1);
    } else if (dir == -1 && r->m_UndoRedoIndex >= 0) {
        r->m_UndoRedo[r->m_UndoRedoIndex--].Do(-1);
    }
    EnableButton(m_UndoID, r->m_UndoRedoIndex >= 0);
    EnableButton(m_RedoID, r->m_UndoRedoIndex < r->m_UndoRedo.Count() - 1);
}

void cClassExplorer::Stub::ClearUndoRedo() {
    Object* r = Shown();
    if (!r) return;
    r->m_UndoRedo.SetCount(0);
    r->m_UndoRedoIndex = -1;
}

// One object may be listed in several entries, each with its own history. All those histories
// point into the same members, so they are emptied together.
void cClassExplorer::Stub::ClearUndoRedoOfShownObject() {
    Object* r = Shown();
    if (!r) return;
    for (int i = 0; i < s_Objects.Count(); i++) {
        if (s_Objects[i].m_Object != r->m_Object) continue;
        s_Objects[i].m_UndoRedo.SetCount(0);
        s_Objects[i].m_UndoRedoIndex = -1;
    }
}

// ---- clip board

cStr cClassExplorer::Stub::GetClipBoardName(cClass* cls, void* extra) {
    const char* n = cls ? cls->GetClassName() : nullptr;
    const cStr name(n ? n : "");
    const auto is = [&name](const char* s) { return cStr::Compare(name.ToCharPtr(), s) == 0; };
    // An index goes by the name of its enumeration, so it can be pasted only into an index whose
    // enumeration has the same name.
    if (is("_cIndex")) return extra ? static_cast<const cEnum*>(extra)->Name : cStr();
    // A slider shares the name of the plain number, so values can be pasted between the two. File
    // members likewise count as strings.
    if (is("_cSliderF") || is("_cEditSliderF")) return cStr("_cFloat");
    if (is("_cSliderI") || is("_cEditSliderI")) return cStr("_cInt");
    for (const char* file : {"_cImageFile", "_cModelFile", "_cAnimFile", "_cCameraFile", "_cBspFile", "_cSoundFile",
                             "_cXmlFile"})
        if (is(file)) return cStr("_cStr");
    return name;
}

bool cClassExplorer::Stub::ClipBoardIsCompatible() {
    if (!m_FocusClass) return false;
    return cStr::Compare(GetClipBoardName(m_FocusClass, m_FocusExtra).ToCharPtr(),
                         cClassExplorer_ClipBoard().GetQuoteName()) == 0;
}

// ---- command states

void cClassExplorer::Stub::UpdateCommandStates() {
    const bool focused = m_FocusClass != nullptr;
    EnableButton(m_CopyID, focused);
    EnableButton(m_ClearID, focused);
    // Add, the class box and the list commands are switched off first, and only the branches that
    // apply switch them on again, so no state is left over from the previous focus.
    EnableButton(m_AddID, false);
    auto* classBox = dynamic_cast<cComboBox*>(cWidgets::GetWidget(m_ClassComboID));
    if (classBox) classBox->m_Visible = false;
    if (focused && IsList(m_FocusClass)) {
        EnableButton(m_AddID, true);
        m_ClassItems.SetCount(0);
        m_ClassNames.SetCount(0);
        cClassExpParams params;
        m_FocusClass->GetEditableElementExpansionList(params, m_FocusClass->GetAmountOfElements(), m_FocusClass, 7,
                                                      nullptr, nullptr);
        for (int i = 0; i < params.ClassNames.Count(); i++) {
            m_ClassItems.Add(cStr(params.ClassNames[i]));
            m_ClassNames.Add(cStr(params.ClassNames[i]));
        }
        // A list that offers no choice of classes gets a single entry, its base class. The item
        // list is therefore never empty at the clamp below.
        if (params.ClassNames.Count() == 0) {
            const char* base = m_FocusClass->GetExpansionBaseClass();
            m_ClassItems.Add(cStr(base ? base : ""));
            m_ClassNames.Add(cStr(base ? base : ""));
        }
        if (classBox) {
            classBox->m_Visible = true;
            classBox->SetItems(m_ClassItems);
        }
        // The index is kept from the list focused before, which may have been longer: 5 becomes 2
        // when there are three items.
        m_ClassIndex = std::min(std::max(m_ClassIndex, 0), m_ClassItems.Count() - 1);
    }
    EnableButton(m_MoveUpID, false);
    EnableButton(m_MoveDownID, false);
    EnableButton(m_DeleteID, false);
    Object* r = Shown();
    cClass* parent = focused ? m_FocusClass->GetParent() : nullptr;
    // The shown object itself can't be moved or deleted here, even if its parent is a list.
    if (focused && r && m_FocusClass != r->m_Object && IsList(parent)) {
        const int i = parent->IndexOf(m_FocusClass), count = parent->GetAmountOfElements();
        if (i >= 0 && i < count) {
            // Of three elements, the first can only move down and the last only up.
            EnableButton(m_MoveUpID, i > 0);
            EnableButton(m_MoveDownID, i < count - 1);
            EnableButton(m_DeleteID, true);
        }
    }
    EnableButton(m_PasteID, ClipBoardIsCompatible());
}

// ---- list commands

void cClassExplorer::Stub::ListCommand(int id) {
    // Tests parent and position again on its own, so a command for an element outside a list does
    // nothing.
    cClass* parent = m_FocusClass ? m_FocusClass->GetParent() : nullptr;
    if (!IsList(parent)) return;
    const int i = parent->IndexOf(m_FocusClass), count = parent->GetAmountOfElements();
    if (i < 0 || i >= count) return;
    if (id == m_MoveUpID) {
        if (i > 0) parent->MoveElement(i, -1);
    } else if (id == m_MoveDownID) {
        if (i < count - 1) parent->MoveElement(i, 1);
    } else {
        // Emptied before the removal, because nodes may point into the element that is about to
        // go.
        ClearUndoRedoOfShownObject();
        parent->RemoveAt(i, 1);
    }
    ReCreateControls(0);
}

// ---- files

void cClassExplorer::Stub::Load() {
    Object* r = Shown();
    if (!r) return;
    // The dialog settings are static and shared between objects, so this entry's own are put in
    // first. They are copied back only after a successful read; a cancelled dialog or a damaged
    // file leaves the entry as it was.
    cIO::s_XmlDialogInitialPath = r->m_DialogPath;
    cIO::s_XmlDialogInitialFile = r->m_DialogFile;
    cStr path;
    if (!cIO::LoadXmlDialog(&path)) return;
    // Read into a fresh object, so that a missing, cut or damaged file changes nothing shown.
    cClass* fresh = r->m_Object->new_element();
    if (!fresh) return;
    const bool read = ReadXmlFile(fresh, path.ToCharPtr());
    if (read) {
        r->m_DialogPath = cIO::s_XmlDialogInitialPath;
        r->m_DialogFile = cIO::s_XmlDialogInitialFile;
        // The undo nodes point into the members about to be rebuilt.
        ClearUndoRedoOfShownObject();
        // The object is emptied and refilled at the same address, so the pointers to it in
        // s_Objects stay valid.
        r->m_Object->CallDtor(r->m_Object);
        fresh->Copy(r->m_Object, false);
    } else {
        cLog::Message("Can't load \"%s\": the file is missing or damaged; nothing was changed", path.ToCharPtr());
    }
    // The temporary object is freed whether or not the read worked; the rebuild follows only if
    // the shown object changed.
    delete fresh;
    if (read) ReCreateControls(0);
}

void cClassExplorer::Stub::Save() {
    Object* r = Shown();
    if (!r) return;
    cIO::s_XmlDialogInitialPath = r->m_DialogPath;
    cIO::s_XmlDialogInitialFile = r->m_DialogFile;
    cStr path;
    if (!cIO::SaveXmlDialog(&path)) return;
    // Written beside the target first, so a failed save keeps the old file.
    cStr text;
    // The whole text is made in memory first. If that fails, SaveFile is not called and the file
    // is not touched.
    if (!r->m_Object->WriteToText(&text) ||
        !cIO::SaveFile(path.ToCharPtr(), text.ToCharPtr(), static_cast<unsigned long>(text.Length()), false, true)) {
        // The file keeps its old contents, and the object its old file.
        cLog::Message("Can't save \"%s\"; the object keeps its file \"%s\"", path.ToCharPtr(),
                      r->m_DialogFile.ToCharPtr());
        return;
    }
    // The entry takes over the chosen path only once the file is written.
    r->m_DialogPath = cIO::s_XmlDialogInitialPath;
    r->m_DialogFile = cIO::s_XmlDialogInitialFile;
}

} // namespace comms
