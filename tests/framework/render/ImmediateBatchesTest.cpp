// The immediate batches: stored vertices (screen y, colour bytes), automatic flush bounds,
// the flush order, the custom shader flag, a device made again and no device at all.
#include "tests/framework/render/FacadeFixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using comms::s_RsLines2D;
using comms::s_RsLines3D;
using comms::s_RsPoly2D;
using comms::s_RsPoly3D;

// The tests read the global batches directly, so the counts they expect are vertices queued and
// not yet flushed.
class ImmediateBatchesTest : public FacadeFixture {};

TEST_F(ImmediateBatchesTest, ScreenYIsTurnedUpAndColoursStoreRedFirst) {
    // Screen y is stored as 600 - y, so a line along y 0 is kept at 600.
    comms::rsLine(0, 0, 10, 0, 0, 0xFF102030u);
    ASSERT_EQ(s_RsLines2D.Count(), 2);
    EXPECT_EQ(s_RsLines2D[0].Pos.y, 600);
    EXPECT_EQ(s_RsLines2D[1].Pos.y, 600);
    EXPECT_EQ(s_RsLines2D[1].Pos.x, 10);
    unsigned char bytes[4];
    // Copying the bytes shows their order in memory: 10 20 30 FF in hex, which is red, green,
    // blue, alpha.
    std::memcpy(bytes, &s_RsLines2D[0].Color, 4);
    EXPECT_EQ(bytes[0], 16);
    EXPECT_EQ(bytes[1], 32);
    EXPECT_EQ(bytes[2], 48);
    EXPECT_EQ(bytes[3], 255);

    // World positions are stored as given; the turn of y applies to screen coordinates.
    comms::rsLine(comms::cVec3(1, 2, 3), comms::cVec3(4, 5, 6), 0xFF000000u);
    EXPECT_EQ(s_RsLines3D[0].Pos.y, 2);
}

TEST_F(ImmediateBatchesTest, TheFiftyFirstRectangleFlushesTheScreenTriangles) {
    // A rectangle adds 6 vertices, so 50 of them reach 300 and stay queued. The next makes 306 and
    // flushes within the same call. The remaining 49 add 294, which is under the bound, hence one
    // draw in all.
    int most = 0;
    for (int k = 1; k <= 100; ++k) {
        comms::rsRect(comms::cRect(0, 0, 4, 4), 0, 0xFFFFFFFFu);
        most = std::max(most, s_RsPoly2D.Count());
        if (k == 50) { EXPECT_EQ(s_RsPoly2D.Count(), 300); }
        if (k == 51) { EXPECT_EQ(s_RsPoly2D.Count(), 0); }
    }
    EXPECT_LE(most, 306);
    EXPECT_EQ(device->CallsNamed("DrawArraysFromMemory").size(), 1u);
}

TEST_F(ImmediateBatchesTest, WorldLinesFlushPastTwentyThousand) {
    // Two vertices a line make exactly 20,000, which is still allowed. The line after that passes
    // the bound and the whole batch goes, its own vertices included.
    for (int k = 0; k < 10000; ++k) comms::rsLine(comms::cVec3::Zero, comms::cVec3::Zero, 0u);
    EXPECT_EQ(s_RsLines3D.Count(), 20000);
    comms::rsLine(comms::cVec3::Zero, comms::cVec3::Zero, 0u);
    EXPECT_EQ(s_RsLines3D.Count(), 0);
}

TEST_F(ImmediateBatchesTest, FlushDrawsOnlyTheSelectedBatchesInOrder) {
    WriteShader("RenderSystem");
    WriteShader("LinesPointsUI");
    WriteShader("Colored");
    comms::rsRect(comms::cRect(0, 0, 4, 4), 0, 0xFFFFFFFFu);
    comms::rsPoly(comms::cVec3::Zero, comms::cVec3::Zero, comms::cVec3::Zero, 0u);
    comms::rsLine(0, 0, 1, 1, 0, 0u);
    comms::rsLine(comms::cVec3::Zero, comms::cVec3::Zero, 0u);
    device->ClearCalls();
    // The third flag picks the screen lines; the other three batches must keep their vertices.
    comms::rsFlush(false, false, true, false);
    EXPECT_EQ(device->CallsNamed("DrawArraysFromMemory").size(), 1u);
    EXPECT_EQ(s_RsLines2D.Count(), 0);
    EXPECT_EQ(s_RsPoly2D.Count(), 6);
    EXPECT_EQ(s_RsPoly3D.Count(), 3);
    EXPECT_EQ(s_RsLines3D.Count(), 2);

    device->ClearCalls();
    comms::rsFlush(true, true, true, true);
    const auto draws = device->CallsNamed("DrawArraysFromMemory");
    // Three draws and not four, because the screen lines were drawn by the flush before and an
    // empty batch makes no call. The vertex counts 6, 3 and 2 tell the batches apart: screen
    // triangles, world triangles, world lines.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0]->Args[1], 6);
    EXPECT_EQ(draws[1]->Args[1], 3);
    EXPECT_EQ(draws[2]->Args[1], 2);
    EXPECT_EQ(draws[2]->Args[0], comms::cTopology::LineList);
}

