// The reference-plane shift, the measuring line, the sketch box and the polygon-count estimate
// of the voxel tool's frame step.
#include "MC/tool/MeasureAndEstimate.h"

#include "MC/picking/VoxelPickHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/render/CoolSphere.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using S = VoxelSculptToolState;

// Stands for "unbounded": the starting half-size of the box, the extrusion length of each image
// and the extent from which a box counts as open.
constexpr float kFar = 10000;

void DrawMeasLine(const comms::cVec3& a, const comms::cVec3& b, unsigned colour, bool last) {
    if (VoxelInputHooks::DrawMeasLine != nullptr) VoxelInputHooks::DrawMeasLine(a, b, colour, 0xFFFF0000, last);
}

// A usable image cuts the box to its content rectangle extruded far along its normal.
bool Usable(const SketchImage& image) {
    // SizeX and SizeY are divisors in CutByImage, so zero has to be refused here.
    return image.Visible && image.Texture != -1 && image.SizeX != 0 && image.SizeY != 0 && image.Width > 0;
}

void CutByImage(const SketchImage& image, comms::cVec3& lo, comms::cVec3& hi) {
    // Turns image pixels into plane units measured from the image centre. With SizeX 200 and
    // VisibleSizeX 10, kx is 0.05; Left 50 and Width 100 then give ua = -2.5 and ub = 2.5.
    const float kx = image.VisibleSizeX / image.SizeX, ky = image.VisibleSizeY / image.SizeY;
    const float ua = kx * (static_cast<float>(image.Left) - image.SizeX / 2);
    const float ub = kx * (static_cast<float>(image.Left + image.Width) - image.SizeX / 2);
    const float va = ky * (static_cast<float>(image.Top) - image.SizeY / 2);
    const float vb = ky * (static_cast<float>(image.Top + image.Height) - image.SizeY / 2);
    const comms::cVec3 n = comms::cVec3::Cross(image.AxisX, image.AxisY);
    // a and b are opposite corners of the extruded rectangle. Their box equals the prism only when
    // the image axes lie along the world axes.
    const comms::cVec3 a = image.Center + image.AxisX * ua + image.AxisY * va + n * kFar;
    const comms::cVec3 b = image.Center + image.AxisX * ub + image.AxisY * vb - n * kFar;
    for (int i = 0; i < 3; ++i) {
        // Taking min and max per axis makes the cut independent of the signs of the image axes.
        // Each image can only shrink the box.
        lo[i] = std::max(lo[i], std::min(a[i], b[i]));
        hi[i] = std::min(hi[i], std::max(a[i], b[i]));
    }
}

}  // namespace

float FastLength(const comms::cVec3& v) {
    comms::cVec3 n = v;
    n.Normalize2();
    // The dot product with its own unit vector gives the length: (3, 4, 0) with (0.6, 0.8, 0)
    // gives 5.
    return comms::cVec3::Dot(v, n);
}

void ShiftReferencePlane() {
    if (S::MovePlaneForward == 0) return;
    // Normalised first so that MovePlaneForward is a distance, whatever the length of the stored
    // direction.
    vo_FirstDir.Normalize2();
    vo_FirstPick += vo_FirstDir * S::MovePlaneForward;
    // Cleared so that one request shifts the plane once, not on every frame.
    S::MovePlaneForward = 0;
}

// Values 1 to 3 keep one axis, 4 to 6 a pair: (3, 4, 5) with 6 gives (3, 0, 5).
comms::cVec3 AlignMeasure(const comms::cVec3& d, int align) {
    switch (align) {
        case 1: return comms::cVec3(d.x, 0, 0);
        case 2: return comms::cVec3(0, d.y, 0);
        case 3: return comms::cVec3(0, 0, d.z);
        case 4: return comms::cVec3(d.x, d.y, 0);
        case 5: return comms::cVec3(0, d.y, d.z);
        case 6: return comms::cVec3(d.x, 0, d.z);
        default: return d;
    }
}

