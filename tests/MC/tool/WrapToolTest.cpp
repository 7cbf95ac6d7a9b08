// The wrap mode: the copies' matrices of bend and twist, the live preview of the cell surfaces
// (recomputed only when something changed, never while dragging), discarding it, applying it as
// voxels in one undo step, and leaving the mode with a yes.
#include "MC/tool/StrokeStepInstall.h"
#include "MC/tool/VoxSculptToolInstall.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/LayerTreeHooks.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "tests/MC/volume/SphereScene.h"

#include <cmath>

namespace {

using comms::cMat4;
using comms::cVec3;

cVec3 Mapped(cVec3 p, const cMat4& m) {
    p.TransformCoordinate(m);
    return p;
}

void ExpectNear(const cVec3& a, const cVec3& b, const char* what, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// The density-weighted mean y (voxel space) of the samples above the voxel plane z = 4: 0 for the
// straight sphere, well off 0 once its upper part is twisted about the handle at its side.
float UpperMeanY(VolumeObject& v) {
    double sum = 0, weight = 0;
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell* c) {
        unsigned short s[kCellSamples];
        c->CopySamplesTo(s);
        for (int z = 0; z < 8; ++z)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const int vz = 8 * k.z + z;
                    if (vz <= 4) continue;
                    const double d = s[CellSampleIndex(x, y, z)];
                    sum += d * (8 * k.y + y);
                    weight += d;
                }
    });
    return weight > 0 ? static_cast<float>(sum / weight) : 0;
}

bool& ButtonHeld() {
    static bool held = false;
    return held;
}

// The sphere (world centre (3, 0, 0), radius 10) with the straight handle along z: through its
// centre, or along its side so that a twist changes its shape.
class Wrap : public SphereScene {
protected:
    void SetUp() override {
        SphereScene::SetUp();
        Reset(W());
        ButtonHeld() = false;
        KeyStateHooks::IsDown = [](int code) { return ButtonHeld() && GetVKByCode(code) == 1; };
        Handle(cVec3(3, 0, 0));
    }
    void TearDown() override {
        KeyStateHooks::IsDown = nullptr;
        VoxelFrameStepHooks::RunModeOperation = nullptr;
        VoxelFrameStepHooks::TransformPostStep = nullptr;
        VoxelFrameStepHooks::ProcessWrap = nullptr;
        VoxelFrameStepHooks::CollectAxialVolumes = nullptr;
        m_VoxelSculptTool.SHandler = StrightHandlers();
        Reset(W());
        VoxelSculptTool::SilentMode = false;
        VoxelSculptTool::CurrentMode = 0;
        SphereScene::TearDown();
    }
    // The settings as constructed.
    static void Reset(WrapToolParams& w) {
        w.WrapType = 0;
        w.PreviewImmediately = w.MergeToSeparateInstances = false;
        w.WrapSegments = 1;
        w.StartAngle = -180;
        w.EndAngle = 180;
        w.ForwardStep = w.SelfOverlap = w.TwistAngle = 0;
        w.StepScale = 1;
        w.ParamsHash = -1;
        w.ActiveVO.Clear();
    }
    static void Handle(cVec3 first) {
        m_VoxelSculptTool.SHandler.Pivot1 = first;
        m_VoxelSculptTool.SHandler.Pivot2 = first + cVec3(0, 0, 1);
    }
    WrapToolParams& W() { return m_VoxelSculptTool.WrapParams; }
    void Frame() { W().Process(v, true, true); }
};

