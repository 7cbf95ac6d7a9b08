/// `CustomPattern`: the fill pattern a user makes from a colour image and a bump image, laid on
/// the surface by cube projection or by the texture coordinates. The images of the pattern in
/// use live in the shared `TP_Color` and `TP_Depth`; `Setup` reloads them when they changed.
#pragma once

#include "ClassEngine/reflection/_str.h"
#include "paint/tools/FillPatterns.h"

class TexturePattern;

class CustomPattern : public BasicDistortion {
public:
    _str Name;
    /// 0 cube mapping, 1 the texture coordinates ("MTL_MAPTYPE").
    int MappingType = 0;
    /// File names of the images last loaded by `Select`.
    _str LoadedColor, LoadedBump;
    /// Renderer texture ids; 0 or less is no image.
    int ColorTexture = -1;
    int BumpTexture = -1;
    /// Threshold of the blend between two cube projections.
    float EdgeContrast = 0.75f;
    /// Rotation of the texture mapping, degrees, and its shifts in pattern repeats.
    float RotationAngle = 0;
    float U_shift = 0;
    float V_shift = 0;

    void Setup() override;
    /// Prepares the rotation of the texture mapping; true for the texture mapping.
    bool RequireUV() override;
    /// (colour factors, height): the images' samples, or (1, 1, 1) and 128/255 without them.
    comms::cVec4 GetValue4D(comms::cVec3& p, const comms::cVec3& n, const comms::cVec2& uv) override;
    bool IsCubic() override { return true; }
    bool RequiresScale() override { return true; }
    /// Loads the two images of the renderer's textures into `TP_Color` and `TP_Depth`.
    void Select() override;
    /// 2 with cube mapping (shows `EdgeContrast`), 1 otherwise (rotation and shifts).
    unsigned GetClassMask() override { return MappingType == 0 ? 2u : 1u; }
    /// Asks, then removes the fill tool's current pattern from its list.
    void DeletePattern();
    void ExportPattern() {}
    void ImportPattern() {}

    REFLECTED_CLASS(CustomPattern);
};

/// The images of the custom pattern in use, and the rotation of its texture mapping (row by
/// row).
extern TexturePattern TP_Color, TP_Depth;
extern float Mrt[4];
