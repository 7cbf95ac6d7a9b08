/// `PictTool`: the curved picture tool. It lays up to three pictures (colour, depth, specular)
/// along a curve on the paint mesh as a strip that keeps the pictures' proportions, repeated
/// `NumRepeats` times; the curve is drawn and edited by the curve tool it derives from, and Enter
/// paints. Curves and picture settings are stored in "PIC2" files. Installed as "PictTool".
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"
#include "paint/brush/TexturePattern.h"
#include "paint/tools/PictCurveFile.h"
#include "tools/curves/CurveTool.h"

#include <string>

class PictTool : public CurveTool {
public:
    PictTool() = default;

    REFLECTION_NAME(PictTool)
    REFLECTION_STORAGE(PictTool)
    void RegisterMembers() override;

    // Renderer texture ids of the pictures; -1 for none.
    static inline int ColorTexture = -1;
    static inline int DepthTexture = -1;
    static inline int SpecularTexture = -1;
    /// How many times the picture repeats along the curve.
    static inline int NumRepeats = 1;
    /// Sharpness of the fade towards the strip's edges.
    static inline float Falloff = 0;
    /// Depth offset of the picture's depth (-1 to 1).
    static inline float PExtrusion = 0;
    /// The drawn picture's width in texels times `NumRepeats`, and its height (set when drawing).
    static inline int ActualSizeX = 1;
    static inline int ActualSizeY = 1;

    /// The picture buffers, filled only while a picture is applied.
    TexturePattern ColorBuffer, DepthBuffer, SpecularBuffer;

    float GetPriory() override { return 7.6f; }
    /// Loads the default pictures on the first call.
    void Process() override;
    /// Enter applies the picture; other keys go to the curve tool.
    bool OnKey(char key) override;
    /// The curve with the colour picture (else the depth one with the colour channel off, else
    /// the specular one, else a placeholder).
    void DrawSpline() override;
    /// The strip's weight at (u along, v across); sets the point's pen-space position to where
    /// the picture is sampled.
    float Modify(ModPointInfo& point, float u, float v) override;
    float ModifyPL(ModPointInfoPL& point, float u, float v) override;
    const char* GetHint() override { return "PICT_TOOL_HINT"; }
    const char* GetMessage() override { return "PICT_TOOL"; }
    const char* GetWorkHint() override;
    IconInfo GetIconInfo() override;
    void CreateInterface(BaseWidget* parent) override;
    void GetAutostoreData(_str& kind, _str& extension) override;
    /// Writes the curve and the picture settings through a temporary file; a failed write keeps
    /// the old file and is reported.
    void StoreData(const char* path) override;
    /// Restores a "PIC2" file whole; a file that cannot be read or is damaged is reported by name
    /// and changes nothing (false).
    bool RestoreData(const char* path) override;
    void STORE_PICT() { STORE_DATA(); }
    void RESTORE_PICT() { RESTORE_DATA(); }

    /// The curve's length in units of its radius, sampled at 30 points per curve point; 0 for a
    /// curve of fewer than two points or before a picture size is known.
    float CurveLength() const;
    /// The stored form of the curve and the picture settings.
    PictCurve Stored() const;

private:
    /// Applies the pictures along the curve (Enter).
    bool ApplyPicture();
    /// The texture id of a stored picture name; -1 for the empty name.
    static int TextureOf(const std::string& name);
};

extern PictTool m_PictTool;
