// The reference pictures' slots: choosing the current one, assigning pictures, the panel
// commands, the placer and the drawing passes.
#include "paint/aux/StillImage.h"

#include "framework/core/cMat3.h"
#include "framework/images/cImage.h"
#include "framework/platform/FileDialogs.h"
#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "MC/primitives/SheetPlacer.h"
#include "MC/tool/RefImageFlags.h"
#include "paint/aux/StillImgUndo.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using comms::cVec3;

// Keeps three reference pictures as textured rectangles in the world, each given by a centre, two
// axes and a visible size. The current slot is not stored: `GetCurrStill` derives it from the view
// direction at each call, so a command acts on the picture that faces the camera most. `Process`
// loads the current slot into the shared `Placer` and takes the edited values back, for that slot
// or for all three. `Render` draws the slots in up to three passes. Code that changes `Visible`
// must call `SyncVisibleFlags` afterwards, which shares the flags with the voxel tool's panel.
StillImage SImg[3];

namespace {

struct Frame {
    cVec3 normal, axisX, axisY;
};
// Slot k faces world axis k, and its two axes span the picture's plane. `InitPlacer` and `Reset`
// both start from these frames.
const Frame kDefaultFrames[3] = {
    {cVec3(1, 0, 0), cVec3(0, 0, -1), cVec3(0, 1, 0)},
    {cVec3(0, 1, 0), cVec3(1, 0, 0), cVec3(0, 0, -1)},
    {cVec3(0, 0, 1), cVec3(1, 0, 0), cVec3(0, 1, 0)},
};

// The Visible flags as last published to the voxel tool's panel.
bool s_Published[3] = {false, false, false};

// Without a viewer the Z axis stands in, which selects slot 2 while the default frames are in use.
cVec3 ViewForward() {
    comms::cViewer* viewer = GetViewer();
    return viewer != nullptr ? viewer->Forward : cVec3::AxisZ;
}

// A negative slot means the current one, hidden or not; the upper limit keeps the index inside
// `SImg`.
int SlotOrCurrent(int slot) { return slot < 0 ? StillImage::GetCurrStill(false) : std::min(slot, 2); }

void SetFrame(StillImage& s, const Frame& f) {
    s.Normal = f.normal;
    s.AxisX = f.axisX;
    s.AxisY = f.axisY;
}

// The normal and axes are not read back, so a drag can move and resize a picture but not turn it.
void TakeFromPlacer(StillImage& s) {
    s.VisibleSizeX = StillImage::Placer->SizeX;
    s.VisibleSizeY = StillImage::Placer->SizeY;
    s.Center = StillImage::Placer->Center;
}

// The placer's change of the current slot `c` applied to all three.
void TransformAllSlots(int c) {
    // The slot still holds the values from before the edit, so the placer's difference from it is
    // the change to spread. Factors and offset are computed before the loops, because the loops
    // also modify slot `c` itself.
    const SheetPlacer& p = *StillImage::Placer;
    const StillImage& cur = SImg[c];
    // A picture without width or height gives no factor: the sizes stay, rather than every slot
    // turning NaN.
    const auto stretch = [](double placed, double had) {
        const double r = placed / had - 1;
        return std::isfinite(r) ? r : 0.0;
    };
    // These are relative changes: a width going from 10 to 15 gives 0.5.
    const double sx = stretch(p.SizeX, cur.VisibleSizeX), sy = stretch(p.SizeY, cur.VisibleSizeY);
    const cVec3 ax = cur.AxisX, ay = cur.AxisY, move = p.Center - cur.Center;
    // One side alone changed, so the stretch follows its world direction. With the default frames,
    // widening slot 2 by half (sx = 0.5, sy = 0) gives slot 1 fx = 1.5 and fy = 1, as they share
    // the X axis, and leaves slot 0 at 1 and 1.
    if ((sx != 0) != (sy != 0)) {
        for (StillImage& k : SImg) {
            const double fx = 1 + sx * double(cVec3::Dot(ax, k.AxisX)) + sy * double(cVec3::Dot(ay, k.AxisX));
            const double fy = 1 + sx * double(cVec3::Dot(ax, k.AxisY)) + sy * double(cVec3::Dot(ay, k.AxisY));
            k.VisibleSizeX = float(double(k.VisibleSizeX) * fx);
            k.VisibleSizeY = float(double(k.VisibleSizeY) * fy);
        }
    } else if (sx != 0) {
        // Both sides changed: the width's factor goes to both sides of each slot, which keeps
        // every picture's aspect.
        for (StillImage& k : SImg) {
            k.VisibleSizeX = float(double(k.VisibleSizeX) * (1 + sx));
            k.VisibleSizeY = float(double(k.VisibleSizeY) * (1 + sx));
        }
    }
    for (StillImage& k : SImg) k.Center += move;
}

void DrawSlot(const StillImage& s, unsigned colour) {
    cVec3 c[4];
    s.Corners(c);
    rsSetTexture(s.TextureID, 0);
    rsQuad(c[0], c[1], c[2], c[3], comms::cRect(0, 0, 1, 1), colour);
    // Flushed per slot, before the next one sets its own texture.
    rsFlush(true, true, true, true);
}

} // namespace

