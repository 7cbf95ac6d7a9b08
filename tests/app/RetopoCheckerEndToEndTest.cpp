// The retopology and UV tools in the program's own window on a display of the test's own: chosen
// from the registry over the scene's paint mesh, they take that mesh (the retopology tool when
// asked to use it), draw it in the program's frames with the checker pictures the program ships,
// and the log holds no complaint about them.
#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/UV_map_Tool.h"
#include "tests/app/FailedFileLines.h"
#include "tests/app/TexelPlane.h"
#include "ui/tools/BasicTool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/ProgramWindowFixture.h"

namespace {

class RetopoCheckerWindow : public ProgramWindowFixture {
protected:
    RetopoCheckerWindow() : ProgramWindowFixture("morv_retopochecker") {}
    void TearDown() override {
        if (window) {
            BasicTool::DeactivateAll();
            m_RetopoTool.Mesh.Clear();
            m_uv_map_Tool.Mesh.Clear();
        }
        ProgramWindowFixture::TearDown();
    }
};

TEST_F(RetopoCheckerWindow, BothToolsDrawTheSceneMeshWithTheShippedCheckers) {
    TexelPlane(8)->RefreshAll();
    struct Case {
        const char* tool;
        UV_map_Tool* instance;
    } cases[] = {{"RetopoTool", &m_RetopoTool}, {"uv_mapper_tool", &m_uv_map_Tool}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        BasicTool::ActivateTool(c.tool);
        ASSERT_EQ(BasicTool::ActiveTool(), c.instance);
        if (c.instance == &m_RetopoTool) {
            EXPECT_EQ(c.instance->Mesh.Faces.NValues, 0) << "the retopology tool starts from nothing";
            m_RetopoTool.UseCurrMesh();
        }
        ASSERT_EQ(c.instance->Mesh.Faces.NValues, 4) << "the tool takes the scene's 2 x 2 plane";
        ProgramFrames(3);
        EXPECT_GT(c.instance->Mesh.DisplayMeshes.NValues, 0) << "the frames drew the tool's mesh";
        EXPECT_FALSE(c.instance->Mesh.Modified);
    }
    // The whole run's log: the pictures load once, whichever tool drew first.
    const std::string log = comms::cLog::GetLog()->ToCharPtr();
    for (const char* file : {"textures/checker0.tga", "textures/checker1.tga", "textures/checker2.tga"}) {
        EXPECT_NE(log.find(std::string("Loaded image file \"") + file + "\""), std::string::npos) << file;
        EXPECT_EQ(apptest::FailedLines(log).find(file + std::strlen("textures/")), std::string::npos) << log;
        const int texture = IRS->GetTextureID(file, false);
        ASSERT_GE(texture, 0) << file;
        EXPECT_EQ(IRS->GetTextureWidth(texture), 64) << file;
        EXPECT_EQ(IRS->GetTextureHeight(texture), 64) << file;
    }
}

} // namespace
