// The outline that stands for the pen when it paints only the picked source polygon: the ring
// of the picked face's source polygon in scene units, read safely from the mesh, drawn as white
// lines in place of the cursor, and nothing without a valid pick.
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenHooks.h"
#include "paint/brush/surface/PenMeshPlace.h"
#include "tests/paint/mesh/MeshFixture.h"

#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using comms::cVec3;

// Does not own the mesh. It lets the captureless hook of the cursor tests reach the fixture's
// mesh, and is valid only between SetUp and TearDown.
PolyMesh* g_Mesh = nullptr;

class SourcePolygon : public ::testing::Test {
protected:
    void SetUp() override {
        mesh = std::make_unique<PolyMesh>();
        meshtest::BuildGrid(*mesh, 2, 1, 0);
        mesh->Scale = 2;
        g_Mesh = mesh.get();
    }
    void TearDown() override { g_Mesh = nullptr; }
    std::unique_ptr<PolyMesh> mesh;
};

} // namespace

TEST_F(SourcePolygon, TheRingIsTheSourcePolygonsCornersInSceneUnits) {
    std::vector<cVec3> ring;
    ASSERT_TRUE(SourcePolygonRing(*mesh, 1, ring));
    // Face 1 is the unit quad with x in 1..2 and y in 0..1; at scale 2 that becomes x in 2..4 and
    // y in 0..2.
    const std::vector<cVec3> expected = {cVec3(2, 0, 0), cVec3(4, 0, 0), cVec3(4, 2, 0), cVec3(2, 2, 0)};
    EXPECT_EQ(ring, expected) << "face 1's quad times the scale, without the closing repeat";
}

TEST_F(SourcePolygon, FacesAndCornersOutsideTheMeshAreRefused) {
    // Starts with a point in it, so the empty check shows that a refusal also clears what the
    // caller passed in.
    std::vector<cVec3> ring = {cVec3(9, 9, 9)};
    for (int face : {-1, 2, 1000}) {
        EXPECT_FALSE(SourcePolygonRing(*mesh, face, ring)) << face;
        EXPECT_TRUE(ring.empty());
    }
    // A corner record past the list and one pointing past the positions are left out.
    mesh->BaseFaceVerts.reset();
    // Of the five records, 99 and 4 are dropped and the last 0 only closes the ring, which leaves
    // corners 0 and 1: two points, still enough for an outline.
    for (unsigned c : {0u, 1u, 99u, 4u, 0u}) mesh->BaseFaceVerts.add(0u, c);
    mesh->UVVerts[4].PosIndex = 1000;
    ASSERT_TRUE(SourcePolygonRing(*mesh, 0, ring));
    EXPECT_EQ(ring.size(), 2u);
    mesh->BaseFaceVerts.reset();
    mesh->BaseFaceVerts.add(0u, 0u);
    EXPECT_FALSE(SourcePolygonRing(*mesh, 0, ring)) << "one corner makes no outline";
}

TEST_F(SourcePolygon, OnlyAValidPickHasAnOutline) {
    std::vector<cVec3> ring;
    mesh->LastPick.Hit = false;
    // The face is valid from the start, so the flag alone decides between refusal and outline.
    mesh->LastPick.Face = 0;
    EXPECT_FALSE(PickedSourcePolygon(*mesh, ring));
    mesh->LastPick.Hit = true;
    EXPECT_TRUE(PickedSourcePolygon(*mesh, ring));
    EXPECT_EQ(ring.size(), 4u);
}

namespace {

// Adds a recording renderer and the pen hook to the mesh fixture. The base SetUp runs first
// because the hook needs g_Mesh, and the base TearDown runs last, once the hook is gone.
class SourcePolygonCursor : public SourcePolygon {
protected:
    void SetUp() override {
        SourcePolygon::SetUp();
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        PenHooks::PickedSourcePolygon = [](std::vector<cVec3>& ring) { return PickedSourcePolygon(*g_Mesh, ring); };
        // Dereferencing stores a copy of the matrix, so the next call cannot change the saved one.
        savedWVP = *IRS->GetWorldViewProjTM();
        IRS->SetWorldViewProjTM(comms::cMat4::Identity);
        GeneralPen::DistortMode = 0;
        GeneralPen::PenPressureType = 9;
        mesh->LastPick.Face = 1;
        mesh->LastPick.Hit = true;
    }
    void TearDown() override {
        GeneralPen::PenPressureType = 0;
        PenHooks::PickedSourcePolygon = nullptr;
        IRS->SetWorldViewProjTM(savedWVP);
        comms::cRender::Free(true);
        SourcePolygon::TearDown();
    }
    // The vertices of the lines the cursor drew.
    std::vector<comms::cVertex::PositionColored> Lines() {
        // Drops the calls recorded so far, so that a second use in the same test sees only its own
        // drawing.
        device->Calls.clear();
        // The pen sits at the centre of face 1's scaled quad, (3, 1, 0).
        GeneralPen::RenderOnPen(cVec3(3, 1, 0), 1, true, true, true, false, false);
        std::vector<comms::cVertex::PositionColored> out;
        for (const auto& c : device->Calls) {
            // The first argument is the topology and the second the vertex count; draws of nothing
            // are passed over, so n is at least 1 below.
            if (c.Name != "DrawArraysFromMemory" || c.Args.size() < 2 || c.Args[1] <= 0) continue;
            const size_t n = size_t(c.Args[1]);
            EXPECT_EQ(int(c.Args[0]), int(comms::cTopology::LineList)) << "only lines";
            EXPECT_EQ(c.Vertices.size(), n * sizeof(comms::cVertex::PositionColored));
            // EXPECT does not stop the function, and ASSERT cannot be used where a value is
            // returned, so a size mismatch is skipped here before memcpy could read past the
            // recorded bytes.
            if (c.Vertices.size() != n * sizeof(comms::cVertex::PositionColored)) continue;
            out.resize(out.size() + n);
            std::memcpy(&out[out.size() - n], c.Vertices.data(), c.Vertices.size());
        }
        return out;
    }
    comms::cRecordingDevice* device = nullptr;
    comms::cMat4 savedWVP;
};

} // namespace

TEST_F(SourcePolygonCursor, TheOutlineReplacesTheCursor) {
    const std::vector<comms::cVertex::PositionColored> lines = Lines();
    // Four edges of two vertices each. This is an ASSERT because the loop below indexes up to
    // lines[7].
    ASSERT_EQ(lines.size(), 8u) << "four closed edges";
    const cVec3 corners[4] = {cVec3(2, 0, 0), cVec3(4, 0, 0), cVec3(4, 2, 0), cVec3(2, 2, 0)};
    // Edge e uses vertices 2e and 2e + 1. For e = 3 these are 6 and 7, running from corner 3 to
    // corner (3 + 1) % 4 = 0, which closes the outline.
    for (int e = 0; e < 4; ++e) {
        EXPECT_EQ(lines[size_t(2 * e)].Pos, corners[e]);
        EXPECT_EQ(lines[size_t(2 * e + 1)].Pos, corners[(e + 1) % 4]);
    }
    for (const auto& v : lines) EXPECT_EQ(v.Color, 0xFFFFFFFFu);
    // The hook stays installed but now returns false, and that must not bring the ordinary cursor
    // back.
    mesh->LastPick.Hit = false;
    EXPECT_TRUE(Lines().empty()) << "without a pick nothing, not even the usual cursor";
}