// One segment is the volume in place; the twist stacks its copies end to end along the axis,
// each turned a further step; the bend turns them about the axis by equal parts of the sweep; a
// step scale grows them geometrically.
TEST_F(Wrap, TheCopiesOfBendAndTwist) {
    DynArray<cMat4, 15> m;
    Frame();
    W().CollectTransforms(v, m);
    ASSERT_EQ(m.NValues, 1);
    EXPECT_TRUE(m[0] == v->Transform);

    W().WrapType = 1;
    W().TwistAngle = 90;
    W().WrapSegments = 3;
    Frame();
    const float len = W().ExtentMax - W().ExtentMin;
    EXPECT_NEAR(len, 20, 1.5f) << "the sphere's height along the axis";
    m.Clear();
    W().CollectTransforms(v, m);
    ASSERT_EQ(m.NValues, 3);
    const cVec3 side(20, 0, 0);  // voxel space: world (13, 0, 0), 10 off the axis along +x
    ExpectNear(Mapped(side, m[0]), cVec3(13, 0, 0), "copy 0 in place");
    const cVec3 q1 = Mapped(side, m[1]), q2 = Mapped(side, m[2]);
    EXPECT_NEAR(q1.x, 3, 1e-3) << "copy 1 turned a quarter";
    EXPECT_NEAR(std::fabs(q1.y), 10, 1e-3);
    EXPECT_NEAR(q1.z, len, 1e-3) << "one length up";
    ExpectNear(q2, cVec3(-7, 0, 2 * len), "copy 2 turned a half, two lengths up");

    W().StepScale = 2;
    m.Clear();
    W().CollectTransforms(v, m);
    const cVec3 origin = W().Origin;
    cVec3 o = origin;
    v->TransformPtInv(o);
    ExpectNear(Mapped(o, m[2]), origin + W().AxisDir * (len * 3 / std::log(2.0f)), "scaled copies climb geometrically",
               1e-2f);
    EXPECT_NEAR((Mapped(o + cVec3(2, 0, 0), m[2]) - Mapped(o, m[2])).Length(), 4, 1e-3) << "scaled by 2^2";

    W().WrapType = 0;
    W().StepScale = 1;
    W().WrapSegments = 4;
    m.Clear();
    W().CollectTransforms(v, m);
    ASSERT_EQ(m.NValues, 4);
    for (int i = 1; i < 4; ++i) {
        const cVec3 a = Mapped(side, m[i - 1]) - origin, b = Mapped(side, m[i]) - origin;
        EXPECT_NEAR(cVec3::Dot(a, b), 0, 1e-2) << "a quarter turn from copy " << i - 1;
        EXPECT_NEAR(a.Length(), b.Length(), 1e-3);
    }
    W().WrapSegments = 0;
    m.Clear();
    InstallStrokeStepHooks();
    ASSERT_NE(LayerTreeHooks::WrapTransforms, nullptr);
    LayerTreeHooks::WrapTransforms(v, m);
    EXPECT_EQ(m.NValues, 1);
    EXPECT_EQ(W().WrapSegments, 1) << "raised in the object itself";
}

// The preview moves the cell surfaces, not the voxels; it is recomputed only when the settings,
// the handle or the undo step change, never while the button drags unless asked; discarding it
// gives the surface back exactly.
TEST_F(Wrap, ThePreviewDeformsTheSurfaceOnlyAndIsDiscardedExactly) {
    Handle(cVec3(13, 0, 0));
    const Vertices straight = SurfaceOf(*v);
    const auto densities = sculpttest::Snapshot(*v);
    W().WrapType = 1;
    W().TwistAngle = 90;
    Frame();
    const Vertices twisted = SurfaceOf(*v);
    EXPECT_FALSE(Same(straight, twisted));
    EXPECT_EQ(sculpttest::Snapshot(*v), densities);

    W().TwistAngle = 45;
    ButtonHeld() = true;
    Frame();
    EXPECT_TRUE(Same(SurfaceOf(*v), twisted)) << "no recompute while dragging";
    W().PreviewImmediately = true;
    Frame();
    const Vertices less = SurfaceOf(*v);
    EXPECT_FALSE(Same(less, twisted)) << "previewing immediately";
    ButtonHeld() = false;
    Frame();
    EXPECT_TRUE(Same(SurfaceOf(*v), less)) << "nothing changed: no recompute";
    m_VoxelSculptTool.SHandler.Pivot2 = m_VoxelSculptTool.SHandler.Pivot2 + cVec3(0, 0, 1);
    const int hash = W().ParamsHash;
    Frame();
    EXPECT_NE(W().ParamsHash, hash) << "a handle end counts";

    W().DiscardWrap(v);
    EXPECT_TRUE(Same(SurfaceOf(*v), straight));
    ForEachCell(*v, [](const tri_DWORD&, const VolumeCell* c) {
        if (c->Attrib != nullptr) {
            EXPECT_EQ(c->Attrib->VertBackup.NValues, 0);
        }
    });
}

// A full overlap or a handle without length leaves nothing to deform.
TEST_F(Wrap, NothingIsDeformedWithoutALengthOrAnAxis) {
    const Vertices straight = SurfaceOf(*v);
    W().WrapType = 1;
    W().TwistAngle = 90;
    Handle(cVec3(13, 0, 0));
    W().SelfOverlap = 100;
    Frame();
    EXPECT_TRUE(Same(SurfaceOf(*v), straight)) << "full overlap";
    W().SelfOverlap = 0;
    m_VoxelSculptTool.SHandler.Pivot2 = m_VoxelSculptTool.SHandler.Pivot1;
    Frame();
    EXPECT_TRUE(Same(SurfaceOf(*v), straight)) << "no axis";
}

// An instance layer below the volume's own layer shows the same volume again: the preview leaves
// it, and discarding and applying visit the volume once and end.
TEST_F(Wrap, AnInstanceOfTheVolumeBelowItsLayerIsVisitedOnce) {
    NewLayer(layer, v, true);
    Handle(cVec3(13, 0, 0));
    W().WrapType = 1;
    W().TwistAngle = 90;
    Frame();
    const Vertices twisted = SurfaceOf(*v);
    W().DiscardWrap(v);
    Frame();
    W().ParamsHash = -1;
    Frame();
    EXPECT_TRUE(Same(SurfaceOf(*v), twisted)) << "deformed once, not twice";
    W().ApplyWrap(v);
    EXPECT_FALSE(sculpttest::WithoutEmpty(sculpttest::Snapshot(*v)).empty());
}

