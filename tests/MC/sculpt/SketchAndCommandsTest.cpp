// The sketch from reference images and its distance field, the volume commands (surface mode,
// the occlusion estimate, the axis-swap rule, whole-surface smoothing) and the surface rectangle
// extrusion.
#include "VolumeOpsFixture.h"

#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/PolynomeBackground.h"
#include "MC/sculpt/RadiusRMBControl.h"
#include "MC/sculpt/Sketch.h"
#include "MC/sculpt/SketchHooks.h"
#include "MC/sculpt/VolumeCommands.h"
#include "MC/volume/LayerTreeHooks.h"

#include <cmath>
#include <random>

using namespace sculpttest;
using namespace volopstest;

namespace {

// One 32 x 32 picture facing +z over voxels x, y in 0 .. 32, bright in the square 8 .. 23.
std::vector<unsigned int> g_Pixels;
// Lets a test keep the hook installed while the hook reports no image, which is a different path
// from having no hook.
bool g_ImageShown = true;

// Stands in for the reference image hook: it answers for index 0 and returns false for other
// indices. The view only borrows the pixels of g_Pixels, so that vector must not be reassigned
// while a sketch is being made. With 32 pixels over 32 voxels centred on 16, pixel and voxel
// coordinates coincide.
bool SquareImage(int k, ReferenceImageView& out) {
    if (k != 0 || !g_ImageShown) return false;
    out.Center = comms::cVec3(16, 16, 16);
    out.AxisX = comms::cVec3(1, 0, 0);
    out.AxisY = comms::cVec3(0, 1, 0);
    out.VisibleSizeX = out.VisibleSizeY = 32;
    out.Width = out.Height = 32;
    out.Pixels = g_Pixels.data();
    return true;
}

// Brightness goes into the second-lowest byte of each pixel, the same byte that the distance field
// test below fills.
std::vector<unsigned int> Square(unsigned int bright) {
    std::vector<unsigned int> p(32 * 32, 0);
    for (int j = 8; j < 24; ++j)
        for (int i = 8; i < 24; ++i) p[j * 32 + i] = bright << 8;
    return p;
}

class Sketch : public VolumeOps {
protected:
    // The hook and the flag are global, so they are reset here before the base fixture takes down
    // its scene; otherwise a later test would still see this image.
    void TearDown() override {
        SketchHooks::ReferenceImage = nullptr;
        g_ImageShown = true;
        VolumeOps::TearDown();
    }
};

} // namespace

// The three cases are no hook, a hook that reports no image, and an image whose brightest pixel is
// 127, which does not yet count as bright. Each must leave the volume as it was.
TEST_F(Sketch, WithoutAVisibleImageOrBrightPixelNothingChanges) {
    MakeSphere(*v, 16, 6, 0, 3);
    const auto before = Snapshot(*v);
    struct Case {
        bool hooked, shown;
        unsigned int bright;
    } cases[] = {{false, true, 255}, {true, false, 255}, {true, true, 127}};
    for (const Case& c : cases) {
        SketchHooks::ReferenceImage = c.hooked ? SquareImage : nullptr;
        g_ImageShown = c.shown;
        g_Pixels = Square(c.bright);
        v->CreateSketch(0, 0);
        EXPECT_EQ(Snapshot(*v), before) << c.hooked << c.shown << c.bright;
        // Leaving early must not leave a work buffer behind, so each pointer has to be null after
        // every case.
        for (float* b : vo_sk_Buff) EXPECT_EQ(b, nullptr);
    }
}

