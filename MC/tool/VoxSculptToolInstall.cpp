#include "MC/tool/VoxSculptToolInstall.h"

#include "ui/tools/BasicTool.h"

namespace {

// Keeps the tool's place in the registry and whether it is active.
class VoxelSculptTool : public BasicTool {
public:
    float GetPriory() override { return 17; }
    bool IsActive() override { return Active; }
    void Activate() override { Active = true; }
    void DeActivate() override { Active = false; }

private:
    bool Active = false;
};

} // namespace

void InstallVoxSculptTool() {
    static VoxelSculptTool tool;
    BasicTool::InstallTool(&tool, "VOX_SCULPT_TOOL");
    if (VoxToolInstallHooks::InstallCurvSaver) VoxToolInstallHooks::InstallCurvSaver();
}
