// Grabbing the cloth: the pick of its polygons under the cursor, the vertices a drag holds, the
// drag of a paused cloth, and the work slot protocol of the step.
#include "VolumeOpsFixture.h"

#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/ClothSim.h"
#include "MC/sculpt/SculptPenHooks.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/Widgets.h"

#include <memory>
#include <vector>

using namespace sculpttest;
using comms::cVec3;

namespace {

std::unique_ptr<comms::cMeshConatainer> MakeMesh(const std::vector<cVec3>& points, const std::vector<std::vector<int>>& polygons) {
    auto m = std::make_unique<comms::cMeshConatainer>();
    for (const cVec3& p : points) m->Positions.Add(p);
    for (const auto& poly : polygons) {
        m->Raw.Add(comms::cVec<int, 3>(static_cast<int>(poly.size()), 0, 0));
        for (int i : poly) m->Raw.Add(comms::cVec<int, 3>(i, -1, -1));
    }
    return m;
}

constexpr float kWindowHeight = 100;

// An orthographic camera looking along +z: window pixel (x, y) casts the ray from
// (x, 100 - y, 0) along (0, 0, 1).
class ClothGrab : public VolumeOps {
protected:
    void SetUp() override {
        VolumeOps::SetUp();
        viewer.Ortho = true;
        viewer.Forward = cVec3(0, 0, 1);
        viewer.ScreenToWorld = comms::cMat4::Identity;
        comms::cRender::s_Viewer = &viewer;
        savedVP = InitVP;
        InitVP = Rct{0, 0, 100, kWindowHeight};
        VoxelPickHooks::Picked = &picked;
        VoxelPickHooks::PickPoint = &pickPoint;
    }
    void TearDown() override {
        comms::cRender::s_Viewer = nullptr;
        InitVP = savedVP;
        VoxelPickHooks::Picked = nullptr;
        VoxelPickHooks::PickPoint = nullptr;
        SculptPenHooks::ShapeWeight = nullptr;
        Widgets::lPressed = false;
        Widgets::MouseX = Widgets::MouseY = 0;
        mccs.ClothMesh = nullptr;
        mccs.Dragging = mccs.Paused = false;
        mccs.DraggedVerts.Free();
        VolumeOps::TearDown();
    }
    static void Cursor(float x, float worldY) {
        Widgets::MouseX = static_cast<int>(x);
        Widgets::MouseY = static_cast<int>(kWindowHeight - worldY);
    }
    comms::cViewer viewer;
    Rct savedVP{};
    bool picked = false;
    cVec3 pickPoint = cVec3::Zero;
};

} // namespace

TEST_F(ClothGrab, ThePickHitsOnlyStrictlyInsideAFanTriangle) {
    // A quad at depth 10 spanning x, y 0..10, fanned into (0, 1, 2) and (0, 2, 3): its diagonal
    // runs from (0, 0) to (10, 10).
    auto quad = MakeMesh({{0, 0, 10}, {10, 0, 10}, {10, 10, 10}, {0, 10, 10}}, {{0, 1, 2, 3}});
    const struct {
        float x, y;
        bool hit;
    } cases[] = {
        {7, 3, true},    // inside the first fan triangle
        {3, 7, true},    // inside the second
        {5, 5, false},   // on the shared diagonal: u + v = 1 in one, u = 0 in the other
        {0, 5, false},   // on the outer edge
        {12, 5, false},  // outside
    };
    for (const auto& c : cases) {
        Cursor(c.x, c.y);
        cVec3 point(-1, -1, -1), normal(-1, -1, -1);
        EXPECT_EQ(VoxelSculptToolState::PickCloth(point, normal, quad.get()), c.hit) << c.x << "," << c.y;
        if (c.hit) {
            EXPECT_NEAR(point.x, c.x, 1e-4f);
            EXPECT_NEAR(point.y, c.y, 1e-4f);
            EXPECT_NEAR(point.z, 10, 1e-4f);
            EXPECT_NEAR(normal.z, 1, 2e-3f);  // (b - a) x (c - a), fast normalised
        } else {
            EXPECT_EQ(point, cVec3(-1, -1, -1));  // a miss writes nothing
            EXPECT_EQ(normal, cVec3(-1, -1, -1));
        }
    }
}

TEST_F(ClothGrab, TheHitWithTheSmallerDotProductWinsAndShortPolygonsAreSkipped) {
    // Two triangles over the cursor at depths 20 and 5 (the far one first), and a two-corner
    // polygon in between that would hide nothing.
    auto mesh = MakeMesh({{0, 0, 20}, {10, 0, 20}, {0, 10, 20}, {0, 0, 5}, {0, 10, 5}, {10, 0, 5}, {0, 0, 1}, {10, 10, 1}},
                         {{0, 1, 2}, {6, 7}, {3, 4, 5}});
    Cursor(2, 2);
    cVec3 point, normal;
    ASSERT_TRUE(VoxelSculptToolState::PickCloth(point, normal, mesh.get()));
    EXPECT_NEAR(point.z, 5, 1e-4f);
    EXPECT_NEAR(normal.z, -1, 2e-3f);  // the near triangle winds the other way
    // A mesh of only short polygons is never hit; neither is a null mesh.
    auto line = MakeMesh({{0, 0, 1}, {10, 10, 1}}, {{0, 1}});
    EXPECT_FALSE(VoxelSculptToolState::PickCloth(point, normal, line.get()));
    EXPECT_FALSE(VoxelSculptToolState::PickCloth(point, normal, nullptr));
}

