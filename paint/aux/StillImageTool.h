/// `StillImageTool`: the always-on tool "StillImageTool" that runs the reference pictures beside
/// the current tool: their placer, their drawing, the scene chunk "STIL" and clearing with the
/// scene. It is never the current tool and never listed in the tool panel.
#pragma once

#include "ui/tools/BasicTool.h"

class StillImageTool : public ActiveBasicTool {
public:
    ~StillImageTool() override = default;
    bool OnLMB_Down() override;
    void Process() override;
    /// Closes the panel and empties the three slots.
    void OnClear() override;
    void SaveData(BinStream& stream) override;
    unsigned GetSaveMagic() override;
    /// A damaged chunk is refused with one log line and leaves the slots as they were.
    void LoadData(BinStream& stream) override;
    /// While the panel is open and the mouse is over a placer handle.
    bool CanDrawInFreeSpace() override;
    void RenderGuides() override;
    bool DisableIncrementalRender() override;
};

/// Sets the hooks through which the voxel tool, the sketch and the drop handlers reach the
/// reference pictures (called at start-up).
void InstallStillImageHooks();