// A batch's shader is built when the batch first draws under it: a frame of screen lines builds
// none for the triangles, and a custom shader's draws build none at all.
TEST_F(ImmediateBatchesTest, EachBatchBuildsItsShaderWhenItFirstDraws) {
    for (const char* name : {"RenderSystem", "LinesPointsUI", "Colored", "Mine"}) WriteShader(name);
    // Lists each shader the device has built, in order and with its defines. Comparing the whole
    // list also catches a shader that was built without need.
    const auto built = [&] {
        std::vector<std::string> names;
        for (const auto& s : device->Shaders) names.push_back(s.Name + "|" + s.Defines);
        return names;
    };
    // The test builds this shader itself, so it is the one entry expected after the first flush.
    const int mine = comms::cRender::GetShaderID("Mine", comms::cVertex::PositionColored::FormatID, nullptr);
    ASSERT_GE(mine, 0);
    comms::rsSetShader(mine);
    comms::rsLine(comms::cVec3::Zero, comms::cVec3::Zero, 0u);
    comms::rsFlush(true, true, true, true);
    // From here on the batches bind their own shaders again, which the next flush needs in order
    // to build the one for screen lines.
    comms::rsRestoreShader();
    EXPECT_EQ(built(), std::vector<std::string>{"Mine|"});

    comms::rsLine(0, 0, 1, 1, 0, 0u);
    comms::rsFlush(true, true, true, true);
    EXPECT_EQ(built(), (std::vector<std::string>{"Mine|", "LinesPointsUI|"}));
    // Drawn again, the batch asks for nothing more.
    device->ClearCalls();
    comms::rsLine(0, 0, 1, 1, 0, 0u);
    comms::rsFlush(true, true, true, true);
    EXPECT_EQ(device->CountCalls("GetShaderID"), 0);
    ASSERT_EQ(device->CallsNamed("SetShader").size(), 1u);
    EXPECT_EQ(device->ShaderName(device->CallsNamed("SetShader")[0]->Args[0]), "LinesPointsUI");

    // The world triangles draw with their textured shader, its sampler bound to the batch texture.
    comms::rsPoly(comms::cVec3::Zero, comms::cVec3::Zero, comms::cVec3::Zero, 0u);
    device->ClearCalls();
    comms::rsFlush(true, true, true, true);
    // The textured shader is built with a define for world space, so the defines have to be
    // compared along with the name.
    EXPECT_EQ(built().back(), "RenderSystem|#define WORLD_SPACE\n");
    EXPECT_EQ(device->CallsNamed("SetTexture").size(), 1u);
    EXPECT_EQ(device->CallsNamed("DrawArraysFromMemory").size(), 1u);
}

TEST_F(ImmediateBatchesTest, CustomShaderIsKeptUntilRestoredAndMinusOneIsIgnored) {
    WriteShader("Mine");
    const int mine = comms::cRender::GetShaderID("Mine", comms::cVertex::PositionColored::FormatID, nullptr);
    ASSERT_GE(mine, 0);
    // A failed lookup returns -1. Passing that straight on must leave the batches with their own
    // shaders.
    comms::rsSetShader(-1);
    EXPECT_FALSE(comms::s_RsCustomShader);
    comms::rsSetShader(mine);
    EXPECT_TRUE(comms::s_RsCustomShader);
    comms::rsLine(0, 0, 1, 1, 0, 0u);
    // Cleared after the custom shader is set, so that its own binding is not counted against the
    // flush.
    device->ClearCalls();
    comms::rsFlush(true, true, true, true);
    EXPECT_TRUE(device->CallsNamed("SetShader").empty());
    EXPECT_TRUE(device->CallsNamed("SetTexture").empty());
    comms::rsRestoreShader();
    EXPECT_FALSE(comms::s_RsCustomShader);
    // Restoring drops the flag and binds nothing; the next flush chooses the shader it needs.
    EXPECT_TRUE(device->CallsNamed("SetShader").empty());
}

