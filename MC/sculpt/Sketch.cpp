// The sketch: the silhouettes of the visible reference images, each extruded perpendicular to its
// image plane, are intersected and added to the volume.
#include "MC/sculpt/Sketch.h"

#include "MC/sculpt/SketchHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

using comms::cVec3;

// CreateSketch fills these slots and SketchValue reads them during the parallel pass, so only one
// sketch can run at a time. A null buffer drops its image from the intersection.
float* vo_sk_Buff[3] = {nullptr, nullptr, nullptr};
int vo_sk_W[3] = {0, 0, 0}, vo_sk_H[3] = {0, 0, 0};
comms::cMat4 vo_sk_M4[3], vo_sk_M4I[3];
float vo_sk_Softness = 0;

namespace {

// The soft step of the bevelled sketch: 0 below -pi/2, 1 above pi/2, a sine between.
float SoftStep(float u) {
    // SketchValue passes u = d / soft + 0.5, so x is 2d / soft: the step is 0.5 at the border and
    // levels off about 0.79 * soft to either side.
    const float x = 2 * (u - 0.5f);
    const float halfPi = static_cast<float>(M_PI / 2);
    if (x < -halfPi) return 0;
    if (x > halfPi) return 1;
    return (std::sin(x) + 1) / 2;
}

// Maps image coordinates, -0.5 to 0.5 across the picture, to the world, with points as row
// vectors. The cross product fills the depth row so that the matrix can be inverted; SketchValue
// ignores the resulting depth, which is what extrudes the silhouette.
comms::cMat4 ImageMatrix(const ReferenceImageView& img) {
    comms::cMat4 m = comms::cMat4::Identity;
    const cVec3 rows[4] = {img.AxisX * img.VisibleSizeX, img.AxisY * img.VisibleSizeY, cVec3::Cross(img.AxisX, img.AxisY),
                           img.Center};
    for (int r = 0; r < 4; ++r) {
        m(r, 0) = rows[r].x;
        m(r, 1) = rows[r].y;
        m(r, 2) = rows[r].z;
        m(r, 3) = r == 3 ? 1.0f : 0.0f;
    }
    return m;
}

// The sketch's value at voxel p, 0..65535.
int SketchValue(const cVec3& p) {
    float o = 1;
    const float soft = vo_sk_Softness;
    for (int k = 0; k < 3; ++k) {
        if (vo_sk_Buff[k] == nullptr) continue;
        cVec3 q = p;
        q.TransformCoordinate(vo_sk_M4I[k]);
        const float u = q.x + 0.5f, v = 0.5f - q.y;
        // Outside the image's frame the silhouette is absent.
        const float d = u >= 0 && u < 1 && v >= 0 && v < 1 ? GetIFloat(vo_sk_Buff[k], vo_sk_W[k], vo_sk_H[k], u, v) : -1000000.0f;
        if (soft != 0) {
            o *= SoftStep(d / soft + 0.5f);
        } else {
            // Hard border: d = 0 gives half density, 0.5 and above full, -0.5 and below none; the
            // smallest value among the images wins.
            o = std::min(o, d + 0.5f);
        }
    }
    // SoftStep has slope 1 / soft at the border, and this brings a single image back to slope 1.
    // Where two borders meet, 0.5 * 0.5 = 0.25 becomes 0 for soft = 2, while the hard rule keeps
    // 0.5, so the edge is bevelled.
    if (soft != 0) o = soft * (o - 0.5f) + 0.5f;
    return static_cast<int>(std::clamp(o, 0.0f, 1.0f) * 65535);
}

} // namespace

