/// `StdPenTool`: the standard pen (`m_Stdpen`, "StdPen"), which paints the pen engine's callbacks
/// under the pen through the drawing, additive or smoothing modificator for the pen and its
/// mirror copies; the base of the airbrush and change-colour tools; the owner of the scene's
/// camera shortcuts and of their scene chunk "CMSC". Also the stamp stroke mode shared by the
/// painting tools.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/Rct.h"
#include "paint/tools/CameraShortcut.h"
#include "ui/tools/BasicTool.h"

class SurfaceModificator;

class StdPenTool : public BasicTool {
public:
    bool Active = false;
    /// Paint with the additive modificator instead of the drawing one.
    bool UseAdditive = false;
    /// Paint only in frames in which the cursor moved since the last painted frame.
    bool OnlyWhenMoved = false;

    // Camera shortcuts: stored views of the scene, in user order.
    static inline ClassArray<CameraShortcut> CamShortcuts;
    /// Index of the shortcut last added or stepped to.
    static inline int LastActiveCamShortcut = 0;
    /// Adds the current view after the last active shortcut; returns the count minus 1 (also
    /// when no preset could be made and nothing was added).
    static int AddCamShortcut();
    /// Deletes the shortcut at the index (-1: the last active one); an index outside the list
    /// does nothing.
    static void DelCamShortcut(int index);
    /// Steps to shortcut `step` (absolute) or last active + `step` (relative), cyclically, and
    /// restores its view and preset; nothing without shortcuts.
    static void ActivateCamShortcut(int step, bool relative);
    /// Puts shortcut `index`'s camera into `out`, keeping what the shortcut does not store
    /// (`out`'s viewport, fixed aspect and clip plane); an index outside the list changes nothing.
    static void CamShortcutView(int index, comms::cViewerState& out);

    REFLECTION_NAME(StdPenTool)
    REFLECTION_STORAGE(StdPenTool)
    void RegisterMembers() override;

    float GetPriory() override { return 0; }
    bool IsActive() override { return Active; }
    void Activate() override { Active = true; }
    void DeActivate() override { Active = false; }
    void Process() override;
    void OnRectSelectionEnd(Rct rect) override;
    /// Empties the camera shortcuts.
    void OnClear() override;
    const char* GetHint() override { return "PENOP_DRAW"; }
    const char* GetMessage() override { return "PENOP_DRAW"; }
    const char* GetWorkHint() override { return ""; }
    IconInfo GetIconInfo() override;
    void CreateInterface(BaseWidget* parent) override;
    bool NeedMtlPreview() override { return true; }
    bool NeedPenShapePreview() override { return true; }
    bool NeedOpacityPreview() override { return true; }
    bool NeedConditionPreview() override { return true; }
    bool RequiresChannel(int channel) override;
    bool NeedToCreateVertList() override { return false; }
    bool SupportsSharpShape() override;
    /// The "CMSC" chunk: a 32-bit length L (counting the closing zero byte), then the XML text
    /// of the shortcuts and the zero byte.
    void SaveData(BinStream& stream) override;
    unsigned GetSaveMagic() override;
    /// Replaces the shortcuts by the chunk's; a damaged chunk is reported and loads none.
    void LoadData(BinStream& stream) override;

private:
    /// The modificator the frame paints with (Shift smoothing, additive, drawing).
    SurfaceModificator* ChooseModificator();
};

extern StdPenTool m_Stdpen;

/// True while a stamp stroke has laid its first stamp.
extern bool PenPress6;
/// Ends the stamp when the left button is up.
void ProcessStampMode();
/// In stamp stroke mode: takes the previous stamp back (after the first frame) so that one stamp
/// follows the pen.
void OnStampModeDraw();
/// The pen's shape says sharp, else the switch for all shapes.
bool CurrentShapeIsSharp();