void StillImage::SetContentRect(const comms::cImage& image) {
    const int w = image.GetWidth(), h = image.GetHeight();
    const unsigned char* px = image.GetPixels();
    // The bounds start inverted, so `right` is still -1 when no pixel has a second byte above 128
    // or there are no pixels; the rectangle is then all zeros.
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; px != nullptr && y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[(size_t(y) * size_t(w) + size_t(x)) * 4 + 1] > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) {
        std::fill(ContentRect, ContentRect + 4, 0.0f);
        return;
    }
    ContentRect[0] = float(left);
    ContentRect[1] = float(top);
    // Both bounds are inclusive: columns 10 to 19 give a width of 10.
    ContentRect[2] = float(right - left + 1);
    ContentRect[3] = float(bottom - top + 1);
}

void StillImage::UpdateContentRect() {
    comms::cImage image;
    // The picture is read again through the texture's name; a slot without a texture, or a failed
    // load, empties the rectangle.
    if (TextureID == -1 || !LoadRgbaImage(image, IRS->GetTextureName(TextureID))) {
        std::fill(ContentRect, ContentRect + 4, 0.0f);
        return;
    }
    SetContentRect(image);
}

// The corners go row by row, not around the outline: sizes 4 x 2 about the origin give (-2,-1),
// (2,-1), (-2,1), (2,1) along the axes.
void StillImage::Corners(cVec3 out[4]) const {
    const cVec3 x = AxisX * (0.5f * VisibleSizeX), y = AxisY * (0.5f * VisibleSizeY);
    out[0] = Center - x - y;
    out[1] = Center + x - y;
    out[2] = Center - x + y;
    out[3] = Center + x + y;
}

int StillImage::GetCurrStill(bool visibleOnly) {
    const cVec3 forward = ViewForward();
    int best = 0;
    float bestDot = -1;
    for (int k = 0; k < 3; ++k) {
        const StillImage& s = SImg[k];
        if (visibleOnly && !(s.Visible && s.TextureID != -1)) continue;
        // The absolute value makes a picture seen from behind count as much as one seen from the
        // front. On a tie the lower slot wins.
        const float d = std::fabs(cVec3::Dot(s.Normal, forward));
        if (d > bestDot) {
            bestDot = d;
            best = k;
        }
    }
    // With `visibleOnly` and no visible picture this is still 0, so callers have to test the
    // slot's `Visible` themselves.
    return best;
}

// `slots` needs room for three entries. Hidden slots may be listed; `Render` filters them out.
int StillImage::GetStillList(int* slots) {
    if (ShowAllPlanes) {
        for (int k = 0; k < 3; ++k) slots[k] = k;
        return 3;
    }
    slots[0] = GetCurrStill(true);
    return 1;
}

void StillImage::AssignTexture(int slot, const char* path) {
    StillImage& s = SImg[SlotOrCurrent(slot)];
    // The old texture goes before the new file is tried, so a failed load leaves the slot without
    // a picture.
    if (s.TextureID != -1) IRS->DeleteTexture(s.TextureID);
    s.TextureID = -1;
    comms::cImage image;
    // A log that has grown by the time the load fails means the loader has already reported the
    // problem.
    const int logged = comms::cLog::GetLog()->Length();
    if (path == nullptr || !LoadRgbaImage(image, path) || image.GetWidth() <= 0 || image.GetHeight() <= 0 ||
        image.GetPixels() == nullptr) {
        // One line: the loader's own when it gave one.
        if (comms::cLog::GetLog()->Length() == logged)
            comms::cLog::Warning("The reference image \"%s\" cannot be read: its slot is left without a picture.",
                                 path != nullptr ? path : "");
        return;
    }
    // The picture keeps the slot's world height per pixel and takes its own aspect.
    float k = s.VisibleSizeY / s.SizeY;
    // `k` has to be taken before `SizeY` is overwritten. A visible height of 50 over 200 pixels
    // gives 0.25, so a 400 x 300 picture becomes 100 x 75. A zero height would give infinity or
    // NaN, hence the fallback to 1.
    if (!std::isfinite(k) || k <= 0) k = 1;
    s.SizeX = float(image.GetWidth());
    s.SizeY = float(image.GetHeight());
    s.SetContentRect(image);
    s.VisibleSizeX = k * s.SizeX;
    s.VisibleSizeY = k * s.SizeY;
    s.TextureID = IRS->GetTextureID(path, false);
    s.Visible = true;
    SyncVisibleFlags();
    Activate(true);
}