TEST_F(ClothGrab, ADragHoldsTheVerticesStrictlyInsideThePenWeightedByItsShape) {
    SculptPenHooks::ShapeWeight = [](float x, float y) { return y == 0 ? 1 - x : -1.f; };
    auto mesh = MakeMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 2.5f, 0}, {0, 0, 3}}, {{0, 1, 2}});
    comms::cList<ClothDraggedVert> list;
    list.Add(ClothDraggedVert{99, 7});  // appended to, not replaced
    VoxelSculptToolState::CollectClothVerts(cVec3::Zero, 2, list, mesh.get());
    ASSERT_EQ(list.Count(), 3);  // the vertex at the radius and those beyond are left out
    EXPECT_EQ(list[1].Vertex, 0);
    EXPECT_EQ(list[1].Weight, 65535);  // the centre: the shape at 0
    EXPECT_EQ(list[2].Vertex, 1);
    EXPECT_EQ(list[2].Weight, 32767);  // 0.5 x 65535 truncated
}

TEST_F(ClothGrab, ADragStartsOnlyOnAValidPickOfARunningSimulation) {
    auto mesh = MakeMesh({{0, 0, 0}, {1, 0, 0}, {9, 0, 0}}, {{0, 1, 2}});
    PenFrameState::PenRadius = 2;
    const struct {
        bool running, picked, dragging;
    } rows[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& r : rows) {
        mccs.ClothMesh = r.running ? mesh.get() : nullptr;
        mccs.Dragging = false;
        mccs.DraggedVerts.Free();
        mccs.DraggedVerts.Add(ClothDraggedVert{5, 5});
        picked = r.picked;
        pickPoint = cVec3(0.5f, 0, 0);
        VoxelSculptToolState::OnStartDragCloth();
        EXPECT_EQ(mccs.Dragging, r.dragging);
        if (r.dragging) {
            EXPECT_EQ(mccs.DragPoint, pickPoint);
            ASSERT_EQ(mccs.DraggedVerts.Count(), 2);  // the old list emptied, the two near vertices held
            EXPECT_EQ(mccs.DraggedVerts[0].Vertex, 0);
            EXPECT_EQ(mccs.DraggedVerts[1].Vertex, 1);
        } else {
            EXPECT_EQ(mccs.DraggedVerts.Count(), 1);  // untouched
        }
    }
    PenFrameState::PenRadius = 5;
}

TEST_F(ClothGrab, APausedClothFollowsTheDragOnlyWhereItIsHeld) {
    ShowLayers();
    auto mesh = MakeMesh({{40, 50, 30}, {41, 50, 30}, {60, 50, 30}}, {{0, 1, 2}});
    VoxelSculptToolState::StartClothSimulation(mesh.get(), comms::cMat4::Identity);
    mccs.Paused = true;
    mccs.Dragging = true;
    mccs.DragPoint = cVec3(40, 50, 30);
    mccs.DraggedVerts.Add(ClothDraggedVert{0, 65536});
    mccs.DraggedVerts.Add(ClothDraggedVert{1, 32768});
    Widgets::lPressed = true;
    Cursor(44, 52);
    VoxelSculptToolState::StepClothSimulation();
    EXPECT_EQ(mccs.DragDelta, cVec3(4, 2, 0));
    EXPECT_EQ(mccs.DragPoint, cVec3(44, 52, 30));
    EXPECT_EQ(mesh->Positions[0], cVec3(44, 52, 30));
    EXPECT_EQ(mesh->Positions[1], cVec3(43, 51, 30));
    EXPECT_EQ(mesh->Positions[2], cVec3(60, 50, 30));  // no gravity while paused
    // Letting go ends the drag; the cloth stays where it was left.
    Widgets::lPressed = false;
    VoxelSculptToolState::StepClothSimulation();
    EXPECT_FALSE(mccs.Dragging);
    EXPECT_EQ(mesh->Positions[0], cVec3(44, 52, 30));
}

TEST(ClothWorkSlots, ASlotThatMustQuitRunsItsPendingTaskOnceAndReportsIt) {
    static int runs;
    runs = 0;
    ClothThreadParam slot;
    slot.Quit.store(true);
    slot.Task.store([](ClothThreadParam*) { ++runs; });
    ClothWorkHorce(&slot);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(slot.Task.load(), nullptr);
    EXPECT_TRUE(slot.Done.load());
    ClothWorkHorce(&slot);  // nothing pending: returns at once
    EXPECT_EQ(runs, 1);
}

TEST(ClothWorkSlots, AWorkerThreadRunsEveryTaskHandedToItUntilItQuits) {
    static std::atomic<int> sum;
    sum = 0;
    ClothThreadParam slot;
    slot.FirstVertex = 3;
    std::thread worker(ClothWorkHorce, static_cast<void*>(&slot));
    for (int pass = 0; pass < 100; ++pass) {
        slot.Done.store(false, std::memory_order_release);
        slot.Task.store([](ClothThreadParam* s) { sum += s->FirstVertex; }, std::memory_order_release);
        while (!slot.Done.load(std::memory_order_acquire)) {
        }
    }
    slot.Quit.store(true, std::memory_order_release);
    worker.join();
    EXPECT_EQ(sum.load(), 300);
}
