/// `LocalResTool`: the tool "PTEX_RES" of per-face texture mode. It selects paint faces of the
/// scene mesh (by pen, rectangle and commands, always widened or narrowed to whole imported faces)
/// and changes the texel resolution of the selected faces by powers of two.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/OptionsState.h"

#include <vector>

class LocalResTool : public BasicTool {
public:
    bool Active = false;
    /// W x H summed over all faces of the scene mesh, and over the selected faces.
    int TextelsCount = 0;
    int SelectedTextels = 0;

    /// The selection, in the order faces were added (ascending after a rebuild).
    static inline std::vector<int> SelFaces;
    /// The left button's state of the previous frame.
    static inline bool PLP = false;

    float GetPriory() override { return 30.0f; }
    bool IsActive() override { return Active; }
    void Activate() override;
    void DeActivate() override { Active = false; }
    /// Selection by pen while the left button is down, and the outlines of the selected faces.
    void Process() override;
    /// The scene mesh was cleared: the selection names nothing any more.
    void OnClear() override { SelFaces.clear(); }
    const char* GetHint() override { return "PTEX_RESOLUTION"; }
    const char* GetWorkHint() override { return "PTEX_RESOLUTION_HINT"; }
    const char* GetMessage() override { return "PTEX_RESOLUTION"; }
    IconInfo GetIconInfo() override;
    void CreateInterface(BaseWidget* parent) override;
    bool NeedMtlPreview() override { return false; }
    bool NeedPenShapePreview() override { return false; }
    bool NeedOpacityPreview() override { return false; }
    bool NeedConditionPreview() override { return false; }
    /// Only while some render target of the scene mesh is in per-face mode.
    bool CheckIfInToolPanel() override;
    bool RequiresChannel(int) override { return false; }
    void OnRectSelectionEnd(Rct rect) override;

    // Commands.
    void ClearSel();
    void InvSel();
    void ExpandSel();
    void ContractSel();
    void SelectLevel();
    /// `SelectLevel` once the number is typed; with `remove` (Ctrl) the faces leave the selection.
    void SelectLevelValue(const char* text, bool remove);
    void IncResl() { SetRes(2, false); }
    void DecRes() { SetRes(0.5f, false); }
    /// Brings every selected face to the finest (coarsest) level among them.
    void ToMaxLevel();
    void ToMinLevel();
    void OptimizeQuads();

    /// Doubles or halves the selected faces' grids (relative), or brings them to the level of the
    /// factor (absolute); faces outside per-face mode keep their size.
    void SetRes(float factor, bool absolute);
    void CalcTextels();
    void CalcSelTextels();
    /// Applies the faces under the pen: added, or with Ctrl removed; then whole imported faces.
    void DoSel();
    /// Adds every face cut from the same imported face as a selected one.
    static void NormSel();
    /// Keeps only imported faces whose cut faces are all selected.
    static void NormSelInv();

    REFLECTED_CLASS(LocalResTool) {
        REG_METHOD(ClearSel);
        REG_METHOD(InvSel);
        REG_METHOD(ExpandSel);
        REG_METHOD(ContractSel);
        REG_METHOD(SelectLevel);
        REG_DELIMITER("D");
        REG_METHOD(IncResl);
        REG_METHOD(DecRes);
        REG_METHOD(ToMaxLevel);
        REG_METHOD(ToMinLevel);
        REG_DELIMITER("D");
        RegisterTextureSizes();
        REG_METHOD(OptimizeQuads);
        REG_DELIMITER("D");
        REG_MEMBER_EX(_int, TextelsCount, "^TextelsCount", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_int, SelectedTextels, "^SelectedTextels", nullptr, 0xFFFFFFFF);
    }

private:
    // "PtexTextureSize" over "PTTSIZE", filled when empty.
    void RegisterTextureSizes();
};

extern LocalResTool m_LocalResTool;

/// The level step of a power-of-two factor: 2 gives 1, 4 gives 2, 0.5 gives -1, 1 gives 0.
int LevelStep(float factor);