void StillImage::SelectTexture(int slot) {
    static char path[512] = "";
    // Settled before the dialog opens, so the picture goes to the slot that was current when the
    // command was given.
    const int k = SlotOrCurrent(slot);
    const std::string kept = AppOpt.RememFolderState("PICKIMG", path);
    std::snprintf(path, sizeof path, "%s", kept.c_str());
    OpenFileDialog dialog;
    dialog.AddFilter("tga,bmp,png,jpg - files", "*.tga;*.bmp;*.png;*.jpg");
    dialog.SetDefaultExtension("jpg");
    if (!PenInterface::instance()->ShowFileDialog(dialog, path)) return;
    AppOpt.MemFolderState("PICKIMG", path);
    AssignTexture(k, path);
}

// Size, centre and frame stay, so the next picture assigned here takes over the same scale and
// place.
void StillImage::CloseStill(int slot) {
    StillImage& s = SImg[SlotOrCurrent(slot)];
    if (s.TextureID != -1) IRS->DeleteTexture(s.TextureID);
    s.TextureID = -1;
    s.Visible = false;
    SyncVisibleFlags();
}

void StillImage::ChooseImage() { SelectTexture(GetCurrStill(false)); }
void StillImage::FlipX() {
    StillImage& s = SImg[GetCurrStill(false)];
    // Reversing the axis mirrors the image within the same rectangle, since the corners merely
    // swap sides.
    s.AxisX = -s.AxisX;
}
void StillImage::FlipY() {
    StillImage& s = SImg[GetCurrStill(false)];
    s.AxisY = -s.AxisY;
}
void StillImage::RotateCW() { SImg[GetCurrStill(false)].Rotate(90); }
void StillImage::RotateCCW() { SImg[GetCurrStill(false)].Rotate(-90); }

void StillImage::Reset() {
    const int k = GetCurrStill(false);
    StillImage& s = SImg[k];
    SetFrame(s, kDefaultFrames[k]);
    // Back to one world unit per pixel; texture and visibility are kept.
    s.VisibleSizeX = s.SizeX;
    s.VisibleSizeY = s.SizeY;
    s.Center = cVec3::Zero;
}

void StillImage::Hide() {
    StillImage& s = SImg[GetCurrStill(false)];
    // A toggle: hidden slots are also candidates for the current one, so a second call from the
    // same view shows the picture again.
    s.Visible = !s.Visible;
    SyncVisibleFlags();
}

void StillImage::HideAll() {
    for (StillImage& s : SImg) s.Visible = false;
    SyncVisibleFlags();
}

void StillImage::Rotate(float degrees) {
    cVec3 n = Normal;
    // The rotation axis is turned to point along the view, so a given angle turns the picture the
    // same way on screen from either side. `Normal` itself stays.
    if (cVec3::Dot(n, ViewForward()) < 0) n = -n;
    comms::cMat3 m;
    m.Rotation(n, degrees);
    AxisX = AxisX * m;
    AxisY = AxisY * m;
}

void StillImage::ApplyValue(int kind, const char* text) {
    if (Placer == nullptr || text == nullptr) return;
    char* end = nullptr;
    // `strtol` sets `errno` on overflow but does not clear it, so an old error would otherwise
    // reject a good number.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // Only a leading integer counts; without one nothing changes.
    if (end == text || errno == ERANGE) return;
    const float v = float(value);
    // Kinds 0 to 2 add to the centre's x, y or z; 3 and 4 scale width or height in percent, so 150
    // makes it one and a half times as large.
    if (kind >= 0 && kind <= 2) {
        float* c[3] = {&Placer->Center.x, &Placer->Center.y, &Placer->Center.z};
        *c[kind] += v;
    } else if (kind == 3) {
        Placer->SizeX *= v / 100;
    } else if (kind == 4) {
        Placer->SizeY *= v / 100;
    } else {
        return;
    }
    Placer->SetParams(Placer->Center, Placer->Normal, Placer->AxisX, Placer->AxisY, Placer->SizeX, Placer->SizeY);
    TakeFromPlacer(SImg[GetCurrStill(true)]);
}