// Leaving the wrap mode with a yes keeps the twist in the voxels; one undo step gives the
// straight shape back bit for bit.
TEST_F(Wrap, LeavingWithYesKeepsTheTwistAndOneUndoRestoresTheStraightShape) {
    Handle(cVec3(13, 0, 0));
    const auto straight = sculpttest::Snapshot(*v);
    VoxelSculptTool::CurrentMode = 23;
    W().WrapType = 1;
    W().TwistAngle = 90;
    Frame();
    VoxelSculptTool::SilentMode = true;  // the question is answered yes
    const int level = UndoMaster::UndoLevel;
    EXPECT_NEAR(UpperMeanY(*v), 0, 0.5f) << "straight before";
    VoxelSculptTool::SetCurrentMode(21, true);
    EXPECT_EQ(VoxelSculptTool::CurrentMode, 21);
    EXPECT_GT(std::fabs(UpperMeanY(*v)), 2) << "the twist is in the voxels";
    ASSERT_EQ(UndoMaster::UndoLevel, level + 1);
    UndoMaster::Undo();
    EXPECT_EQ(sculpttest::WithoutEmpty(sculpttest::Snapshot(*v)), sculpttest::WithoutEmpty(straight));
}

// Applied as instances, the volume keeps its own shape and every further segment becomes an
// instance layer placed by its matrix; the volume stays current.
TEST_F(Wrap, AppliedAsInstancesEachSegmentBecomesAnInstanceLayer) {
    W().WrapType = 1;
    W().TwistAngle = 90;
    W().WrapSegments = 3;
    W().MergeToSeparateInstances = true;
    Frame();
    DynArray<cMat4, 15> m;
    W().CollectTransforms(v, m);
    ASSERT_EQ(m.NValues, 3);
    const int level = UndoMaster::UndoLevel;
    W().ApplyWrap(v);
    EXPECT_EQ(UndoMaster::UndoLevel, level + 1);
    EXPECT_EQ(CurVObj, v);
    const auto near = [](const cMat4& a, const cMat4& b) {
        for (int e = 0; e < 16; ++e) {
            if (std::fabs(a.m[e] - b.m[e]) > 1e-3f) return false;
        }
        return true;
    };
    // Instances of the volume anywhere in the tree, counted by the segment they stand at.
    int at[3] = {0, 0, 0}, instances = 0;
    std::vector<VoxTreeBranch*> stack{&RootVTree};
    while (!stack.empty()) {
        VoxTreeBranch* b = stack.back();
        stack.pop_back();
        for (int c = 0; c < b->ChildObjects.NValues; ++c) stack.push_back(b->ChildObjects[c]);
        if (!b->Instance || b->Volume != v) continue;
        ++instances;
        for (int k = 1; k < 3; ++k) at[k] += near(b->GetMatrix(), m[k]) ? 1 : 0;
    }
    EXPECT_EQ(instances, 2);
    EXPECT_EQ(at[1], 1);
    EXPECT_EQ(at[2], 1);
}

// The axial copies turn the volume in equal steps about the handle through its first end; no
// copies for none, the volume alone for one.
TEST_F(Wrap, SixAxialClonesAreSixtyDegreesApart) {
    InstallVoxSculptToolHooks();  // the axis is the tool's straight handle
    Handle(cVec3(13, 0, 0));
    const int clones = VoxelSculptTool::NumAxialClones;
    DynArray<cMat4, 15> m;
    for (int n : {0, 1, 6}) {
        VoxelSculptTool::NumAxialClones = n;
        m.Clear();
        VoxelSculptTool::CollectAxialTransforms(m, false);
        ASSERT_EQ(m.NValues, n);
    }
    EXPECT_TRUE(m[0] == v->Transform);
    const cVec3 centre = cVec3::Zero;  // voxel space: world (3, 0, 0), 10 from the axis
    for (int k = 1; k < 6; ++k) {
        const cVec3 a = Mapped(centre, m[k - 1]) - cVec3(13, 0, 0), b = Mapped(centre, m[k]) - cVec3(13, 0, 0);
        EXPECT_NEAR(a.z, 0, 1e-3);
        EXPECT_NEAR(b.Length(), 10, 1e-3);
        EXPECT_NEAR(cVec3::Dot(a, b) / 100, 0.5f, 1e-3) << "60 degrees from copy " << k - 1;
    }
    VoxelSculptTool::NumAxialClones = clones;
}

} // namespace
