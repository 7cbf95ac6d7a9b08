/// `RetopoGroup` (a layer of the retopology mesh) and `RetopoUVSet` (a UV set of it): the
/// reflected records that the mesh's faces name by index and its record stores as XML. A group's
/// row in the groups window makes it current, renames it, shows it alone (Alt) and is dragged
/// onto another row to reorder (or, with Shift or Ctrl, merge) the groups.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_int.h"
#include "ClassEngine/reflection/_str.h"
#include "ClassEngine/containers/cList.h"
#include "paint/mesh/RenderTargets.h"

/// The longest name a group or UV set keeps, what the rename prompt takes, as the paint mesh's
/// UV sets; names read from files are cut to it and otherwise stored as given.
constexpr int kRetopoNameLength = kUVSetNameLength;

class RetopoGroup : public BaseClass {
public:
    bool Visible = true;
    _str Name;
    /// The group's position before a reorder (`SetTempIDs`); not saved.
    int TempID = 0;

    /// The visibility saved by an Alt+click: a null entry, then the groups that were visible.
    static comms::cList<RetopoGroup*> TempList;

    REFLECTED_CLASS(RetopoGroup) {
        REG_DELIMITER("2");
        REG_MEMBER(_bool, Visible);
        REG_METHOD(ActivateGroup);
        InvisibleMode = true;
        REG_AUTO(Name);
    }

    ClassArray<RetopoGroup>* GetArray();
    /// The current group index of the mesh of the active UV or retopology tool (null: none).
    int* GetIndex();
    bool CheckIfCurItem();
    void OnSelectSomeItem();
    /// Makes the group current in the mesh that holds it.
    void ActivateGroup();
    void ChVis(long long v) { OnChangeVisibility(v != 0); }
    /// Before the check box changes: one undo step; after it: every face takes its group's
    /// visibility.
    void OnChangeVisibility(bool before);
    /// The current widget shows the group's name in the colours of a current or other group.
    bool ProcessName();
    /// Asks for a new name at the current widget (cut to 511 characters); no undo step.
    bool Rename();
    void SetTempIDs();
    /// Faces follow their groups to the new positions; faces of a group that left are erased.
    void ApplyTempIDs();
    /// Moves g to position k of the list as it stands with g in it.
    void OnInsert(RetopoGroup* g, int k);
    /// Moves the faces of g into the group at k and takes g out of the list (not deleted).
    void OnSumm(RetopoGroup* g, int k, bool keep);
    void OnDuplicate(RetopoGroup* g, int k) { OnInsert(g, k); }

    bool OnChangeMember(BaseClass* memberClass, void* data, void* extra, const char* memberName) override;
    void OnCreateControl(const char* memberName, BaseWidget* widget) override;
    bool CanBeDragged(const char* memberName) override;
    bool CanAcceptDrag(const char* memberName) override;
    bool OnStartDrag(const char* memberName) override;
    bool OnEndDrag(const char* memberName) override;
    bool OnAcceptDrag(BaseClass* dragged, const char* sourceMember, const char* targetMember,
                      const iRct& targetRect) override;
};

class RetopoUVSet : public BaseClass {
public:
    _str Name;

    REFLECTED_CLASS(RetopoUVSet) {
        REG_AUTO(Name);
    }
};

/// Registers both classes with the class engine once, so their lists can be loaded by name.
void RegisterRetopoGroupClasses();
