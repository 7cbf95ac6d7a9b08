// The layer operations' dialog loop and their members.
#include "paint/layers/BasicLayerOp.h"

#include "paint/mesh/PolyMesh.h"
#include "ui/tools/StdButtons.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <string>
#include <vector>

namespace {

// Entry 0 "NoLimits", then "#" and the name of each record, so the text manager shows names
// literally.
template <class T>
void RebuildLimitList(const char* name, ClassArray<T>& records) {
    Enumerator* e = ENUM.Get(name);
    if (e == nullptr) return;
    e->Clear();
    e->Add("NoLimits");
    for (int i = 0; i < records.NValues; ++i) e->Add((std::string("#") + records[i]->Name.GetText()).c_str());
}

} // namespace

void BasicLayerOp::RegisterCommonMembers() {
    REG_MEMBER(_bool, ApplyToFrozenAreas);
    REG_MEMBER(_bool, ApplyToHiddenFaces);
    REG_MEMBER(_bool, ApplyToAllLayers);
    REG_ENUM(_index, LimitByObject, "OBJSLIST");
    REG_ENUM(_index, LimitByMaterial, "MTLSLIST");
    REG_MEMBER(_bool, Preview);
}

void BasicLayerOp::ProcessDraw(int) {}

void BasicLayerOp::VirtualApply() {
    PreApply();
    Apply();
    PostApply();
    Thumbnail.Clear();
}

void BasicLayerOp::PerformCommand(int) {
    ThumbnailDirty = true;
    ApplyCount = 0;
    RebuildLimitList("OBJSLIST", PMS.SubObjects);
    RebuildLimitList("MTLSLIST", PMS.Materials);
    // Per application of this dialog: whether it left an undo step (one that changed nothing
    // leaves none, and the dialog's Undo must not take back an older step then).
    std::vector<bool> recorded;
    for (;;) {
        DialogOpen = true;
        ThumbnailDirty = true;
        const int shownApplications = ApplyCount;
        const std::string caption = TextManager::GetText(GetCommandMessage(0));
        const int r = ShowModalMessageBox("", caption.c_str(), shownApplications == 0 ? OkApplyCancel : OkApplyUndoCancel,
                                          0, this, nullptr, ProcessDraw);
        DialogOpen = false;
        PreviewHash = -1;
        if (r == 1 || r == 2) {
            --LimitByObject;
            --LimitByMaterial;
            const int level = UndoMaster::UndoLevel;
            {
                // One application may write several records (texel blocks, faces, one set per
                // layer): one step, so that the dialog's Undo takes the whole application back.
                UndoStepGroup step;
                VirtualApply();
            }
            recorded.push_back(UndoMaster::UndoLevel != level);
            ++LimitByObject;
            ++LimitByMaterial;
            ++ApplyCount;
        }
        if (r == 0) break;
        if (shownApplications != 0) {
            if (r == 3) {
                if (!recorded.empty() && recorded.back()) UndoMaster::Undo();
                if (!recorded.empty()) recorded.pop_back();
                --ApplyCount;
            } else if (r == 4) {
                break;
            }
        } else if (r == 3) {
            break;
        }
        if (r == 1) break;
    }
    Thumbnail.Clear();
}
