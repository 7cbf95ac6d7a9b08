// The UV set import through the installed hooks: the layout of the file reaches the scene mesh
// by way of the retopology mesh made from the imported model.
#include "tests/MC/volume/ModalAnswers.h"

#include "ABF/unwrap/UnwrapInstall.h"
#include "framework/meshes/MeshCodecsInstall.h"
#include "paint/mesh/MeshRings.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/RetopoMeshInstall.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "tests/support/TempFolder.h"
#include "tools/io/ModelImports.h"
#include "tools/io/UVSetImportHooks.h"
#include "ui/tools/StdButtons.h"
#include "ui/tools/UndoMaster.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <utility>

namespace {

using A = ModalAnswers;

TEST(UVSetImportApply, ATwoIslandModelGivesTheSceneMeshTheFilesUVs) {
    if (!A::Start()) GTEST_SKIP() << "no display";
    InitStdButtons();
    comms::InstallMeshCodecs();
    InstallRetopoMeshHooks();
    InstallUnwrapHooks();
    PMS.Clear(false);
    meshtest::BuildGrid(PMS, 2, 1, 2);
    TempFolder folder{"morv_uvapply"};
    const std::string path = folder / "islands.obj";
    {
        std::ofstream out(path);
        for (int k = 0; k < 6; ++k) out << "v " << k % 3 << " " << k / 3 << " 0\n";
        // Two islands side by side with a gap between them: the shared edge is a seam.
        out << "vt 0 0\nvt 0.4 0\nvt 0.4 1\nvt 0 1\nvt 0.6 0\nvt 1 0\nvt 1 1\nvt 0.6 1\n"
            << "f 1/1 2/2 5/3 4/4\nf 2/5 3/6 6/7 5/8\n";
    }
    // The smoothing question (none), then the confirmation that the undo history goes.
    A::Script({{A::kEnter}, {A::kEnter}});
    ASSERT_TRUE(ImportUVSet(PMS, path.c_str()));
    ASSERT_EQ(A::Texts().size(), 2u);
    EXPECT_NE(A::Texts()[1].find(TextManager::GetText("UV_NO_UNDO")), std::string::npos);
    // (face, position) -> the file's UV.
    const std::map<std::pair<int, int>, std::pair<float, float>> want = {
        {{0, 0}, {0, 0}},   {{0, 1}, {0.4f, 0}}, {{0, 4}, {0.4f, 1}}, {{0, 3}, {0, 1}},
        {{1, 1}, {0.6f, 0}}, {{1, 2}, {1, 0}},   {{1, 5}, {1, 1}},    {{1, 4}, {0.6f, 1}},
    };
    for (int f = 0; f < 2; ++f) {
        const std::vector<unsigned> ring = RingOf(PMS, unsigned(f));
        ASSERT_EQ(ring.size(), 5u);
        for (size_t k = 0; k + 1 < ring.size(); ++k) {
            const VertexUV& c = PMS.UVVerts[int(ring[k])];
            const auto it = want.find({f, c.PosIndex});
            ASSERT_NE(it, want.end()) << f << " " << c.PosIndex;
            EXPECT_NEAR(c.u, it->second.first, 1e-6f) << f << " " << c.PosIndex;
            EXPECT_NEAR(c.v, it->second.second, 1e-6f) << f << " " << c.PosIndex;
        }
    }
    // The seam: eight corners for six positions.
    EXPECT_EQ(PMS.UVVerts.NValues, 8);
    A::Stop();
    PMS.Clear(false);
    UndoMaster::RemoveAllFromDisk();
    UVSetImportHooks::ApplyUVSet = nullptr;
}

} // namespace
