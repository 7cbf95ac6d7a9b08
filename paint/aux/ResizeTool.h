/// `ResizeTool`: the paint-room command "RESIZE_TOOL" that changes the texture size of every render
/// target of the scene mesh (and, for targets painted per face, the wanted number of face texels)
/// through one dialog, resampling the paint. In per-face texture mode it opens "PTEX_RES" instead.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "paint/mesh/PaintMeshDialogs.h"
#include "ui/tools/BasicTool.h"

/// One render target painted per face: its name, face texels in millions, texture size indices.
class ImpUVSet2 : public BaseClass {
public:
    _str UVSetName;
    float MeshResolution = 4;
    int TextureSizeX = 0, TextureSizeY = 0;

    REFLECTED_CLASS(ImpUVSet2) {
        static const CtrlFSliderRange range{0.3f, 20, 4, 1, 0};
        REG_MEMBER_EX(_str, UVSetName, "UVSetName", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(CtrlFSlider, MeshResolution, "MESH_RESOLUTION", const_cast<CtrlFSliderRange*>(&range), 0xFFFFFFFF);
        REG_ENUM_EX(_index, TextureSizeX, "TEXTURE_SIZE_X", "TEXTURE_SIZE_ENUM", 0xFFFFFFFF);
        REG_ENUM_EX(_index, TextureSizeY, "TEXTURE_SIZE_Y", "TEXTURE_SIZE_ENUM", 0xFFFFFFFF);
        REG_DELIMITER("D");
    }
};

/// The dialog's rows: targets without a per-texel store, then targets with one.
class TempResize : public BaseClass {
public:
    ClassArray<ImpUVSet2> TexSize;
    ClassArray<ImpUV2> DPTexSize;

    REFLECTED_CLASS(TempResize) {
        REG_AUTO_EX(TexSize, "TexSize", nullptr, 0xFFFFFFFF);
        REG_AUTO_EX(DPTexSize, "DPTexSize", nullptr, 0xFFFFFFFF);
    }
};

class ResizeTool : public BasicTool {
public:
    bool Active = false;

    bool OnGlobalKey(char) override { return false; }
    bool IsActive() override { return Active; }
    /// The resize dialog and, on OK, the resizing.
    void Activate() override;
    void DeActivate() override { Active = false; }
    const char* GetHint() override { return "RESIZE_TOOL_HINT"; }
    const char* GetMessage() override { return "RESIZE_TOOL"; }
    IconInfo GetIconInfo() override;
    void CreateToolset() override;
    bool CheckIfInToolPanel() override { return false; }
    int GetNumCommands() override { return 1; }
    void PerformCommand(int) override { Activate(); }
    int GetMenuItemCategoty(int) override { return 17; }
    const char* GetCommandMessage(int) override { return GetMessage(); }
    const char* GetCommandHint(int) override { return GetHint(); }

    /// Fills "TEXTURE_SIZE_ENUM" once and "DPTEXTURE_SIZE_ENUM" afresh.
    static void FillSizeEnums();
    /// The dialog's rows from the scene mesh's render targets.
    static void BuildRows(TempResize& rows);
    /// Resizes the targets whose sizes the rows change; true when one changed.
    static bool ApplyRows(TempResize& rows);
};

extern ResizeTool m_ResizeTool;

/// The side a per-texel row gives: the custom size for index 0, else 32 x 2^index; within
/// [1, 16384].
int DPTexSide(unsigned index, int custom);
