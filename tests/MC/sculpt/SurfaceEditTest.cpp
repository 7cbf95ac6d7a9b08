// Surface-mode edits and their vertex callbacks: the smoothing-only pen pass, freeze against
// every displacing and plane callback, and symmetrising a selection, including the case with
// no weighted mirror image.
#include "SurfModeFixture.h"

#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/SculptPenHooks.h"
#include "MC/sculpt/SurfTrajectoryHooks.h"
#include "MC/sculpt/SurfaceEditParams.h"
#include "MC/sculpt/SurfaceVertexCallbacks.h"

#include <tbb/global_control.h>

#include <cmath>

using namespace surfmode;
using comms::cVec3;

namespace {

// Checks surface edits from two sides: whole passes over sphere volumes, and single vertex
// callbacks fed with hand-made input. The volume tests roughen the top of the sphere and compare
// vertex maps, either with a pool driven step by step or between two thread limits. The callback
// tests need no scene: they fill the globals, hooks and matrix lists that the callbacks work from,
// call them directly, and clear the hooks and lists again at the end.
class SurfaceEdit : public SurfScene {};

const cVec3 kTop(32, 32, 52);

// A rough patch on top of the sphere, so that smoothing has something to do.
void Roughen(VolumeObject& vo) {
    // The offset depends on x and y alone, which stay unchanged, so copies of one vertex in
    // neighbouring cells move alike and the surface does not tear. It reaches vertices within 8
    // voxels of the top (squared distance below 64) and is at most 0.8 voxels.
    ForEachCell(vo, [](const tri_DWORD&, const VolumeCell* c) {
        if (c->Attrib == nullptr) return;
        for (int i = 0; i < c->Attrib->Vertices.NValues; ++i) {
            MCVertex& m = c->Attrib->Vertices[i];
            if (cVec3::DistanceSq(m.Pos, kTop) < 64) m.Pos.z += 0.8f * std::sin(3 * m.Pos.x + m.Pos.y);
        }
    });
}

} // namespace

// Runs the pen pass on sphere A and replays it on an equal sphere B with the expected number of
// smoothing passes. A strength of exactly 10.5 must give one pass, so the threshold itself does
// not count as above.
TEST_F(SurfaceEdit, ThePenPassWithSmoothingOnlySmoothsThreeTimesAbove10Point5) {
    struct Case {
        float smooth;
        int times;
    };
    for (const Case& c : {Case{11, 3}, Case{10.5f, 1}, Case{3, 1}}) {
        VolumeObject* a = MakeSphereVolume("A");
        VolumeObject* b = MakeSphereVolume("B");
        Roughen(*a);
        Roughen(*b);
        const AABoundBox box = sculpttest::BoxAround(kTop, 6);
        a->ApplySurfChange(static_cast<LinkCallback>(nullptr), kTop, box, nullptr, c.smooth);
        b->CreatePickPool(kTop, PenFrameState::PenRadius);
        // All passes work on the same pool; normals and write-back follow only after the last one.
        // Strength 11 therefore means three passes between one pick and one upload.
        for (int i = 0; i < c.times; ++i) b->PickPool->Smooth(kTop, SurfaceModificatorState::Radius, c.smooth);
        b->PickPool->CalcNormals();
        b->PickPool->Upload(b);
        EXPECT_TRUE(SameVertices(Vertices(*a), Vertices(*b))) << c.smooth;
        EXPECT_TRUE(a->PendingSurfChanges);
        // The count matters: one pass more gives another surface.
        b->CreatePickPool(kTop, PenFrameState::PenRadius);
        b->PickPool->Smooth(kTop, SurfaceModificatorState::Radius, c.smooth);
        b->PickPool->CalcNormals();
        b->PickPool->Upload(b);
        EXPECT_FALSE(SameVertices(Vertices(*a), Vertices(*b))) << c.smooth;
    }
}

TEST_F(SurfaceEdit, CellAndLinkPassesGiveTheSameSurfaceOnOneThreadAndOnMany) {
    std::map<Key, std::vector<MCVertex>> results[2];
    for (int run = 0; run < 2; ++run) {
        // The limit lasts as long as this object, one turn of the loop, so building the sphere
        // falls under it too. 16 is an upper bound, not a promise of 16 threads.
        tbb::global_control limit(tbb::global_control::max_allowed_parallelism, run == 0 ? 1 : 16);
        VolumeObject* w = MakeSphereVolume(run == 0 ? "one" : "many");
        CurVObj = w;
        Roughen(*w);
        w->ShrinkSurface(kTop, 7, cVec3::Zero, 0, 0);                // per-cell pass
        w->MoveSurfaceSymm(kTop + cVec3(2, 0, 0), 5, cVec3(0.5f, 0, 1), false);  // per-link pass
        results[run] = Vertices(*w);
    }
    // The comparison goes by cell and index, so the vertex order must not depend on the thread
    // count either.
    EXPECT_TRUE(SameVertices(results[0], results[1]));
}