// The silhouette covers x and y from 8 to 24 and does not vary with z, so three depths must give
// the same answers. At x = 10 the point is inside, at x = 5 it is 3 voxels outside and below half
// density, and at x = 1 nothing is left.
TEST_F(Sketch, TheSilhouetteIsExtrudedAcrossTheImagePlaneAndOnlyAdds) {
    SketchHooks::ReferenceImage = SquareImage;
    g_Pixels = Square(255);
    // Cell (3, 0, 1) covers x 24..32, y 0..8 and z 8..16, so the sample at (28, 4, 12) reads it
    // back after the sketch.
    UniformCell(*v, 3, 0, 1, 65535);  // inside the box, outside the silhouette: kept
    v->CreateSketch(0, 0);
    for (int z : {9, 16, 23}) {
        EXPECT_EQ(v->GetPreciseValue(16, 16, z, nullptr), 65535) << z;
        EXPECT_GT(v->GetPreciseValue(10, 10, z, nullptr), 32768) << z;
        EXPECT_LT(v->GetPreciseValue(5, 16, z, nullptr), 32768) << z;
        EXPECT_EQ(v->GetPreciseValue(1, 16, z, nullptr), 0) << z;
    }
    EXPECT_EQ(v->GetPreciseValue(28, 4, 12, nullptr), 65535);
    EXPECT_EQ(v->FindCell(2, 2, 5), nullptr);  // beyond the box and its margin
    // Beside the picture's frame the image gives nothing.
    SketchHooks::ReferenceImage = [](int k, ReferenceImageView& out) {
        if (!SquareImage(k, out)) return false;
        // The 32 pixel columns now share 8 voxels, so the bright columns 8..23 shrink to x 14..18.
        // That keeps x = 16 inside the silhouette and puts x = 22 beyond the frame.
        out.VisibleSizeX = 8;  // the frame now spans x 12 .. 20
        return true;
    };
    MakeSphere(*v, 0, 0, 0, 0);
    ClearScene();
    // The second sketch needs a volume without the densities of the first, and both v and CurVObj
    // have to point to it.
    v = NewVolume("Body");
    CurVObj = v;
    v->CreateSketch(0, 0);
    EXPECT_EQ(v->GetPreciseValue(22, 16, 16, nullptr), 0);
    EXPECT_GT(v->GetPreciseValue(16, 16, 16, nullptr), 32768);
}

