// Mesh buffers: drawing from memory or from renderer buffers, which index width wins, the line
// topology, and who frees shared buffers.
#include "framework/render/BaseMesh.h"
#include "tests/framework/render/FacadeFixture.h"

namespace {

// These tests draw small meshes into a recording device and check which calls it logged. Fill
// builds one triangle with indices in either width or both, sets the counts and attaches a shader,
// so a test only has to choose the mesh class and the widths. Tests that count calls clear the log
// just before the step they measure, which keeps the setup out of the counts.
class BaseMeshTest : public FacadeFixture {
protected:
    int Shader() {
        WriteShader("mesh");
        return comms::cRender::GetShaderID("mesh", comms::cVertex::PositionColored::FormatID, nullptr);
    }
    // Three vertices and one triangle in both index widths as asked.
    template <class Mesh>
    void Fill(Mesh& m, bool ind16, bool ind32) {
        m.create(3, 3, comms::cVertex::PositionColored::FormatID);
        auto* v = reinterpret_cast<comms::cVertex::PositionColored*>(m.getVertexData());
        for (int k = 0; k < 3; ++k) v[k] = {comms::cVec3(float(k), 1, 0), 0xFFFFFFFFu};
        for (int k = 0; k < 3; ++k) {
            // Both widths get the same values 0, 1, 2, so only the byte count or the bound buffer
            // can tell which one was drawn.
            if (ind16) m.getIndices()[k] = static_cast<unsigned short>(k);
            if (ind32) m.getIndices4()[k] = static_cast<unsigned int>(k);
        }
        m.setNVert(3);
        m.setNInd(3);
        m.setShader(Shader());
    }
    size_t Count(const char* name) const { return device->CallsNamed(name).size(); }
};

TEST_F(BaseMeshTest, EmptyMeshDrawsNothing) {
    BaseMesh m;
    m.create(0, 0, comms::cVertex::PositionColored::FormatID);
    EXPECT_EQ(m.VertexData, nullptr);
    m.setShader(Shader());
    device->ClearCalls();
    m.render();
    EXPECT_EQ(Count("DrawIndexedFromMemory") + Count("DrawArraysFromMemory"), 0u);
}

TEST_F(BaseMeshTest, FreshVertexBytesAreMarked) {
    BaseMesh m;
    m.create(2, 0, comms::cVertex::PositionColored::FormatID);
    EXPECT_EQ(m.VertexSize, 16);
    // Two vertices of 16 bytes give the 32 bytes checked here.
    for (int k = 0; k < 32; ++k) EXPECT_EQ(m.VertexData[k], 0xCD);
}

TEST_F(BaseMeshTest, BaseMeshDrawsFromMemoryPreferringWideIndices) {
    BaseMesh m;
    Fill(m, true, true);
    device->ClearCalls();
    m.render();
    const auto* draw = device->LastCall("DrawIndexedFromMemory");
    ASSERT_NE(draw, nullptr);
    // Three indices take 12 bytes at 4 bytes each; the 16-bit ones would take 6.
    EXPECT_EQ(draw->Indices.size(), 12u) << "three 4-byte indices";
}

TEST_F(BaseMeshTest, StaticMeshUploadsOnceAndUsesTheNarrowBuffer) {
    StaticMesh m;
    Fill(m, true, true);
    device->ClearCalls();
    m.render();
    EXPECT_EQ(Count("AddVertexBuffer"), 1u);
    EXPECT_EQ(Count("AddIndexBuffer"), 2u);
    const auto binds = device->CallsNamed("SetIndexBuffer");
    ASSERT_EQ(binds.size(), 2u);
    // Both index buffers get bound, and the 16-bit one comes last, so it is the one left in force.
    EXPECT_EQ(binds.back()->Args[0], m.IB16);
    EXPECT_EQ(m.VertexData, nullptr);
    EXPECT_EQ(m.Indices, nullptr);
    m.render();
    EXPECT_EQ(Count("AddVertexBuffer"), 1u) << "a second draw uploads nothing";
    // The log is not cleared between the two renders, so this counts one draw from each.
    EXPECT_EQ(Count("DrawIndexed"), 2u);
}

TEST_F(BaseMeshTest, LineListDrawsUnindexed) {
    StaticMesh m;
    Fill(m, true, false);
    m.setTopology(comms::cTopology::LineList);
    device->ClearCalls();
    m.render();
    EXPECT_EQ(Count("DrawIndexed"), 0u);
    EXPECT_EQ(Count("DrawArrays"), 1u);
}

TEST_F(BaseMeshTest, SharedVertexBufferOutlivesTheBorrower) {
    StaticMesh owner;
    Fill(owner, true, false);
    owner.unlock();
    const int shared = owner.GetVB();
    ASSERT_NE(shared, -1);
    {
        StaticMesh borrower;
        borrower.SetSharedVB(shared);
        // Clearing inside the scope leaves the borrower's destruction as the only step that could
        // log a free; the owner is still alive at the check.
        device->ClearCalls();
    }
    EXPECT_EQ(Count("FreeVertexBuffer"), 0u);
}

TEST_F(BaseMeshTest, SelfCheckReportsBadIndices) {
    BaseMesh m;
    Fill(m, true, false);
    m.getIndices()[2] = 7;
    m.SelfCheck();
    EXPECT_TRUE(Logged("Bad index 16: pos=2 of 3 Vert=7 of 3"));
    // Vertex 0 is a valid point at (0, 1, 0), so the report must not list it.
    EXPECT_TRUE(Logged("Bad vertex: ID=0 (0.000000,1.000000,0.000000)") == false);
    EXPECT_TRUE(Logged("errors found. NV=3,NI=3"));
}

} // namespace
