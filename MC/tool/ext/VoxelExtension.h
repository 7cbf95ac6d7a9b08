/// `VoxelExtension`: the plug-in interface of the voxel sculpt tool. An extension appears as a
/// further tool mode (its identifier), takes the tool's events while it is current and may add
/// save chunks to the scene file; every answer below is the default an extension inherits.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "framework/core/Rct.h"

class BaseWidget;
class BinStream;

class VoxelExtension : public BaseClass {
public:
    /// 183 plus the index in `VoxelExts`, given at registration; a mode value above 182.
    int ExtensionID = 0;

    /// The name of the extension's entry in the mode lists.
    virtual const char* GetID() { return "???"; }
    /// The voxel and the surface mode after which the extension's entry is inserted.
    virtual int GetPrevVoxelTool() { return 0; }
    virtual int GetPrevSurfaceTool() { return 0; }
    virtual bool PresentInVoxelTools() { return true; }
    virtual bool PresentInSurfaceTools() { return true; }
    virtual bool CreateToolset() { return false; }
    /// True when the extension added its own panel to the tool page.
    virtual bool CreateInterface(BaseWidget*) { return false; }
    virtual void Process() {}
    // Input: true means the extension took the event and the tool does nothing more with it.
    virtual bool OnLMB_Down() { return false; }
    virtual bool OnLMB_Up() { return false; }
    virtual bool OnMMB_Down() { return false; }
    virtual bool OnMMB_Up() { return false; }
    virtual bool OnRMB_Down() { return false; }
    virtual bool OnRMB_Up() { return false; }
    virtual bool OnKey(char) { return false; }
    virtual bool AllowMMBNavigation() { return true; }
    virtual bool AllowRMBNavigation() { return true; }
    virtual bool AllowRadisRMBControl() { return true; }
    virtual bool CanDrawInFreeSpace() { return false; }
    virtual void OnActivate() {}
    virtual void OnDeActivate() {}
    virtual void OnClear() {}
    virtual bool DisableRadiusVariation() { return false; }
    virtual bool DrawOnPlane() { return false; }
    virtual bool OnRectSelectionEnd(Rct) { return false; }
    virtual bool AllowRectSelection() { return true; }
    virtual bool AllowDrag() { return false; }
    virtual void OnDraw() {}
    /// 2 also lets the tool draw sharp shapes while the extension is current.
    virtual int NeedTrajectory() { return 0; }
    virtual bool NeedGlobalIndexing() { return true; }
    // Save chunks, numbered locally from 0.
    virtual int GetNumSaveChunks() { return 0; }
    virtual unsigned int GetSaveMagic(int) { return 0; }
    /// False when the chunk's data is damaged.
    virtual bool LoadData(int, BinStream&) { return true; }
    virtual void SaveData(int, BinStream&) {}

    /// Appends the extension to the registry `VoxelExts` (MC/curves/VoxelExts.h, which defines
    /// this and takes the extension over) with the identifier 183 plus its index; null is ignored.
    static void Register(VoxelExtension* extension);

    /// The extension whose mode is the current mode; null in every built-in mode.
    static inline VoxelExtension* Current = nullptr;
};