void MeasureStep() {
    if (VoxelPickHooks::PickPoint == nullptr) return;
    const comms::cVec3 pick = *VoxelPickHooks::PickPoint;
    if (!Widgets::lPressed) {
        // The start follows the pick while the button is up, so a press measures from the last
        // hovered point.
        S::StartMesPoint = pick;
        return;
    }
    const float scale = WidgetMemberHooks::MeasureScale != nullptr ? *WidgetMemberHooks::MeasureScale : 1.0f;
    const comms::cVec3 start = S::StartMesPoint;
    const comms::cVec3 d = AlignMeasure(pick - start, S::MeasureAlign);
    const float length = d.Length() * scale;
    // The part the alignment dropped. From (0, 0, 0) to (3, 4, 0) with align 1 and scale 1, length
    // is 3 and rest is 4.
    const float rest = (start + d - pick).Length() * scale;
    char text[256];
    if (S::MeasureAlign == 0)
        std::snprintf(text, sizeof text, "%s: %f", TextManager::GetText("Length"), length);
    else
        std::snprintf(text, sizeof text, "%s: %f, %s: %f", TextManager::GetText("Length"), length,
                      TextManager::GetText("Height"), rest);
    if (VoxelInputHooks::ShowFloatingWarning != nullptr) VoxelInputHooks::ShowFloatingWarning(text, 100);
    // A faint pass first, then the bright one over it.
    for (int pass = 0; pass < 2; ++pass) {
        const unsigned colour = pass == 0 ? 0x50FF0000 : 0xFFFF0000;
        DrawMeasLine(start, start + d, colour, pass == 1);
        // Joins the aligned end to the real pick; without alignment the two coincide and this line
        // has no length.
        DrawMeasLine(start + d, pick, colour, pass == 1);
    }
    DrawCoolScreenSphere(start, 4, 0xFFFFFF00);
    DrawCoolScreenSphere(start + d, 4, 0xFFFFFF00);
}

comms::cVec3 SketchMeshSquare(const SketchImage* images, int count) {
    comms::cVec3 lo(-kFar, -kFar, -kFar), hi(kFar, kFar, kFar);
    for (int i = 0; i < count; ++i)
        if (Usable(images[i])) CutByImage(images[i], lo, hi);
    const comms::cVec3 e = hi - lo;
    // An axis no image has cut is still 20000 long and fails, as does an empty intersection with a
    // negative extent. One image is therefore not enough, since it leaves its normal direction
    // open.
    for (int i = 0; i < 3; ++i)
        if (!(e[i] > 0 && e[i] < kFar)) return comms::cVec3(0, 0, 0);
    // Each component is the area of the two faces across that axis: a 2 by 3 by 4 box gives (24,
    // 16, 12).
    return comms::cVec3(2 * e.y * e.z, 2 * e.x * e.z, 2 * e.x * e.y);
}

void UpdateSketchMeshSquare() {
    SketchImage images[3];
    int count = 0;
    for (int i = 0; i < 3 && VoxelInputHooks::ReferenceImage != nullptr; ++i)
        if (VoxelInputHooks::ReferenceImage(i, images[count])) ++count;
    S::MeshSquare = SketchMeshSquare(images, count);
}

float PolycountEstimate(const VolumeObject& v, const comms::cMat4& m, const comms::cVec3& square) {
    comms::cVec3 axes[3] = {comms::cVec3(1, 0, 0), comms::cVec3(0, 1, 0), comms::cVec3(0, 0, 1)};
    for (comms::cVec3& a : axes) {
        // The order matters: first into the volume's space, then through m.
        v.TransformVecInv(a);
        a.TransformNormal(m);
    }
    const comms::cVec3 &x = axes[0], &y = axes[1], &z = axes[2];
    // The cross product of two mapped axes tells how much the area of the face they span grows.
    // With unit axes and areas (24, 16, 12) the estimate is 2 * 52 = 104.
    return 2 * (FastLength(comms::cVec3::Cross(x, y)) * square.z + FastLength(comms::cVec3::Cross(y, z)) * square.x +
                FastLength(comms::cVec3::Cross(z, x)) * square.y);
}

void EstimatePolycountStep() {
    VolumeObject* v = CurVObj;
    if (v == nullptr) return;
    const comms::cMat4 m = S::CurrentMode == 31 ? comms::cMat4::Identity : S::LastDrawTM;
    const float e = PolycountEstimate(*v, m, S::MeshSquare);
    S::EstimatedPolycount = static_cast<int>(e);
    if (!PerformAutoscale) return;
    // Cleared before the checks below, so a request that cannot be met is dropped instead of
    // waiting for a later frame.
    PerformAutoscale = false;
    // Without an estimate the factor is undefined: the placement is left as it is.
    if (S::CurrRawMesh == nullptr || !(e > 0)) return;
    // Areas grow with the square of a uniform scale, hence the root. The target is four triangles
    // per vertex: 1000 vertices with an estimate of 1000 give k = 2, which raises the estimate to
    // 4000.
    const float k = std::sqrt(4.0f * static_cast<float>(S::CurrRawMesh->Positions.Count()) / e);
    comms::cMat4 scaling = comms::cMat4::Identity;
    scaling.Scaling(k);
    m_VoxelSculptTool.Placer.PlacerTransform *= scaling;
}