// Bright pixels get positive distances and dark ones negative, measured from pixel centres to the
// border between pixels, hence 0.5, 1.5 and 2.5 along the first row. In the column case the
// spacing of 2 turns 0.5 and 1.5 into 1 and 3. Without any border the result is -1000000.
TEST(DistanceField, SignedDistancesGrowFromTheBorderAndCombineRowsAndColumns) {
    struct Case {
        int w, h;
        std::vector<unsigned> bytes;
        std::vector<float> expected;
    } cases[] = {
        {6, 1, {0, 0, 0, 255, 255, 255}, {-2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f}},
        {3, 1, {0, 0, 0}, {-1000000, -1000000, -1000000}},
        {1, 4, {255, 255, 0, 0}, {3, 1, -1, -3}},  // columns scaled by 2
        {2, 2, {0, 255, 0, 255}, {-0.5f, 0.5f, -0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        std::vector<unsigned int> pixels;
        // The low byte carries 0x55 for bright and dark pixels alike, so a field that read the
        // whole word instead of the second byte would go wrong.
        for (unsigned b : c.bytes) pixels.push_back(b << 8 | 0x55u);
        // Prefilled with 7, which no case expects, so an element the function fails to write shows
        // up.
        std::vector<float> out(c.bytes.size(), 7);
        CreateDistanceField(pixels.data(), c.w, c.h, out.data(), 1, 2);
        for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-4) << c.w << "x" << c.h << " " << i;
    }
    std::vector<unsigned int> diagonal = {255u << 8, 0, 0, 0};
    std::vector<float> out(4);
    CreateDistanceField(diagonal.data(), 2, 2, out.data(), 1, 1);
    // Both directions cross at the bright corner: a |b| / sqrt(a^2 + b^2).
    EXPECT_NEAR(out[0], 0.5f / std::sqrt(2.0f), 1e-4);
}

TEST_F(VolumeOps, OcclusionOfAUniformDensityIsOneHalf) {
    comms::cVec3 offsets[128];
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(-1, 1);
    for (int i = 0; i < 128; i += 2) {
        offsets[i] = comms::cVec3(unit(random), unit(random), unit(random)) * 0.5f;
        // Offsets come in opposite pairs, so the 128 samples are balanced around the centre; the
        // fixed seed keeps the run repeatable.
        offsets[i + 1] = -offsets[i];
    }
    SculptHooks::RandPoss = offsets;
    FillCells(*v, 0, 3, [](int, int, int) { return 40000; });
    ShowLayers();
    EXPECT_FLOAT_EQ(v->GetOcclusionThrough(comms::cVec3(16, 16, 16), 4), 0.5f);
    // In a hollow every sample reads less than the centre: more open than one half.
    FillCells(*v, 0, 3, [](int x, int y, int z) {
        return SphereDensity(float(x), float(y), float(z), 16, 8) >= 32768 ? 0 : 65535;
    });
    EXPECT_LT(v->GetOcclusionThrough(comms::cVec3(16, 16, 16), 10), 0.5f);
}

// The folder name is matched without regard to case, after either kind of slash or at the start of
// the path. It need not end there, so toolspresets2 is refused too. A null or empty path is
// allowed.
TEST(VolumeCommands, AxisSwapIsRefusedForStampAndPresetFolders) {
    struct Case {
        const char* path;
        bool allowed;
    } cases[] = {{"/data/VoxStamps/bolt.obj", false}, {"/data/voxstamps/bolt.obj", false},
                 {"C:\\Morvane\\VOXSTAMPS\\a.obj", false}, {"ToolsPresets/x.obj", false},
                 {"/home/u/toolspresets2/x.obj", false}, {"/models/head.obj", true}, {"", true}, {nullptr, true}};
    for (const Case& c : cases) EXPECT_EQ(AllowSwapYZ(c.path), c.allowed) << (c.path ? c.path : "null");
}

TEST_F(VolumeOps, SurfaceModeSwitchesTheToolOnce) {
    // Static because the lambda captures nothing, and cleared because a static keeps its contents
    // if the test runs again in the same process.
    static std::vector<int> modes;
    modes.clear();
    LayerTreeHooks::SetCurrentMode = [](int mode, bool) { modes.push_back(mode); };
    VoxelSculptToolState::CurrentMode = 7;
    v->ToSurfMode();
    // The second call finds the volume already in surface mode and must not switch the tool again,
    // so mode 40 is recorded once and VoxPrevTool still holds 7.
    v->ToSurfMode();
    LayerTreeHooks::SetCurrentMode = nullptr;
    EXPECT_TRUE(v->SurfMode);
    EXPECT_EQ(modes, std::vector<int>{40});
    EXPECT_EQ(VoxPrevTool, 7);
}

TEST_F(VolumeOps, WholeSurfaceSmoothingEvensARoughSurfaceAndKeepsItsSize) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> noise(-0.8f, 0.8f);
    FillCells(*v, 0, 7, [&](int x, int y, int z) { return SphereDensity(x + noise(random), float(y), float(z), 32, 20); });
    Mesh(*v);
    // Returns the mean distance of the vertices from the sphere's centre and its standard
    // deviation, from sums of r and r squared. With no vertices both become NaN and the
    // comparisons below fail, so an empty mesh cannot pass.
    auto spread = [&] {
        double sum = 0, sum2 = 0;
        int n = 0;
        ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) {
            if (c->Attrib == nullptr) return;
            for (int i = 0; i < c->Attrib->Vertices.NValues; ++i) {
                const double r = (c->Attrib->Vertices[i].Pos - comms::cVec3(32, 32, 32)).Length();
                sum += r, sum2 += r * r, ++n;
            }
        });
        return std::make_pair(sum / n, std::sqrt(sum2 / n - (sum / n) * (sum / n)));
    };
    const auto [mean0, rough0] = spread();
    v->SurfSmoothAll();
    const auto [mean1, rough1] = spread();
    // Smoothing must cut the roughness by at least a tenth, while the mean radius may drift by no
    // more than half a voxel, which rules out evening the surface by shrinking it.
    EXPECT_LT(rough1, rough0 * 0.9);
    EXPECT_NEAR(mean1, mean0, 0.5);
    ForEachCell(*v, [&](const tri_DWORD& k, const VolumeCell* c) {
        if (c->Attrib != nullptr && c->Attrib->Vertices.NValues > 0) {
            EXPECT_NE(v->DirtyCells[k], nullptr);
            EXPECT_EQ(c->Attrib->VertBackup.NValues, c->Attrib->Vertices.NValues);
        }
    });
}