// Loading a texture binds it where the caller's texture waits for the draw: the batches load
// their default texture before a custom shader's texture is bound, never between it and the draw.
TEST_F(ImmediateBatchesTest, TheFirstFlushUnderACustomShaderLoadsNothingAfterTheCallersTexture) {
    WriteShader("Mine");
    WriteShader("RenderSystem");
    // The format has to match the vertices of the batch drawn below, which carry two sets of
    // texture coordinates.
    const int mine = comms::cRender::GetShaderID("Mine", comms::cVertex::PositionColoredTextured2::FormatID, nullptr);
    ASSERT_GE(mine, 0);
    // Cleared before the custom shader is set, so that a default texture loaded at any step from
    // here to the draw shows up in the record.
    device->ClearCalls();
    comms::rsSetShader(mine);
    comms::rsSetTexture(7, 0);
    comms::rsRect(comms::cRect(0, 0, 4, 4), 0, 0xFFFFFFFFu);
    comms::rsFlush(true, false, false, false);
    comms::rsRestoreShader();
    std::vector<std::string> order;
    for (const auto& c : device->Calls)
        if (c.Name == "GetTextureID" || c.Name == "SetTexture" || c.Name == "DrawArraysFromMemory") order.push_back(c.Name);
    ASSERT_FALSE(order.empty());
    // From the first texture bound onwards no texture may be loaded, and the last of the three
    // kinds of call must be the draw.
    const auto bound = std::find(order.begin(), order.end(), "SetTexture");
    ASSERT_NE(bound, order.end());
    EXPECT_EQ(std::find(bound, order.end(), "GetTextureID"), order.end()) << ::testing::PrintToString(order);
    EXPECT_EQ(order.back(), "DrawArraysFromMemory");
}

TEST_F(ImmediateBatchesTest, RectangleCornersAndColours) {
    // The four colours belong to top-left, top-right, bottom-left and bottom-right. The second
    // stored vertex, for example, is the bottom-left corner: x 10, y 600 - 50 = 550, colour 3.
    comms::rsRect(comms::cRect(10, 20, 30, 50), 0.5f, 1u, 2u, 3u, 4u);
    ASSERT_EQ(s_RsPoly2D.Count(), 6);
    // p1 p3 p4 p1 p4 p2: top-left, bottom-left, bottom-right, top-left, bottom-right, top-right.
    const float xs[] = {10, 10, 30, 10, 30, 30}, ys[] = {20, 50, 50, 20, 50, 20};
    const unsigned int colours[] = {1, 3, 4, 1, 4, 2};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(s_RsPoly2D[k].Pos.x, xs[k]) << k;
        EXPECT_EQ(s_RsPoly2D[k].Pos.y, 600 - ys[k]) << k;
        EXPECT_EQ(s_RsPoly2D[k].Pos.z, 0.5f);
        EXPECT_EQ(s_RsPoly2D[k].Color, comms::rsVertexColor(colours[k])) << k;
    }
    // Resetting the count empties the batch without a draw, so the next rectangle starts at index
    // 0 again.
    s_RsPoly2D.m_Count = 0;
    // This form takes a centre and a size. Both 10.3 and 10.7 give edges at 9 and 13, whole pixels
    // exactly 4 apart.
    comms::rsRect(10.3f, 10.7f, 4, 0u);
    EXPECT_EQ(s_RsPoly2D[0].Pos.x, 9);
    EXPECT_EQ(s_RsPoly2D[0].Pos.y, 600 - 9);
    EXPECT_EQ(s_RsPoly2D[2].Pos.x, 13);
    EXPECT_EQ(s_RsPoly2D[2].Pos.y, 600 - 13);
}

TEST_F(ImmediateBatchesTest, GlobalFormsConvertRectanglesAndTextureV) {
    // A Rct holds a width and height, so the far corner is 10 + 5 = 15 and 20 + 6 = 26.
    rsRect(Rct{10, 20, 5, 6}, 0, 0u);
    EXPECT_EQ(s_RsPoly2D[2].Pos.x, 15);
    EXPECT_EQ(s_RsPoly2D[2].Pos.y, 600 - 26);
    ::rsPoly2DUV(comms::cVec3::Zero, comms::cVec3::Zero, comms::cVec3::Zero, 0u, 0u, 0u, 0, 0.25f, 0, 0, 0, 1);
    // The first six vertices belong to the rectangle above. The global form stores 1 - v in both
    // coordinate sets, so 0.25 becomes 0.75, and the last corner's 1 becomes 0.
    EXPECT_EQ(s_RsPoly2D[6].TexCoord0.y, 0.75f);
    EXPECT_EQ(s_RsPoly2D[6].TexCoord1.y, 0.75f);
    EXPECT_EQ(s_RsPoly2D[8].TexCoord0.y, 0);

    // Four lines of two vertices run through the centres of the border pixels: the left edge at 10
    // + 0.5, the right at 10 + 5 - 0.5 and the bottom at 20 + 4 - 0.5. The 7 passed here does not
    // become the depth, which stays 0.
    rsFrame(Rct{10, 20, 5, 4}, 7, 0u);
    ASSERT_EQ(s_RsLines2D.Count(), 8);
    EXPECT_EQ(s_RsLines2D[0].Pos.x, 10.5f);
    EXPECT_EQ(s_RsLines2D[0].Pos.y, 600 - 20.5f);
    EXPECT_EQ(s_RsLines2D[1].Pos.x, 14.5f);
    EXPECT_EQ(s_RsLines2D[3].Pos.y, 600 - 23.5f);
    EXPECT_EQ(s_RsLines2D[0].Pos.z, 0);
}

