/// `OcclusionTool`: the textures-menu command that bakes ambient occlusion of the paint mesh into
/// a paint layer (by default a new Multiply layer), and `AskAboutLights_class`, the settings its
/// dialog shows. The tool is never active; its one command does the whole bake.
#pragma once

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ui/tools/BasicTool.h"

class AskAboutLights_class : public BaseClass {
public:
    /// 0 "HEMISPHERE", 1 "SPHERE", 2 "MIDDLE".
    int OCCLUSION_TYPE = 2;
    int LIGHTS_COUNT = 16;
    /// 0 "RENDER_NEW_LAYER", 1 "RENDER_CURRENT_LAYER".
    int RENDER_TARGET = 0;
    int POST_SMOOTHING = 0;

    /// The defaults above.
    void reset_class(void* data) override;

    REFLECTED_CLASS(AskAboutLights_class) {
        static CtrlISliderRange lights{4, 512};
        static CtrlISliderRange passes{0, 50};
        REG_ENUM(_index, OCCLUSION_TYPE, "OCCLUSION_TYPE_ENUM");
        REG_ENUM(_index, RENDER_TARGET, "RENDER_TARGET_ENUM");
        REG_MEMBER_EX(CtrlISlider, LIGHTS_COUNT, "LIGHTS_COUNT", &lights, 0xFFFFFFFF);
        REG_MEMBER_EX(CtrlISlider, POST_SMOOTHING, "POST_SMOOTHING", &passes, 0xFFFFFFFF);
    }
};

class OcclusionTool : public BasicTool {
public:
    bool OnKey(char) override { return false; }
    bool IsActive() override { return Active; }
    /// Asks for the settings and bakes.
    void Activate() override;
    void DeActivate() override { Active = false; }
    void Process() override {}
    const char* GetHint() override { return "OCCLUSION_TOOL_HINT"; }
    const char* GetWorkHint() override { return "OCCLUSION_TOOL_WORK_HINT"; }
    const char* GetMessage() override { return "OCCLUSION_TOOL"; }
    IconInfo GetIconInfo() override;
    void CreateInterface(BaseWidget*) override {}
    bool CheckIfInToolPanel() override { return false; }
    int GetNumCommands() override { return 1; }
    void PerformCommand(int) override { Activate(); }
    /// The commands at the end of the textures menu.
    int GetMenuItemCategoty(int) override { return 2; }
    const char* GetCommandMessage(int) override { return GetMessage(); }
    const char* GetCommandHint(int) override { return GetHint(); }

    /// Bakes the occlusion of `count` directions (rounded down to a multiple of 4) spread by
    /// `spread` (0 "HEMISPHERE", 1 "SPHERE", 2 "MIDDLE") into the current layer, followed by
    /// `passes` smoothing passes. Written as undo steps: the texel blocks, then the face grids.
    void CalcOcclusion(int count, int spread, int passes);

private:
    /// Nothing sets it: the tool is never active.
    bool Active = false;
};

/// The bake's dialog: fills the spread, the direction count and the smoothing passes, in that
/// order, and returns whether the user pressed Ok. With Ok and "RENDER_NEW_LAYER" a new current
/// layer with Multiply blending is added first, as an undo step of its own.
bool AskAboutLights(int& spread, int& count, int& passes);
