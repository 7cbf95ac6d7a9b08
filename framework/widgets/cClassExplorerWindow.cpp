// The class explorer's window: the two forms' construction and placement, rebuilding the
// control tree with view and focus kept, the settling layout, the per-frame exchange with the
// host objects, the session history, the focus record and the display names of members.
#include "framework/widgets/cClassExplorerStub.h"

#include "framework/classes/cClass.h"
#include "framework/core/cMath.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "framework/render/cWidgets.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cComboBox.h"
#include "framework/widgets/cEdit.h"
#include "framework/widgets/cSeparator.h"
#include "framework/widgets/cToolBar.h"

#include <cmath>
#include <cstring>

namespace comms {

namespace {

using CE = cClassExplorer;

// The placement statics of one kind of form.
struct Placement {
    int &alignTl, &alignBr;
    cVec2 &posTl, &posBr;
    int& minAlign;
    cVec2& minPos;
    bool& maximized;
};

Placement PlacementOf(bool isClassExplorer) {
    if (isClassExplorer)
        return {CE::s_ClassExplorerNormalStateAlignTl, CE::s_ClassExplorerNormalStateAlignBr,
                CE::s_ClassExplorerNormalStateRelPosTl, CE::s_ClassExplorerNormalStateRelPosBr,
                CE::s_ClassExplorerMinStateAlign,       CE::s_ClassExplorerMinStateRelPos,
                CE::s_ClassExplorerIsMaximized};
    return {CE::s_MainMenuNormalStateAlignTl, CE::s_MainMenuNormalStateAlignBr, CE::s_MainMenuNormalStateRelPosTl,
            CE::s_MainMenuNormalStateRelPosBr, CE::s_MainMenuMinStateAlign,     CE::s_MainMenuMinStateRelPos,
            CE::s_MainMenuIsMaximized};
}

// The tool bar's buttons and boxes in their order; a null text is a separator.
struct ToolBarEntry {
    const char* text;
    int image;
    int CE::Stub::*id;
};

const char* AfterScope(const char* name) {
    const char* scope = name ? std::strstr(name, "::") : nullptr;
    return scope ? scope + 2 : (name ? name : "");
}

bool Moved(const cRect& a, const cRect& b) {
    const float e = cMath::Epsilon;
    return std::fabs(a.left - b.left) > e || std::fabs(a.top - b.top) > e || std::fabs(a.right - b.right) > e ||
           std::fabs(a.bottom - b.bottom) > e;
}

bool IsMinimized(int id) {
    auto* form = dynamic_cast<cForm*>(cWidgets::GetWidget(id));
    return !form || form->GetFormState() == cForm::StateMinimized;
}

CE::Stub* OpenExplorer() { return dynamic_cast<CE::Stub*>(cWidgets::GetWidget(CE::s_ClassExplorerID)); }

} // namespace

// ---- the static side

bool cClassExplorer::GetVisible() {
    if (s_ClassExplorerID != -1 && !IsMinimized(s_ClassExplorerID)) return true;
    return s_MainMenuID != -1 && !IsMinimized(s_MainMenuID);
}

void cClassExplorer::ToggleClassExplorer() { Toggle(&s_ClassExplorerID, true); }

void cClassExplorer::ToggleMainMenu() { Toggle(&s_MainMenuID, false); }

void cClassExplorer::Toggle(int* id, bool isClassExplorer) {
    if (*id != -1 && cWidgets::GetWidget(*id)) {
        cWidgets::FreeWidget(*id, true);  // the form's destructor sets the id back to -1
        return;
    }
    // A form needs its skin; start-up makes the skins first, and this makes them when it has not.
    cTheme::Init();
    Stub* form = new Stub(isClassExplorer);
    *id = cWidgets::AddWidget(form, 3);
    form->Activate();
}

void cClassExplorer::ReCreateControls() {
    if (Stub* form = OpenExplorer()) form->m_RecreatePending = true;
}

void cClassExplorer::FocusObject(cClass* object) {
    if (Stub* form = OpenExplorer()) form->FocusObject(object);
}

// ---- construction

cClassExplorer::Stub::Stub(bool isClassExplorer)
    : cForm(nullptr, nullptr, cRect::Zero, isClassExplorer ? cTheme::WindowsStandard : cTheme::Fragile) {
    m_IsClassExplorer = isClassExplorer;
    m_ExplorerCaption = "Class Explorer";
    m_Title = "Class Explorer";
    Placement p = PlacementOf(isClassExplorer);
    if (p.alignTl == -1) {
        const cRect V = cRender::s_Viewer ? cRender::s_Viewer->Viewport : cRect::Zero;
        m_Bounds = isClassExplorer ? cRect(V.right - 544, V.top + 16, V.right - 16, V.bottom - 16)
                                   : cRect(V.right - 600, V.top + 80, V.right - 18, V.bottom - 68);
        SetNormalStateRels();
        p.alignTl = m_TopLeftDockAlign;
        p.alignBr = m_BottomRightDockAlign;
        p.posTl = m_TopLeftDockOffset;
        p.posBr = m_BottomRightDockOffset;
    }
    m_TopLeftDockAlign = p.alignTl;
    m_BottomRightDockAlign = p.alignBr;
    m_TopLeftDockOffset = p.posTl;
    m_BottomRightDockOffset = p.posBr;
    m_MinDockAlign = p.minAlign;
    m_MinDockOffset = p.minPos;
    if (p.maximized) m_FormState = StateMaximized;
    m_FitContentWidth = true;
    m_MinContentWidth = m_Theme->m_LabelColumnWidth + m_Theme->m_ValueColumnWidth;

    if (isClassExplorer) {
        cToolBar* bar = new cToolBar(this, true, true);
        bar->m_Scroll = s_ClassExplorerToolBarScrollPos;
        SetToolBar(bar);
        m_ObjIndex = -1;
        cList<cStr> names;
        for (int i = 0; i < s_Objects.Count(); i++) names.Add(s_Objects[i].m_Name);
        static const ToolBarEntry entries[] = {
            {"Object", -1, &Stub::m_ObjectComboID}, {nullptr, 0, nullptr},
            {"Load...", 1, &Stub::m_LoadID},         {"Save...", 2, &Stub::m_SaveID},
            {nullptr, 0, nullptr},                   {"Back", 3, &Stub::m_BackID},
            {"Forward", 4, &Stub::m_ForwardID},      {nullptr, 0, nullptr},
            {"Undo", 5, &Stub::m_UndoID},            {"Redo", 6, &Stub::m_RedoID},
            {nullptr, 0, nullptr},                   {"Copy", 7, &Stub::m_CopyID},
            {"Paste", 8, &Stub::m_PasteID},          {"Clear", 0, &Stub::m_ClearID},
            {nullptr, 0, nullptr},                   {"Add", 10, &Stub::m_AddID},
            {"Class", -1, &Stub::m_ClassComboID},    {nullptr, 0, nullptr},
            {"Move Up", 11, &Stub::m_MoveUpID},      {"Move Down", 12, &Stub::m_MoveDownID},
            {"Delete", 9, &Stub::m_DeleteID},        {nullptr, 0, nullptr},
        };
        for (const ToolBarEntry& e : entries) {
            cWnd* w;
            if (!e.text) {
                w = new cSeparator(bar, true);
            } else if (e.image == -1) {
                const bool objects = e.id == &Stub::m_ObjectComboID;
                auto* box = new cComboBox(bar, objects ? &m_ObjIndex : &m_ClassIndex, e.text,
                                          objects ? names : m_ClassItems, 0, 0, cRect::TopLeft, objects, true);
                box->m_AnchorLayout = true;
                if (!objects) box->SetTabStop(false);
                w = box;
            } else {
                auto* button = new cButton(bar, e.text, 0, 0, cRect::TopLeft, true, false);
                button->m_Image = e.image;
                w = button;
            }
            bar->AddChild(w);
            if (e.id) this->*e.id = cWidgets::GetWidgetID(w);
        }
        if (s_SessionHistoryIndex >= 0 && s_SessionHistoryIndex < s_SessionHistory_ObjIndex.Count()) {
            m_ObjIndex = s_SessionHistory_ObjIndex[s_SessionHistoryIndex];
            ApplyCurIndex();
        } else if (s_Objects.Count() > 0) {
            GoToObject(0);
        }
    } else {
        m_ObjIndex = s_MainMenuObjIndex;
        if (m_ObjIndex >= 0 && m_ObjIndex < s_Objects.Count()) ApplyCurIndex();
    }
    m_VisibleTend = m_VisibleTarget = 1;
    m_VBarShownTend = m_VBarShownTarget = m_VBarShown ? 1.0f : 0.0f;
    m_HBarShownTend = m_HBarShownTarget = m_HBarShown ? 1.0f : 0.0f;
    if (!m_FocusClass) GoTab(true);
    m_RecreatePending = false;
}

cClassExplorer::Stub::~Stub() {
    (m_IsClassExplorer ? s_ClassExplorerID : s_MainMenuID) = -1;
    Placement p = PlacementOf(m_IsClassExplorer);
    p.alignTl = m_TopLeftDockAlign;
    p.alignBr = m_BottomRightDockAlign;
    p.posTl = m_TopLeftDockOffset;
    p.posBr = m_BottomRightDockOffset;
    p.minAlign = m_MinDockAlign;
    p.minPos = m_MinDockOffset;
    p.maximized = m_FormState == StateMaximized;
    if (m_IsClassExplorer && m_ToolBar) s_ClassExplorerToolBarScrollPos = m_ToolBar->m_Scroll;
    if (m_ObjIndex != -1) {
        SaveView();
        StoreFocus();
    }
}

cClassExplorer::Object* cClassExplorer::Stub::Shown() {
    return m_ObjIndex >= 0 && m_ObjIndex < s_Objects.Count() ? &s_Objects[m_ObjIndex] : nullptr;
}

void cClassExplorer::Stub::SaveView() {
    if (Object* r = Shown()) r->m_ViewPos = cVec2(m_RelClient.left, m_RelClient.bottom);
}

// ---- rebuilding and layout

void cClassExplorer::Stub::ClearTables() {
    m_CtrlClasses.SetCount(0);
    m_CtrlHosts.SetCount(0);
    m_CtrlData.SetCount(0);
    m_CtrlMembers.SetCount(0);
    m_CtrlExtras.SetCount(0);
    m_Ctrls.SetCount(0);
    m_CtrlIds.SetCount(0);
    m_CtrlNames.SetCount(0);
}

void cClassExplorer::Stub::AddRecord(cClass* cls, cClass* host, void* data, void* extra, cWnd* window,
                                     const char* name) {
    m_CtrlClasses.Add(cls);
    m_CtrlHosts.Add(host);
    m_CtrlData.Add(data);
    m_CtrlMembers.Add(data);
    m_CtrlExtras.Add(extra);
    m_Ctrls.Add(window);
    m_CtrlIds.Add(cWidgets::GetWidgetID(window));
    m_CtrlNames.Add(cStr(name ? name : ""));
}

void cClassExplorer::Stub::CreateControls() {
    if (m_Children.Count() > 0) {
        // The focus record survives the old windows; only the window pointer goes with them.
        m_Focused = nullptr;
        for (int i = 0; i < m_Children.Count(); i++) cWidgets::FreeWidget(m_Children[i], true);
        m_Children.SetCount(0);
    }
    ClearTables();
    Object* r = Shown();
    if (!r) return;
    CreateControls(this, nullptr, r->m_Object, nullptr, nullptr, nullptr, true);
    if (m_IsClassExplorer) {
        auto* box = dynamic_cast<cWnd*>(cWidgets::GetWidget(m_ObjectComboID));
        if (box) AddRecord(r->m_Object, nullptr, r->m_Object, nullptr, box, "");
    }
}

void cClassExplorer::Stub::ReCreateControls(int dir) {
    if (m_FormState == StateMinimized) return;
    Object* r = Shown();
    if (!r) return;
    if (dir != 0) {
        SaveView();
        StoreFocus();
        UpdateUndoRedo(dir);
        CreateControls();
    } else {
        CreateControls();
        SaveView();
        StoreFocus();
    }
    LoadViewIndex(r->m_ViewPos);
    RefreshFocus();
}

void cClassExplorer::Stub::AlignControls() {
    CalcRects();
    // Sizes flow up from the children and places down from the panels: repeat until settled,
    // but never without end.
    if (m_Ctrls.Count() == 0) {
        CalcRects();
    } else {
        for (int pass = 0; pass < MaxAlignPasses; pass++) {
            bool changed = false;
            for (int i = 0; i < m_Ctrls.Count(); i++) {
                const cRect before = m_Ctrls[i]->m_Bounds;
                m_Ctrls[i]->CalcRects();
                changed = changed || Moved(before, m_Ctrls[i]->m_Bounds);
            }
            CalcRects();
            if (!changed) break;
        }
    }
    if (!m_ToolBar) return;
    const float scroll = m_ToolBar->m_Scroll;
    m_ToolBar->CalcRects();
    for (int pass = 0; pass < MaxAlignPasses; pass++) {
        bool changed = false;
        for (int i = 0; i < m_ToolBar->m_Children.Count(); i++) {
            cWnd* c = m_ToolBar->m_Children[i];
            const cRect before = c->m_Bounds;
            c->CalcRects();
            changed = changed || Moved(before, c->m_Bounds);
            m_ToolBar->CalcRects();
        }
        if (!changed) break;
    }
    m_ToolBar->m_Scroll = scroll;
}

void cClassExplorer::Stub::LoadViewIndex(const cVec2& pos) {
    DoExchange();
    AlignControls();
    m_RelClient.Offset(pos.x - m_RelClient.left, pos.y - m_RelClient.bottom);
    RestoreFocus();
    RefreshFocus();
    UpdateUndoRedo(0);
}

void cClassExplorer::Stub::DoExchange() {
    bool enabled = true, readOnly = false;
    for (int k = 0; k < m_Ctrls.Count(); k++) {
        if (k == 0 || m_CtrlClasses[k] != m_CtrlClasses[k - 1]) {
            enabled = true;
            readOnly = false;
            if (cClass* host = m_CtrlHosts[k]) {
                const char* n = AfterScope(m_CtrlNames[k].ToCharPtr());
                enabled = host->IsEnabled(n);
                readOnly = host->IsReadOnly(n);
            }
            if (m_CtrlClasses[k]) m_CtrlClasses[k]->OnProcess();
        }
        m_Ctrls[k]->m_Enabled = enabled;
        if (m_Ctrls[k]->GetType() == 5) static_cast<cEdit*>(m_Ctrls[k])->m_ReadOnly = readOnly;
    }
}

void cClassExplorer::Stub::OnRender() {
    if (m_RecreatePending) {
        ReCreateControls(0);
        m_RecreatePending = false;
    }
    DoExchange();
    cForm::OnRender();
}

void cClassExplorer::Stub::ApplyCurIndex() {
    Object* r = Shown();
    if (!r) return;
    m_Title = r->m_Name;
    if (m_IsClassExplorer) {
        m_Title.Append(" - ", 0, 3);
        m_Title.Append(m_ExplorerCaption, 0, m_ExplorerCaption.Length());
    }
    CreateControls();
    LoadViewIndex(r->m_ViewPos);
    if (!m_IsClassExplorer) return;
    EnableButton(m_LoadID, true);
    EnableButton(m_SaveID, true);
    EnableButton(m_BackID, s_SessionHistoryIndex > 0);
    EnableButton(m_ForwardID, s_SessionHistoryIndex + 1 < s_SessionHistory_ObjIndex.Count());
}

void cClassExplorer::Stub::EnableButton(int id, bool enabled) {
    if (auto* w = dynamic_cast<cWnd*>(cWidgets::GetWidget(id))) w->m_Enabled = enabled;
}

// ---- session history

void cClassExplorer::Stub::GoToObject(int index) {
    m_ObjIndex = index;
    ClearForwardSessionHistory();
    s_SessionHistory_ObjIndex.Add(index);
    s_SessionHistoryIndex = s_SessionHistory_ObjIndex.Count() - 1;
    ApplyCurIndex();
}

void cClassExplorer::Stub::ClearForwardSessionHistory() {
    if (s_SessionHistoryIndex >= 0 && s_SessionHistoryIndex + 1 < s_SessionHistory_ObjIndex.Count())
        s_SessionHistory_ObjIndex.SetCount(s_SessionHistoryIndex + 1);
}

void cClassExplorer::Stub::GoBack() {
    if (s_SessionHistoryIndex <= 0) return;
    SaveView();
    StoreFocus();
    m_ObjIndex = s_SessionHistory_ObjIndex[--s_SessionHistoryIndex];
    ApplyCurIndex();
}

void cClassExplorer::Stub::GoForward() {
    if (s_SessionHistoryIndex + 1 >= s_SessionHistory_ObjIndex.Count()) return;
    SaveView();
    StoreFocus();
    m_ObjIndex = s_SessionHistory_ObjIndex[++s_SessionHistoryIndex];
    ApplyCurIndex();
}

// ---- focus

void cClassExplorer::Stub::SetFocus(cWnd* wnd) {
    if (m_IsClassExplorer && wnd && cWidgets::GetWidgetID(wnd) == m_ClassComboID && m_ClassComboID != -1) return;
    m_Focused = wnd;
    const int k = wnd ? m_Ctrls.IndexOf(wnd) : -1;
    if (k >= 0) {
        m_FocusClass = m_CtrlClasses[k];
        m_FocusData = m_CtrlData[k];
        m_FocusMember = m_CtrlMembers[k];
        m_FocusExtra = m_CtrlExtras[k];
        m_FocusType = wnd->GetType();
    } else {
        m_FocusClass = nullptr;
        m_FocusData = m_FocusMember = m_FocusExtra = nullptr;
        m_FocusType = 0;
    }
    StoreFocus();
    if (m_IsClassExplorer) UpdateCommandStates();
}

void cClassExplorer::Stub::StoreFocus() {
    Object* r = Shown();
    if (!r) return;
    r->m_FocusClass = m_FocusClass;
    r->m_FocusData = m_FocusData;
    r->m_FocusMember = m_FocusMember;
    r->m_FocusExtra = m_FocusExtra;
    r->m_FocusType = m_FocusType;
}

void cClassExplorer::Stub::RestoreFocus() {
    Object* r = Shown();
    if (!r) return;
    m_FocusClass = r->m_FocusClass;
    m_FocusData = r->m_FocusData;
    m_FocusMember = r->m_FocusMember;
    m_FocusExtra = r->m_FocusExtra;
    m_FocusType = r->m_FocusType;
}

void cClassExplorer::Stub::RefreshFocus() {
    m_Focused = nullptr;
    for (int k = 0; k < m_Ctrls.Count(); k++) {
        if (m_CtrlClasses[k] == m_FocusClass && m_CtrlData[k] == m_FocusData && m_CtrlMembers[k] == m_FocusMember &&
            m_CtrlExtras[k] == m_FocusExtra && m_Ctrls[k]->GetType() == m_FocusType) {
            SetFocus(m_Ctrls[k]);
            break;
        }
    }
    if (!m_Focused) GoTab(true);
}

void cClassExplorer::Stub::FocusObject(cClass* object) {
    Object* r = Shown();
    if (!r || !object || object->GetRoot() != r->m_Object) return;
    // Only the expanded bit is cleared on the whole tree, then set along the path.
    r->m_Object->AndFlags(r->m_Object, 0xFE);
    for (cClass* c = object; c; c = c->GetParent()) c->Flags |= 1;
    ReCreateControls(0);
    const int k = m_CtrlData.IndexOf(object);
    if (k >= 0) SetFocus(m_Ctrls[k]);
    AlignControls();
    ScrollToFocusedControl();
}

// ---- display names

cStr cClassExplorer::Stub::GetDisplayName(const char* name) {
    const char* s = AfterScope(name);
    if (std::strchr(s, '_')) return cStr(s);
    const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    cStr out;
    for (int k = 0; s[k]; k++) {
        const char c = s[k], prev = k > 0 ? s[k - 1] : 0;
        const bool joinedPrefix = k == 1 && s[0] == 'c';
        if (k > 0 && prev != ' ' && !joinedPrefix && ((upper(c) && !upper(prev)) || (digit(c) && !digit(prev))))
            out.Append(' ', 1);
        out.Append(c, 1);
    }
    return out;
}

} // namespace comms