// What one device chose means nothing on the next: its depth state is looked up on the new
// device, and its custom shader no longer keeps the batches from binding their own.
TEST_F(ImmediateBatchesTest, ADeviceMadeAgainGetsItsOwnDepthStateAndTheBatchShaders) {
    WriteShader("Mine");
    WriteShader("LinesPointsUI");
    // Another state first, so the first device's id for the batches' depth state is not 0.
    comms::cRender::GetDepthStateID(false, false, comms::cDepthFunc::Always);
    // Looks the state up on the first device, so there is an old id that could wrongly be used
    // again on the next one.
    comms::rsEnableZ(true);
    const int mine = comms::cRender::GetShaderID("Mine", comms::cVertex::PositionColored::FormatID, nullptr);
    ASSERT_GE(mine, 0);
    comms::rsSetShader(mine);
    comms::rsEnableZ(false);

    // The custom shader is still set at this point, without a call to rsRestoreShader, so making
    // the device again has to end its use.
    comms::cRender::Free(true);
    device = new comms::cRecordingDevice;
    device->ReadShaderSources = true;
    comms::cRender::SetInstance(device);
    ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
    device->ClearCalls();

    comms::rsEnableZ(true);
    // The record was cleared after Init, so this lookup comes from rsEnableZ itself.
    ASSERT_EQ(device->CallsNamed("GetDepthStateID").size(), 1u) << "looked up on the new device";
    const auto set = device->CallsNamed("SetDepthState");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0]->Args[0], 0) << "the new device's first depth state";

    comms::rsLine(0, 0, 1, 1, 0, 0u);
    comms::rsFlush(true, true, true, true);
    const auto shaders = device->CallsNamed("SetShader");
    ASSERT_EQ(shaders.size(), 1u);
    EXPECT_EQ(device->ShaderName(shaders[0]->Args[0]), "LinesPointsUI");
    ASSERT_EQ(device->CallsNamed("DrawArraysFromMemory").size(), 1u);
    // A line is two vertices, and the byte count confirms they were sent in the coloured format
    // without texture coordinates.
    EXPECT_EQ(device->CallsNamed("DrawArraysFromMemory")[0]->Vertices.size(), 2 * sizeof(comms::cVertex::PositionColored))
        << "drawn under a shader of the lines' own format";
}

// With no device, nothing is asked or drawn, and the batches do not keep growing for one.
TEST_F(ImmediateBatchesTest, WithoutARenderDeviceNoShaderIsGivenAndAFlushEmptiesTheBatchesUndrawn) {
    WriteShader("Colored");
    comms::cRender::Free(true);
    device = nullptr;
    ASSERT_EQ(comms::cRender::GetInstance(), nullptr);
    // The source file exists, yet without a device the answer is the same -1 as for a shader that
    // cannot be found.
    EXPECT_EQ(comms::cRender::GetShaderID("Colored", comms::cVertex::PositionColored::FormatID, nullptr), -1);
    EXPECT_EQ(IRS->GetShaderID("Colored", comms::cVertex::PositionColored::FormatID, nullptr), -1);
    comms::rsRect(comms::cRect(0, 0, 4, 4), 0, 0xFFFFFFFFu);
    comms::rsPoly(comms::cVec3::Zero, comms::cVec3::Zero, comms::cVec3::Zero, 0u);
    comms::rsLine(0, 0, 1, 1, 0, 0u);
    comms::rsLine(comms::cVec3::Zero, comms::cVec3::Zero, 0u);
    // Both settings are called with no device to receive them and must simply return.
    comms::rsEnableZ(true);
    comms::rsEnableZ(false);
    // The flags name the screen triangles and screen lines, so the world batches stay queued for
    // the next step.
    comms::rsFlush(true, false, true, false);
    EXPECT_EQ(s_RsPoly2D.Count(), 0);
    EXPECT_EQ(s_RsLines2D.Count(), 0);
    EXPECT_EQ(s_RsPoly3D.Count(), 3) << "only the batches asked for are emptied";
    // FlushText takes no selection and clears what is left, the world triangles and lines.
    FlushText();
    EXPECT_EQ(s_RsPoly3D.Count(), 0);
    EXPECT_EQ(s_RsLines3D.Count(), 0);
}

} // namespace
