// The UV room in the program's own window on a display of its own: a cube OBJ without texture
// coordinates imported for per-pixel painting, the room's "AutoEdges" taken back by Ctrl+Z to the
// frame before, then "AutoEdges", "Unwrap" and "ApplyUV" (its question confirmed) from the room's
// command list, and the model exported as OBJ and read back by the program's own reader and by an
// independent one (Blender in background mode): six islands inside the unit square, all of one
// area, the six equal sides stacked on one square as copies of the first.
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "paint/mesh/PaintMeshDialogs.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/UV_map_Tool.h"
#include "tests/ABF/unwrap/BlenderUVs.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "tools/io/ModelImports.h"
#include "tools/io/UnifiedExport.h"
#include "ui/tools/UndoMaster.h"

#include <gtest/gtest.h>
// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/ProgramWindowFixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

using A = ModalAnswers;

// The item number of a command in the UV tool's current list (headings not counted), -1 none.
int Item(const char* text) {
    Enumerator* list = m_uv_map_Tool.GetExtraCommandsEnum();
    int n = 0;
    for (int k = 0; list != nullptr && k < list->GetAmount(); ++k) {
        const std::string entry = list->GetStr(k);
        if (!entry.empty() && entry[0] == '*') continue;
        if (entry == text) return n;
        ++n;
    }
    return -1;
}

struct Island {
    double area = 0;
    float u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
};

class UVRoomEndToEnd : public ProgramWindowFixture {
protected:
    UVRoomEndToEnd() : ProgramWindowFixture("morv_uvroom") {}
    void TearDown() override {
        A::Stop();
        ProgramWindowFixture::TearDown();
    }
    void Run(const char* command) {
        const int item = Item(command);
        ASSERT_GE(item, 0) << command;
        m_uv_map_Tool.ActivateExtraCommand(item);
        ProgramFrames(2);
    }
    static void ControlZ() {
        Display* dpy = inprocess::Dpy();
        const KeyCode control = XKeysymToKeycode(dpy, XK_Control_L);
        XTestFakeKeyEvent(dpy, control, True, CurrentTime);
        XSync(dpy, False);
        ProgramFrames(2);
        inprocess::TapKey(XK_z);
        ProgramFrames(2);
        XTestFakeKeyEvent(dpy, control, False, CurrentTime);
        XSync(dpy, False);
    }
};

