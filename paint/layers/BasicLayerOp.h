/// `BasicLayerOp`: the base of the whole-layer operations (colour corrections, smoothing and
/// sharpening). Its one textures-menu command opens a modal parameter dialog with a live preview;
/// Ok and Apply change the layer through the operation's per-point hooks, each application one
/// undo step; the dialog's Undo takes the last application back.
#pragma once

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/core/cMat4.h"
#include "paint/tools/thumbnail/FillThumbnail.h"
#include "ui/tools/BasicTool.h"

struct ModPointInfo;
struct ModPointInfoPL;

class BasicLayerOp : public BasicTool {
public:
    bool IsActive() override { return DialogOpen; }
    /// The live preview, drawn each frame while the dialog is open.
    void DrawThumbnails() override;
    void OnClear() override { Thumbnail.Clear(); }
    /// The "Adjust" submenu of the textures menu.
    int GetMenuCategory() override { return 3; }
    bool CheckIfInToolPanel() override { return false; }
    int GetNumCommands() override { return 1; }
    /// The dialog loop; the argument is ignored.
    void PerformCommand(int) override;
    const char* GetCommandMessage(int) override { return ""; }
    const char* GetCommandHint(int) override { return ""; }

    /// Called before and after every application and every preview computation.
    virtual void PreApply() {}
    virtual void PostApply() {}
    virtual bool NeedPreview() { return true; }
    /// True: points holding no paint of the layer are processed too (smoothing spreads there).
    virtual bool ApplyToEmptyFaces() { return false; }
    virtual bool AffectsGeometry() { return false; }
    /// The per-point hooks: a face texel's value of the layer, and a texel-block value (or, in
    /// the preview, a sampled value with `TexX` -1 and normalised `U`, `V`).
    virtual void ApplyToPointOnFace(ModPointInfo*) {}
    virtual void ApplyToPointPL(ModPointInfoPL*) {}
    /// `PreApply`, `Apply`, `PostApply`, then the thumbnail is cleared.
    virtual void VirtualApply();

    /// One application with the current parameters; `LimitByObject` and `LimitByMaterial` are
    /// an object and a material index here (-1 no limit).
    void Apply();
    /// The dialog's per-frame callback: nothing to do, the frame step draws the preview.
    static void ProcessDraw(int);

    int ApplyCount = 0;
    int RepeatCount = 1;
    bool ApplyToFrozenAreas = false;
    /// Shown in the dialog; neither the application nor the preview reads it.
    bool ApplyToHiddenFaces = false;
    bool ApplyToAllLayers = false;
    int PreviewHash = -1;
    /// Entries of "OBJSLIST" and "MTLSLIST": 0 no limit, i only sub-object (material) i - 1.
    int LimitByObject = 0;
    int LimitByMaterial = 0;
    FillThumbnail Thumbnail;
    bool DialogOpen = false;
    bool Preview = false;
    bool ThumbnailDirty = true;

    // The preview's state, shared by all operations.
    static inline comms::cMat4 PrevWVPTM1;
    static inline float PrevPvRect1[4] = {0, 0, 0, 0};
    static inline int LimObj = 0, LimMtl = 0;
    static inline int LastLocalChangeTime = 0;
    static inline bool PreAppAL = false;
    static inline bool First = true;
    static inline bool Halted = false;

protected:
    /// Registers the members every operation's dialog ends with.
    void RegisterCommonMembers();
};