// Calls each callback twice on equal links, once fully frozen and once free. The free call proves
// that the settings below do displace the vertex; without it, a callback that does nothing at all
// would pass the frozen check.
TEST(SurfaceCallbacks, AFullyFrozenVertexIsNotMovedByDisplacementAndPlaneCallbacks) {
    static PenShapeFrameState shape;
    PenFrameState::CurrentShapePtr = &shape;
    SurfTrajectoryHooks::GetDispA = [](const cVec3&) { return cVec3(1, 0, 0); };
    SurfTrajectoryHooks::GetDisp = [](const cVec3&, cVec3) { return cVec3(1, 0, 0); };
    SurfTrajectoryHooks::GetDispScalar = [](const cVec3&, float) { return 1.f; };
    vo_dd_len = 2;
    // The test vertex (0.5, 0, 0) lies inside this sphere: its squared distance to the centre is
    // 0.25 + 0.25 = 0.5, against a squared radius of 4.
    vo_SphereCenter = cVec3(0, 0, 0.5f);
    vo_SphereRadius2 = 4;
    vo_T = cVec3(1, 0, 0);
    vo_B = cVec3(0, 1, 0);
    vo_Norm = cVec3(0, 0, 1);
    vo_PlDeg = 0.5f;
    vo_PlDisp = 0.5f;
    vo_SigDisp = 0;
    // The vertex lies below the plane: flattening may lift it only with edge lifting allowed.
    const bool dontLift = VoxelSculptToolState::DontLiftEdges;
    VoxelSculptToolState::DontLiftEdges = false;
    struct Case {
        const char* name;
        LinkCallback fn;
    };
    const Case cases[] = {{"GetSphereDistValue", GetSphereDistValue}, {"GetSphereDistValueExtr", GetSphereDistValueExtr},
                          {"GetSphereDistValueExtr2", GetSphereDistValueExtr2}, {"GetInflate", GetInflate},
                          {"GetInflateA", GetInflateA}, {"GetClayValue", GetClayValue},
                          {"GetSpherePlaneValue", GetSpherePlaneValue}};
    for (const Case& c : cases) {
        for (unsigned short freeze : {static_cast<unsigned short>(65535), static_cast<unsigned short>(0)}) {
            // Scratch and link are made anew for every call, since the callback changes them and
            // the next call must not start from its result.
            comms::cVec4 scratch(0, 0, 0, 0);
            VLink l{cVec3(0.5f, 0, 0), cVec3(0.5f, 0, 0), cVec3(0, 0, -1), cVec3(0, 0, -1), &scratch, cVec3(0.5f, 0, 0), 1};
            c.fn(l, freeze);
            // Frozen means exactly in place, with no tolerance; free means moved by more than 0.01
            // voxels, as 1e-4 is a squared distance.
            if (freeze == 65535) EXPECT_EQ(cVec3::DistanceSq(l.Pos, cVec3(0.5f, 0, 0)), 0) << c.name;
            else EXPECT_GT(cVec3::DistanceSq(l.Pos, cVec3(0.5f, 0, 0)), 1e-4f) << c.name;
        }
    }
    VoxelSculptToolState::DontLiftEdges = dontLift;
    PenFrameState::CurrentShapePtr = nullptr;
    SurfTrajectoryHooks::GetDispA = nullptr;
    SurfTrajectoryHooks::GetDisp = nullptr;
    SurfTrajectoryHooks::GetDispScalar = nullptr;
}

TEST(SurfaceCallbacks, SymmetrisingASelectionBlendsTowardsTheMirrorImageOrStays) {
    comms::cMat4 mirror = comms::cMat4::Identity;
    mirror.m[0] = -1;  // mirror in x = 0
    struct Case {
        bool withTransform;
        cVec3 normal;
        unsigned int weight;
        cVec3 expected;
    };
    const cVec3 o(20, 1, 2);
    const Case cases[] = {
        {false, cVec3(1, 0, 0), 65535, o},                                  // no transform: stays
        {true, cVec3(-1, 0, 0), 65535, o},                                  // 20 behind the plane: stays
        {true, cVec3(1, 0, 0), 32768, cVec3(0, 1, 2)},                      // half way to (-20, 1, 2)
        {true, cVec3(1, 0, 0), 0, o},                                       // unselected: stays
    };
    for (const Case& c : cases) {
        // Matrices and normals go in pairs, and both lists are emptied first so that the mirror of
        // an earlier case does not carry over.
        TrMat.Free();
        TrNorm.Free();
        if (c.withTransform) {
            TrMat.Add(mirror);
            TrNorm.Add(c.normal);
        }
        cVec3 p = o;
        GetSurfTransp(o, p, c.weight);
        EXPECT_TRUE(std::isfinite(p.x));
        // The tolerance covers the weight's scale: 32768 / 65535 is slightly more than a half, and
        // over the 40 voxels from 20 to -20 that puts x at about -0.0003 instead of 0.
        EXPECT_NEAR(p.x, c.expected.x, 1e-3) << c.weight;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3);
    }
    TrMat.Free();
    TrNorm.Free();
}