TEST_F(UVRoomEndToEnd, TheRoomsCommandsUnwrapACubeIntoSixEqualIslandsThatTheExportKeeps) {
    // The cube comes through the per-pixel import, its settings box confirmed with the model's
    // (missing) texture coordinates kept, as a user who wants to unwrap it in the UV room does.
    const std::string model = scratch / "cube.obj";
    std::ofstream(model) << "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
                            "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";
    const auto keepCoordinates = [](BaseClass* settings) {
        if (settings == &DPS) DPS.UVMapping = 0;
    };
    ASSERT_TRUE(A::Start());
    A::Script({{A::kEnter, keepCoordinates}, {A::kEnter, keepCoordinates}});
    ASSERT_TRUE(ImportDPMesh(PMS, nullptr, model.c_str()));
    A::Stop();
    ProgramFrames(2);
    ASSERT_EQ(PMS.Faces.NValues, 6);
    for (int c = 0; c < PMS.UVVerts.NValues; ++c) {
        ASSERT_EQ(PMS.UVVerts[c].u, 0.0f) << "the file has no texture coordinates";
        ASSERT_EQ(PMS.UVVerts[c].v, 0.0f);
    }
    BasicTool::ActivateTool("uv_mapper_tool");
    ProgramFrames(4);
    ASSERT_TRUE(m_uv_map_Tool.IsActive());
    ClusteredMesh& mesh = m_uv_map_Tool.Mesh;
    ASSERT_EQ(mesh.Faces.NValues, 6);
    m_uv_map_Tool.uvVerts = m_uv_map_Tool.uvEdges = m_uv_map_Tool.uvFaces = false;
    m_uv_map_Tool.uvBody = true;

    const int seamsBefore = mesh.SeamEdges.size(EdgeKey(0, 1)) + mesh.SeamEdges.size(EdgeKey(2, 6));
    const int level = UndoMaster::UndoLevel;
    ProgramFrames(4);
    const std::vector<unsigned long> frameBefore = inprocess::Pixels();
    Run("AutoEdges");
    EXPECT_EQ(UndoMaster::UndoLevel, level + 1);
    EXPECT_NE(mesh.SeamEdges.size(EdgeKey(0, 1)) + mesh.SeamEdges.size(EdgeKey(2, 6)), seamsBefore);
    ProgramFrames(4);
    EXPECT_NE(inprocess::Pixels(), frameBefore) << "the seams show";
    // Sent once: a second Ctrl+Z would take back an older step.
    ControlZ();
    inprocess::FramesUntil([level] { return UndoMaster::UndoLevel <= level; }, testsupport::kEffectWaitMs,
                           "Ctrl+Z taking the seams' step back");
    ProgramFrames(4);
    EXPECT_EQ(UndoMaster::UndoLevel, level) << "Ctrl+Z took the step back";
    EXPECT_EQ(mesh.SeamEdges.size(EdgeKey(0, 1)) + mesh.SeamEdges.size(EdgeKey(2, 6)), seamsBefore)
        << "the undo takes the seams back";
    EXPECT_TRUE(inprocess::Pixels() == frameBefore) << "the frame is the one before";

    Run("AutoEdges");
    Run("Unwrap");
    ASSERT_TRUE(A::Start());
    A::Script({{A::kEnter}});
    Run("ApplyUV");
    ASSERT_EQ(A::Texts().size(), 1u) << "the question about the undo history";
    EXPECT_EQ(UndoMaster::UndoLevel, 0);

    const std::string path = scratch / "cube_uv.obj";
    A::Script({{A::kEnter}});  // the export settings as they are
    ASSERT_EQ(PerformUnifiedExport(&PMS, path.c_str(), 0), 0);
    std::unique_ptr<comms::cMeshConatainer> read(comms::cMeshIO::LoadMesh(path.c_str()));
    ASSERT_NE(read, nullptr);
    ASSERT_GT(read->TexCoords.Count(), 0) << [&] { std::ifstream in(path); return std::string(std::istreambuf_iterator<char>(in), {}); }();

    // Polygons joined by an edge whose texture coordinates agree at both ends form an island.
    struct Poly {
        std::vector<int> pos, tex;
    };
    std::vector<Poly> polys;
    for (int r = 0; r < read->Raw.Count();) {
        const int n = read->Raw[r][0];
        Poly p;
        for (int k = 1; k <= n; ++k) {
            p.pos.push_back(read->Raw[r + k][0]);
            p.tex.push_back(read->Raw[r + k][1]);
        }
        polys.push_back(p);
        r += n + 1;
    }
    ASSERT_EQ(polys.size(), 6u);
    std::vector<int> parent(polys.size());
    std::iota(parent.begin(), parent.end(), 0);
    const std::function<int(int)> find = [&](int i) { return parent[size_t(i)] == i ? i : find(parent[size_t(i)]); };
    std::map<std::pair<int, int>, std::vector<std::pair<size_t, std::pair<int, int>>>> edges;
    for (size_t i = 0; i < polys.size(); ++i) {
        const Poly& p = polys[i];
        for (size_t k = 0; k < p.pos.size(); ++k) {
            const size_t l = (k + 1) % p.pos.size();
            const bool forward = p.pos[k] < p.pos[l];
            const std::pair<int, int> key(std::min(p.pos[k], p.pos[l]), std::max(p.pos[k], p.pos[l]));
            const std::pair<int, int> tex = forward ? std::make_pair(p.tex[k], p.tex[l]) : std::make_pair(p.tex[l], p.tex[k]);
            for (const auto& [other, otherTex] : edges[key])
                if (otherTex == tex) parent[size_t(find(int(other)))] = find(int(i));
            edges[key].emplace_back(i, tex);
        }
    }
    std::map<int, Island> islands;
    for (size_t i = 0; i < polys.size(); ++i) {
        Island& is = islands[find(int(i))];
        const Poly& p = polys[i];
        double twice = 0;
        for (size_t k = 0; k < p.tex.size(); ++k) {
            const comms::cVec2 a = read->TexCoords[p.tex[k]], b = read->TexCoords[p.tex[(k + 1) % p.tex.size()]];
            twice += double(a.x) * b.y - double(b.x) * a.y;
            EXPECT_GE(a.x, -1e-4f);
            EXPECT_LE(a.x, 1 + 1e-4f);
            EXPECT_GE(a.y, -1e-4f);
            EXPECT_LE(a.y, 1 + 1e-4f);
            is.u0 = std::min(is.u0, a.x);
            is.v0 = std::min(is.v0, a.y);
            is.u1 = std::max(is.u1, a.x);
            is.v1 = std::max(is.v1, a.y);
        }
        is.area += std::fabs(twice) / 2;
    }
    ASSERT_EQ(islands.size(), 6u);
    std::vector<Island> list;
    for (const auto& [id, is] : islands) list.push_back(is);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_GT(list[i].area, 0);
        EXPECT_NEAR(list[i].area, list[0].area, 0.01 * list[0].area) << "island " << i;
        // The sides unwrap to one square: the packing keeps the copies on their master's place.
        EXPECT_NEAR(list[i].u0, list[0].u0, 1e-4f) << "island " << i;
        EXPECT_NEAR(list[i].v0, list[0].v0, 1e-4f) << "island " << i;
        EXPECT_NEAR(list[i].u1, list[0].u1, 1e-4f) << "island " << i;
        EXPECT_NEAR(list[i].v1, list[0].v1, 1e-4f) << "island " << i;
    }

    // The same file as an independent reader sees it.
    if (!meshtest::HasTool("blender")) GTEST_SKIP() << "blender is not installed (scripts/setup installs it)";
    meshtest::TempDir blender;
    const blenderuv::Layout outside = blenderuv::Read(blender, path);
    ASSERT_EQ(outside.status, 0) << outside.text;
    ASSERT_EQ(outside.faces.size(), 6u) << outside.text;
    EXPECT_EQ(outside.islands, 6);
    blenderuv::ExpectStackedInUnitSquareAtOneDensity(outside.faces);
}

} // namespace