TEST_F(VolumeOps, SurfaceRectangleExtrusionMovesTheSelectedVerticesOnly) {
    MakeSphere(*v, 32, 20, 0, 7);
    Mesh(*v);
    // Vertices are listed per cell in storage order, so before and after can be compared index by
    // index as long as the extrusion only moves vertices.
    auto positions = [&] {
        std::map<Key, std::vector<comms::cVec3>> out;
        ForEachCell(*v, [&](const tri_DWORD& k, const VolumeCell* c) {
            if (c->Attrib == nullptr) return;
            for (int i = 0; i < c->Attrib->Vertices.NValues; ++i) out[Key{k.x, k.y, k.z}].push_back(c->Attrib->Vertices[i].Pos);
        });
        return out;
    };
    const auto before = positions();
    // Mode 7 has no direction: the picked cells are marked and backed up, nothing moves.
    v->ExtrudeSurfInRect(comms::cVec3::Zero, 2, 7);
    EXPECT_EQ(positions(), before);
    EXPECT_TRUE(v->PendingSurfChanges);
    // Cell (1, 4, 4) covers x 8..16, and the sphere of radius 20 about 32 crosses it near x = 12,
    // so it holds selected vertices.
    EXPECT_NE(v->FindCell(1, 4, 4)->Attrib->VertBackup.NValues, 0);
    EXPECT_NE(v->DirtyCells[(tri_DWORD{1, 4, 4})], nullptr);
    // Mode 4 (the selection's chosen direction, through the symmetric entry) moves along -Z:
    // vertices well inside the selection by the whole amount, those outside not at all.
    VoxelSculptToolState::SurfExtrudeDir = 4;
    // This entry takes its direction from SurfExtrudeDir instead of an argument, so the global is
    // set just before the call and put back to 0 after it.
    v->ExtrudeSurfInRectSymm(comms::cVec3::Zero, 2);
    VoxelSculptToolState::SurfExtrudeDir = 0;
    const auto after = positions();
    int inside = 0;
    for (const auto& [key, list] : before)
        for (size_t i = 0; i < list.size(); ++i) {
            const comms::cVec3 d = after.at(key)[i] - list[i];
            // Vertices with x from 28 to 32 lie near the selection's edge and are left unchecked;
            // beyond 32 the displacement must be exactly zero.
            if (list[i].x < 28) {
                EXPECT_NEAR(d.z, 2, 0.01);  // the fast normalising of the direction
                ++inside;
            } else if (list[i].x > 32) {
                EXPECT_EQ(d.Length(), 0);
            }
        }
    // Makes sure the check on moved vertices ran on a real part of the surface and did not pass
    // for lack of any.
    EXPECT_GT(inside, 100);
}

TEST_F(VolumeOps, RightButtonRadiusControlFollowsModePickAndPlane) {
    // The hooks keep a pointer to one flag and a lambda without captures that reads the other, so
    // both have to be static.
    static bool picked = false, splineHit = false;
    VoxelPickHooks::Picked = &picked;
    SculptHooks::SplineUnderMouse = [] { return splineHit; };
    LayerTreeHooks::CurrentMode = [] { return VoxelSculptToolState::CurrentMode; };
    // Mode 9 refuses only while the volume is picked, and an rmb setting of 4 overrides that. Mode
    // 32 refuses because of a spline under the mouse, even without a pick.
    struct Case {
        int mode;
        bool picked, spline, editing;
        int basePoints, rmb;
        bool allowed;
    } cases[] = {
        {0, false, false, false, 0, 0, true},   // nothing under the cursor
        {0, true, false, false, 0, 0, true},    // on the volume, not drawing on a plane
        {9, true, false, false, 0, 0, false},   // a plane mode: the button does something else
        {9, true, false, false, 0, 4, true},    // ... unless it is set to change the radius
        {9, false, false, false, 0, 0, true},
        {32, false, true, false, 0, 0, false},  // over a spline of the curves mode
        {32, false, false, false, 0, 0, true},
        {0, true, false, true, 3, 0, true},     // base points shown, none highlighted
    };
    for (const Case& c : cases) {
        VoxelSculptToolState::CurrentMode = c.mode;
        picked = c.picked;
        splineHit = c.spline;
        PBG.Editing = c.editing;
        PolyBasePoints = c.basePoints;
        VoxelSculptToolState::WhatToDoWithRMB = c.rmb;
        EXPECT_EQ(VoxelToolAllowRadisRMBControl(), c.allowed) << c.mode << c.picked << c.spline << c.rmb;
    }
    // The mode state and hooks are global, so they go back to neutral values for the tests that
    // follow.
    PBG.Editing = false;
    PolyBasePoints = 0;
    VoxelSculptToolState::WhatToDoWithRMB = 0;
    VoxelPickHooks::Picked = nullptr;
    SculptHooks::SplineUnderMouse = nullptr;
    LayerTreeHooks::CurrentMode = nullptr;
}
