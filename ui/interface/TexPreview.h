/// The texture preview's state (view size, texel scale, pan, the render target and view kind
/// shown), the texture chooser of the background commands and the undo maker of UV tweaks.
#pragma once

#include "ui/tools/UndoMaster.h"

class BaseWidget;

/// The preview window being rebuilt; set only while `PenInterface::OnTexResize` runs.
inline BaseWidget* BASETF = nullptr;
/// Size of the texture view in pixels.
inline float TexPreviewL = 0, TexPreviewH = 0;
/// Texels per preview pixel.
inline float ScaleUV = 1;
/// Pan offset of the view, in texture units.
inline float ShiftU = 0, ShiftV = 0;
/// UV wireframe: 0, 1 or 2.
inline int DrawWF = 0;
/// View kind: 0 colour, 1 normals, 2 specular, 3 all.
inline int CurTexView = 0;
/// Index of the render target shown.
inline int CurViewRT = 0;

/// Destroys the open texture preview window (`PenInterface::ColorTexturePreview`) and creates it
/// again showing `texture`, where it stood and as visible as it was. Nothing without the window,
/// and nothing while the scene mesh has no render target (the window is kept).
void RecreateTexPreview(int texture);

/// Lets the user choose an image file and loads it into `*texture` (-1 when it cannot be
/// loaded); a cancelled dialog leaves `*texture` as it was. True when a file was chosen.
bool SelectTexture(int* texture);

/// The undo maker of UV tweaks made in the texture preview; its records are written and
/// replayed by the UV tweak itself.
class UVTweak_Undo : public BasicUndoMaker {
public:
    unsigned int GetMagic() override { return UndoMaster::Tag("UVTW"); }
    /// Restores the UV pairs of the record's vertices and refreshes its faces. A record cut
    /// short, or naming a vertex or face the scene mesh does not have, is refused with a log
    /// line and changes nothing.
    void Undo(BinStream& stream) override;
};
