// The reference pictures' tool and the hooks through which lower subsystems reach the slots.
#include "paint/aux/StillImageTool.h"

#include "framework/images/cImage.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RgbaImages.h"
#include "MC/primitives/SheetPlacer.h"
#include "MC/sculpt/SketchHooks.h"
#include "MC/tool/VoxelInputHooks.h"
#include "MC/tool/VoxelToolModeHooks.h"
#include "MC/tool/VoxelToolOptionHooks.h"
#include "MC/volume/VoxSceneFile.h"
#include "paint/aux/AuxToolInstall.h"
#include "paint/aux/StillImage.h"
#include "paint/aux/StillImgUndo.h"
#include "ui/interface/StillImageHooks.h"

namespace {

// The picture of a slot as the sketch reads it, kept until the next call.
bool SketchPicture(int k, ReferenceImageView& out) {
    // `out.Pixels` points into this image instead of a copy, so asking for slot 1 takes away the
    // pixels a caller got for slot 0.
    static comms::cImage picture;
    if (k < 0 || k > 2) return false;
    const StillImage& s = SImg[k];
    if (!s.Visible || s.TextureID == -1) return false;
    if (!LoadRgbaImage(picture, IRS->GetTextureName(s.TextureID)) || picture.GetPixels() == nullptr) return false;
    out.Center = s.Center;
    out.AxisX = s.AxisX;
    out.AxisY = s.AxisY;
    out.VisibleSizeX = s.VisibleSizeX;
    out.VisibleSizeY = s.VisibleSizeY;
    out.Width = picture.GetWidth();
    out.Height = picture.GetHeight();
    out.Pixels = reinterpret_cast<const unsigned int*>(picture.GetPixels());
    // `out` is already filled when this test fails, so a caller must go by the result and not by
    // the fields.
    return out.Width > 0 && out.Height > 0;
}

// Copies the slot's numbers without loading any pixels. Unlike `SketchPicture` it also reports a
// hidden slot, with `Visible` false. A slot without a texture still fills `out` and only the
// result tells; an index outside 0..2 leaves `out` untouched.
bool VoxelPicture(int k, SketchImage& out) {
    if (k < 0 || k > 2) return false;
    const StillImage& s = SImg[k];
    out.Texture = s.TextureID;
    out.SizeX = s.SizeX;
    out.SizeY = s.SizeY;
    out.Visible = s.Visible;
    out.VisibleSizeX = s.VisibleSizeX;
    out.VisibleSizeY = s.VisibleSizeY;
    out.Center = s.Center;
    out.AxisX = s.AxisX;
    out.AxisY = s.AxisY;
    out.Left = int(s.ContentRect[0]);
    out.Top = int(s.ContentRect[1]);
    out.Width = int(s.ContentRect[2]);
    out.Height = int(s.ContentRect[3]);
    return s.TextureID != -1;
}

} // namespace

bool StillImageTool::OnLMB_Down() { return StillImage::OnLMB(); }

void StillImageTool::Process() { StillImage::Process(); }

void StillImageTool::OnClear() {
    StillImage::Close();
    for (int k = 0; k < 3; ++k) StillImage::CloseStill(k);
}

// The chunk has the same blocks as the undo record, so a change of their format affects saved
// scenes and undo alike.
void StillImageTool::SaveData(BinStream& stream) { WriteStillBlocks(stream); }

unsigned StillImageTool::GetSaveMagic() { return TagWord("STIL"); }

// The text only names the source in the log line. The result is dropped, so a refused chunk does
// not stop the caller.
void StillImageTool::LoadData(BinStream& stream) { ReadStillBlocks(stream, "The scene's reference images"); }

// `Placer` starts out null, so it is tested before the call through it.
bool StillImageTool::CanDrawInFreeSpace() {
    return StillImage::Active && StillImage::Placer != nullptr && StillImage::Placer->CheckHighlight();
}

void StillImageTool::RenderGuides() { StillImage::Render(); }

bool StillImageTool::DisableIncrementalRender() { return StillImage::Active; }

void InstallStillImageTool() {
    // Static because `InstallTool` receives its address: the object has to outlast this function.
    static StillImageTool tool;
    BasicTool::InstallTool(&tool, "StillImageTool");
}

// The hooks are plain function pointers, so the subsystems that call them need not know
// `StillImage`. The two picture hooks go through the local functions above, which translate a slot
// into the caller's own structure.
void InstallStillImageHooks() {
    StillImageHooks::GetCurrStill = StillImage::GetCurrStill;
    StillImageHooks::AssignTexture = StillImage::AssignTexture;
    StillImageHooks::Activate = StillImage::Activate;
    SketchHooks::ReferenceImage = SketchPicture;
    VoxelInputHooks::ReferenceImage = VoxelPicture;
    VoxelToolModeHooks::ActivateRefImages = StillImage::Activate;
    VoxelToolOptionHooks::SelectRefImage = StillImage::SelectTexture;
}
