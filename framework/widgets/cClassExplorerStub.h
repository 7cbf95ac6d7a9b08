/// `comms::cClassExplorer::Stub`, the form that shows one object of the class explorer's list
/// as a tree of panels and controls bound to its members, with (in the class explorer) a tool
/// bar of commands, a session history, undo and redo, a clip board and XML loading and saving.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec2.h"
#include "framework/widgets/cClassExplorer.h"
#include "framework/widgets/cForm.h"

namespace comms {

class cClass;

class cClassExplorer::Stub : public cForm {
public:
    /// The class explorer form (true) or the main-menu form (false).
    explicit Stub(bool isClassExplorer);
    /// Keeps placement, view and focus for the next opening.
    ~Stub() override;

    void OnRender() override;
    void MsgProc(int id, int msg, const void* a, const void* b) override;
    void SetFocus(cWnd* wnd) override;

    /// Rebuilds the control tree of the shown object from scratch.
    void CreateControls();
    /// Builds the controls of one member (or of the object itself at the top) under `parent`.
    void CreateControls(cWnd* parent, cClass* host, cClass* cls, void* data, void* extra, const char* name,
                        bool simple);
    /// Rebuilds keeping view and focus; dir -1 first undoes a step, 1 redoes one.
    void ReCreateControls(int dir);
    /// Lays the form, its controls and its tool bar out until they settle.
    void AlignControls();
    void LoadViewIndex(const cVec2& pos);
    /// The hosts' enabled and read-only answers, and the members' per-frame processing.
    void DoExchange();
    /// Shows the object at `m_ObjIndex`.
    void ApplyCurIndex();
    void GoToObject(int index);
    void GoBack();
    void GoForward();
    void ClearForwardSessionHistory();
    void StoreFocus();
    void RestoreFocus();
    void RefreshFocus();
    void FocusObject(cClass* object);
    void AddUndoRedoNode(UndoRedoNode& node);
    void UpdateUndoRedo(int dir);
    void ClearUndoRedo();
    static cStr GetClipBoardName(cClass* cls, void* extra);
    bool ClipBoardIsCompatible();
    /// The label text of a member name.
    static cStr GetDisplayName(const char* name);

    /// The most layout passes `AlignControls` runs before it stops.
    static constexpr int MaxAlignPasses = 16;

    cStr m_ExplorerCaption;
    int m_ClearID = -1, m_LoadID = -1, m_SaveID = -1, m_BackID = -1, m_ForwardID = -1, m_UndoID = -1,
        m_RedoID = -1, m_CopyID = -1, m_PasteID = -1, m_DeleteID = -1, m_AddID = -1, m_ClassComboID = -1;
    int m_ClassIndex = -1;
    cList<cStr> m_ClassItems;
    cList<cStr> m_ClassNames;
    int m_MoveUpID = -1, m_MoveDownID = -1, m_ObjectComboID = -1;
    int m_ObjIndex = -1;
    cList<cClass*> m_CtrlClasses;
    cList<cClass*> m_CtrlHosts;
    cList<void*> m_CtrlData;
    cList<void*> m_CtrlMembers;
    cList<void*> m_CtrlExtras;
    cList<cWnd*> m_Ctrls;
    cList<int> m_CtrlIds;
    cList<cStr> m_CtrlNames;
    cClass* m_FocusClass = nullptr;
    void* m_FocusData = nullptr;
    void* m_FocusMember = nullptr;
    void* m_FocusExtra = nullptr;
    int m_FocusType = 0;
    bool m_IsClassExplorer = false;
    bool m_RecreatePending = false;

private:
    Object* Shown();
    void AddRecord(cClass* cls, cClass* host, void* data, void* extra, cWnd* window, const char* name);
    void ClearTables();
    void SaveView();
    void EnableButton(int id, bool enabled);
    void UpdateCommandStates();
    void Load();
    void Save();
    void ListCommand(int id);
    /// Empties the undo list of every record of the shown object: its nodes may point into
    /// members that a load, paste, clear or delete frees.
    void ClearUndoRedoOfShownObject();
};

} // namespace comms
