/// The shader previews of the "Shaders" panel: `ShPrevList`, one entry per custom shader folder in
/// folder order, each with a 256- and a 64-pixel picture cached in the shader's folder and
/// rendered again when missing, damaged or older than the shader source; the grid of pictures;
/// and `SharpenRgbaImage`, which sharpens the small picture.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_str.h"

class BaseMesh;
class BaseWidget;
namespace comms {
class cImage;
}

/// One shader of the list: its name as the layers store it ("Custom/<folder>/mcubes"), the files
/// of its big and small preview and the small preview's texture (-1 when none).
class ShaderPreviewStrct : public BaseClass {
public:
    REFLECTION_NAME(ShaderPreviewStrct)
    REFLECTION_STORAGE(ShaderPreviewStrct)
    REFLECTION_MEMBERS {}

    _str Name;
    _str BigPreview;    // "Shaders/<name>_256.tga"
    _str SmallPreview;  // "Shaders/<name>_64.tga"
    int Texture = -1;
};

/// The list; owns its entries.
extern ClassArray<ShaderPreviewStrct> ShPrevList;
/// Edge of the preview render targets.
extern int PreviewSize;
/// The target the preview is shaded into, the target of its depth pass and their depth surface.
extern int ShaderPreviewRT, ShaderPreviewDB, ShaderPreviewDP;
/// The preview object, "ToolsPresets/PreviewObject.obj"; null while it is missing.
extern BaseMesh* MCVSphere;

/// Creates the preview targets and the preview object when missing.
void InitShaderPreview();
/// The list entry of the shader, rendering its preview when forced or when the saved pictures are
/// missing, damaged or not newer than the shader source; null when no preview can be made.
ShaderPreviewStrct* GenerateShaderPreview(const char* name, bool force);
/// Adds an entry for every folder below "Shaders/Custom/".
void GenerateShadersPreviews();
/// Empties the list, then fills it as `GenerateShadersPreviews`.
void ReGenerateShadersPreviews();
/// Renders the shader's preview into the entry's two picture files; false (nothing written) when
/// the targets, the preview object or the shader are missing.
bool RenderShaderPreview(ShaderPreviewStrct& entry, int shader);
/// Sharpens a 32-bit RGBA image in place (its border and images below 3 x 3 unchanged).
void SharpenRgbaImage(comms::cImage& image);

/// The grid of `count` pictures in a frame `frameWidth` wide: cell i at (X, Y) of size W x H.
struct ShaderGridCell {
    int X, Y, W, H;
};
ShaderGridCell ShaderGridCellAt(float frameWidth, int index);
/// Resize handler of the "Shaders" window (the widget's resize event): rebuilds the grid in a frame
/// inside it with the scroll bar "SHADER".
void OnShadersRsize(long long window);
/// Rebuilds the list and, when the "Shaders" window exists, its grid.
void RebuildShadersPanel();