void StillImage::InitPlacer() {
    // The default frames are set along with the placer's creation, so later flips and rotations
    // survive further calls.
    if (Placer != nullptr) return;
    Placer = new SheetPlacer;
    for (int k = 0; k < 3; ++k) SetFrame(SImg[k], kDefaultFrames[k]);
}

void StillImage::SyncVisibleFlags() {
    for (int k = 0; k < 3; ++k) {
        // A change made in the voxel tool's panel since the last publication wins.
        if (RefImageFlags::Visible[k] != s_Published[k]) SImg[k].Visible = RefImageFlags::Visible[k];
        // Afterwards all three copies agree, which lets the next call recognise a panel change by
        // its difference from `s_Published`.
        RefImageFlags::Visible[k] = s_Published[k] = SImg[k].Visible;
    }
}

void StillImage::Process() {
    InitPlacer();
    SyncVisibleFlags();
    const int c = GetCurrStill(true);
    StillImage& s = SImg[c];
    if (!s.Visible || !Active || Placer == nullptr) return;
    // Loading the slot first means that any difference found after `Render` is the placer's own
    // edit, which `TakePlacerChange` relies on.
    Placer->SetParams(s.Center, s.Normal, s.AxisX, s.AxisY, s.VisibleSizeX, s.VisibleSizeY);
    Placer->Render();
    TakePlacerChange(c);
}

void StillImage::TakePlacerChange(int c) {
    if (Placer == nullptr || c < 0 || c > 2) return;
    if (TransformAll)
        TransformAllSlots(c);
    else
        TakeFromPlacer(SImg[c]);
}

bool StillImage::OnLMB() {
    if (!Active || Placer == nullptr) return false;
    Placer->OnLMB();
    // Called at the press, before `Process` carries the drag into the slots.
    if (Placer->Captured()) StillImgUndo::Drop();
    return false;
}

// -1 tells `Render` to skip the pass; an opacity of 0.5 gives 127.
int StillImage::SeeThroughAlpha() { return PreviewOpacityIns > 0 ? int(PreviewOpacityIns * 255) : -1; }

int StillImage::FrontAlpha() {
    if (!(PreviewOpacity > 0)) return -1;
    // The front parts already got the see-through pass: together they reach PreviewOpacity.
    const double a = std::min(1.0, 1 - (1 - double(PreviewOpacity)) / (1.00001 - double(PreviewOpacityIns)));
    // With 0.2 see-through and 0.6 wanted, a is about 0.5, since 1 - 0.8 x 0.5 = 0.6. A wanted
    // opacity below the see-through one makes it negative, and the pass is skipped. The 1.00001
    // prevents a division by zero at full see-through opacity.
    return a > 0 ? int(a * 255) : -1;
}

void StillImage::Render() {
    InitPlacer();
    int slots[3];
    const int n = GetStillList(slots);
    rsSetShader(IRS->GetWorldShader("hud_smooth"));
    // Pictures are visible from behind too, matching the choice in `GetCurrStill`.
    comms::cRender::SetCullMode(comms::cCullMode::None);
    auto pass = [&](bool needTexture, unsigned colour) {
        for (int i = 0; i < n; ++i) {
            const StillImage& s = SImg[slots[i]];
            if (s.Visible && (!needTexture || s.TextureID != -1)) DrawSlot(s, colour);
        }
    };
    if (SeeThroughAlpha() >= 0) {
        rsEnableZ(false);
        pass(true, 0x00FFFFFFu | unsigned(SeeThroughAlpha()) << 24);
    }
    if (ShowAllPlanes) {
        rsEnableZ(true);
        // Alpha is 1 of 255, so this pass is almost invisible; it includes visible slots that have
        // no picture.
        pass(false, 0x01FFFFFFu);
    }
    // `FrontAlpha` assumes the see-through layer is already underneath, so this pass must follow
    // it.
    if (FrontAlpha() >= 0) {
        rsEnableZ(true);
        pass(true, 0x00FFFFFFu | unsigned(FrontAlpha()) << 24);
    }
}