void VolumeObject::CreateSketch(int passes, float softness) {
    vo_sk_Softness = softness;
    // These vectors own the distance fields that vo_sk_Buff points into, so they must outlive the
    // parallel pass.
    std::vector<float> buffers[3];
    for (float*& b : vo_sk_Buff) b = nullptr;
    AABoundBox box{cVec3(1e30f, 1e30f, 1e30f), cVec3(-1e30f, -1e30f, -1e30f)};
    for (int k = 0; k < 3; ++k) {
        ReferenceImageView img;
        if (SketchHooks::ReferenceImage == nullptr || !SketchHooks::ReferenceImage(k, img)) continue;
        const int w = img.Width, h = img.Height;
        if (img.Pixels == nullptr || w <= 0 || h <= 0) continue;
        vo_sk_M4[k] = ImageMatrix(img);
        comms::cMat4 toVoxels = vo_sk_M4[k] * InvTransform;
        // An image whose matrix has no inverse takes no part, because its buffer slot stays null.
        if (!comms::cMat4::Invert(toVoxels, &vo_sk_M4I[k])) continue;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                if (((img.Pixels[j * w + i] >> 8) & 0xFF) < 128) continue;
                cVec3 p(float(i) / float(w) - 0.5f, float(j) / float(h) - 0.5f, 0);
                p.TransformCoordinate(vo_sk_M4[k]);
                TransformPtInv(p);
                for (int a = 0; a < 3; ++a) box.Min[a] = std::min(box.Min[a], p[a]), box.Max[a] = std::max(box.Max[a], p[a]);
            }
        cVec3 su = img.AxisX * (img.VisibleSizeX / float(w)), sv = img.AxisY * (img.VisibleSizeY / float(h));
        TransformVecInv(su);
        TransformVecInv(sv);
        buffers[k].assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f);
        CreateDistanceField(img.Pixels, w, h, buffers[k].data(), 0.1f * su.Length(), 0.1f * sv.Length());
        if (passes != 0 && SketchHooks::SmoothFloatField != nullptr) SketchHooks::SmoothFloatField(buffers[k].data(), w, h, passes);
        vo_sk_Buff[k] = buffers[k].data();
        vo_sk_W[k] = w;
        vo_sk_H[k] = h;
    }
    // Without a bright pixel the box is still inverted, with Max.x below Min.x, and the volume
    // stays untouched.
    if (box.Max.x - box.Min.x > 0) {
        static DynArray<tri_DWORD, 15> cells;
        cells.Del(0, cells.NValues);
        const float n = static_cast<float>(CellSize);
        int lo[3], hi[3];
        for (int a = 0; a < 3; ++a) {
            // floor keeps negative coordinates in the right cell: with cell size 8, a minimum of 3
            // less the margin gives floor(-5 / 8) = -1, where a plain cast would give 0.
            lo[a] = static_cast<int>(std::floor((box.Min[a] - 8) / n));
            hi[a] = static_cast<int>(std::floor((box.Max[a] + 8) / n));
        }
        for (int z = lo[2]; z <= hi[2]; ++z)
            for (int y = lo[1]; y <= hi[1]; ++y)
                for (int x = lo[0]; x <= hi[0]; ++x) {
                    cells.Add(tri_DWORD{x, y, z});
                    MarkDirtyCell(x, y, z, false);
                }
        Perform_MT_Operation(cells, &VolumeObject::ApplySketchToCell, 0);
    }
    for (float*& b : vo_sk_Buff) b = nullptr;
}

VolumeCell* VolumeObject::ApplySketchToCell(int x, int y, int z) {
    VolumeCell* cell = GetCell(x, y, z, true, true, true);
    if (cell == nullptr) return nullptr;
    cell->Explicit(3, true);
    if (cell->Vox == nullptr) return cell;
    const int n = CellSize;
    for (int k = 0; k < kCellEdge; ++k)
        for (int j = 0; j < kCellEdge; ++j)
            for (int i = 0; i < kCellEdge; ++i) {
                unsigned short& d = cell->Vox[CellSampleIndex(i, j, k)];
                const int value = SketchValue(cVec3(float(x * n + i), float(y * n + j), float(z * n + k)));
                // Taking the larger density adds the sketch to what is there; no stored density is
                // lowered.
                d = static_cast<unsigned short>(std::max(static_cast<int>(d), value));
            }
    cell->Compact(true, true);
    return cell;
}

void VoxelSculptToolState::ApplySketch() {
    if (CurVObj == nullptr) return;
    // A softness of 0 selects the hard border, so the bevel starts from 1 even when SketchSoftness
    // is 0.
    CurVObj->CreateSketch(SketchPreSmoothSteps, SketchBevel ? 1 + SketchSoftness : 0);
}
