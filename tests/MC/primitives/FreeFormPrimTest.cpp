// Free-form primitives in the primitive list from preset folders written by the test: their
// names, indices and categories, the variant selector, the class mask, the creation into a
// volume and the reload of stored cage points.
#include "MC/primitives/FreeFormPrim.h"
#include "tests/support/LinearTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "ClassEngine/reflection/Enumerators.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "MC/primitives/PrimitiveHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/VolumeObject.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/cIO.h"
#include "tests/MC/primitives/OrthoViewFixture.h"
#include "tests/MC/primitives/PrimUndoSteps.h"
#include "tests/support/TempFolder.h"

using comms::cVec3;
using S = VoxelSculptToolState;

namespace {

// A cube of side 1 centred on the origin, as OBJ text with corner indices counted from 1. Its six
// quads are wound so that their normals point outward. Its 8 corners are the 8 cage handles that
// the tests below expect from a preset loaded whole.
const char* kCube =
    "v -0.5 -0.5 -0.5\nv 0.5 -0.5 -0.5\nv 0.5 0.5 -0.5\nv -0.5 0.5 -0.5\n"
    "v -0.5 -0.5 0.5\nv 0.5 -0.5 0.5\nv 0.5 0.5 0.5\nv -0.5 0.5 0.5\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 4 8 7 3\nf 1 5 8 4\nf 2 3 7 6\n";

// Written by the merge hook that SetUp installs: how many merges were asked for and how many
// vertices the last mesh had. They outlive a test, so SetUp sets both back to zero.
int g_Merges = 0, g_MergedVertices = 0;

class FreeFormList : public OrthoViewTest {
protected:
    // The old default source folder is saved before it is pointed at the temporary one, because
    // TearDown has to put it back. The hooks stand in for the merge and the area calculation, so a
    // test sees what would be merged without a volume being filled.
    void SetUp() override {
        OrthoViewTest::SetUp();
        comms::cMeshIO::Init();
        const char* folder = comms::cIO::GetDefaultSourceFolder().ToCharPtr();
        // A std::string must not be built from a null pointer, so a missing folder is kept as an
        // empty string.
        m_Folder = folder != nullptr ? folder : "";
        comms::cIO::SetDefaultSourceFolder(m_Dir.Path().c_str());
        g_Merges = g_MergedVertices = 0;
        PrimitiveHooks::MergeModelSymm = [](VolumeObject&, comms::cMeshConatainer* mesh, const comms::cMat4&, int, bool,
                                            bool, int, int) {
            ++g_Merges;
            g_MergedVertices = mesh != nullptr ? mesh->Positions.Count() : 0;
        };
        // Reports the same 2500 for each axis whatever the mesh is, which makes the vertex count
        // expected by the creation test a fixed number.
        PrimitiveHooks::CalcMeshProjSquare = [](const comms::cMeshConatainer&) { return cVec3(2500, 2500, 2500); };
    }
    void TearDown() override {
        // The list holds raw pointers, so the entries are deleted before it is cleared. A slot set
        // to null, as the undo test leaves one, is harmless here because deleting null does
        // nothing.
        for (int i = 0; i < S::PrimList.NValues; i++) delete S::PrimList[i];
        S::PrimList.Clear();
        PrimitiveHooks::MergeModelSymm = nullptr;
        PrimitiveHooks::CalcMeshProjSquare = nullptr;
        comms::cIO::SetDefaultSourceFolder(m_Folder.c_str());
        OrthoViewTest::TearDown();
    }
    // A preset folder with a surface (the given text, the cube by default) and other files.
    std::string Surface(const std::string& folder, const std::string& surface = kCube) {
        // The path comes back without a trailing slash, so callers add "/Cage.txt" or
        // "/Params.txt" to put further files beside the surface.
        const std::string path = m_Dir / ("ToolsPresets/FreeFormPrimitives/" + folder);
        std::filesystem::create_directories(path);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before a test builds the list.
        std::ofstream(path + "/Surface.obj") << surface;
        return path;
    }
    // Gives null when the entry at k is of another type or the slot is empty. The index itself is
    // not checked, so tests assert the size of the list first or rely on the nine fixed shapes
    // before it.
    FreeFormPrim* Entry(int k) { return dynamic_cast<FreeFormPrim*>(S::PrimList[k]); }
    TempFolder m_Dir{"morv_ffprims"};
    std::string m_Folder;
};

// The list with the undo steps of the primitive shape, kept in the test's folder.
class FreeFormUndo : public FreeFormList {
protected:
    void SetUp() override {
        FreeFormList::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so this check keeps
        // the undo steps from starting on a half-built fixture.
        if (!HasFatalFailure()) primundo::Start(m_Dir.Path());
    }
    void TearDown() override {
        // Undo stops first, while the list and the hooks of the base fixture are still in place.
        primundo::Stop();
        FreeFormList::TearDown();
    }
};

// Copies the text into a std::string, which outlives the local cStr and makes EXPECT_EQ compare
// characters instead of pointers.
std::string Name(BasePrim* p, bool second) {
    comms::cStr text;
    if (second)
        p->GetName2(text);
    else
        p->GetName(text);
    return text.ToCharPtr();
}

} // namespace

TEST_F(FreeFormList, WithoutPresetsTheListHoldsTheNineFixedShapes) {
    CreatePrimList(S::PrimList);
    EXPECT_EQ(S::PrimList.NValues, 9);
}

TEST_F(FreeFormList, PresetFoldersAndTheirVariantsFollowTheFixedShapes) {
    Surface("Volume/Animals/Dog");
    Surface("Volume/Animals/Cat");
    Surface("Surface/Plate");
    CreatePrimList(S::PrimList);
    ASSERT_EQ(S::PrimList.NValues, 12);
    // Dog is written before Cat, yet Cat is expected first, so the order goes by name and not by
    // creation. Both variants share base 9, the list position of the first of them, and general
    // index 9, which counts a group once. Plate therefore sits at position 11 but has general
    // index 10.
    struct Row {
        int at;
        const char *name, *sub;
        int subIndex, base, general;
        bool surface;
    } rows[] = {{9, "ffAnimals", "Cat", 0, 9, 9, false}, {10, "ffAnimals", "Dog", 1, 9, 9, false},
                {11, "ffPlate", "", 0, 11, 10, true}};
    for (const Row& r : rows) {
        FreeFormPrim* p = Entry(r.at);
        // An ASSERT and not an EXPECT, since the lines below dereference the pointer.
        ASSERT_NE(p, nullptr) << r.at;
        EXPECT_EQ(Name(p, false), r.name) << r.at;
        EXPECT_EQ(Name(p, true), r.sub) << r.at;
        EXPECT_EQ(p->SubIndex, r.subIndex) << r.at;
        EXPECT_EQ(p->BaseIndex, r.base) << r.at;
        EXPECT_EQ(p->GeneralIndex, r.general) << r.at;
        EXPECT_EQ(p->CurIndex, r.at) << r.at;
        EXPECT_EQ(p->CP.IsSurf, r.surface) << r.at;
        EXPECT_STREQ(p->GetCategory(), r.surface ? "Surfaces" : "FreeForm");
        EXPECT_EQ(p->CP.CageHandles.size(), 8u) << "the preset is loaded";
    }
    // The selector lists the variants of the group; a group of one shows an empty selector.
    Entry(9)->InitEnum();
    // The enumerator is fetched once and read again after the other entry's InitEnum, so that call
    // has to replace the two variants in this same object.
    Enumerator* e = ENUM.Get("SUBPRIM");
    ASSERT_EQ(e->GetAmount(), 2);
    EXPECT_STREQ(e->GetStr(1), "Dog");
    Entry(11)->InitEnum();
    EXPECT_EQ(e->GetAmount(), 0);
    // Choosing the second variant makes the tool choose its entry.
    S::PrimIndex = 9;
    // Variant 1 of the group whose base is 9 leads to list position 9 + 1 = 10. Setting the field
    // changes nothing yet; the switch is expected from Render.
    Entry(9)->SubPrim = 1;
    Entry(9)->Render();
    EXPECT_EQ(S::PrimIndex, 10);
    // PrimIndex is static and would carry the choice over into the next test.
    S::PrimIndex = 0;
}

// A Volume preset folder named Surface, in any letter case, holds surfaces: its variants' paths
// pass through a folder of that name; a preset of that name without variants, or one whose name
// only begins with it, is a volume.
TEST_F(FreeFormList, VariantsOfAFolderNamedSurfaceInAnyCaseAreSurfaces) {
    Surface("Volume/surface/Big");
    Surface("Volume/SURFACE/Small");
    Surface("Volume/Surfaces/Wide");
    Surface("Volume/Surface");
    CreatePrimList(S::PrimList);
    ASSERT_EQ(S::PrimList.NValues, 13);
    // Keyed by name and variant, so the comparison does not depend on the order of the list. A
    // preset without variants has an empty second part, which gives a key such as "ffSurface/".
    std::map<std::string, std::string> categories;
    for (int k = 9; k < S::PrimList.NValues; k++) {
        ASSERT_NE(Entry(k), nullptr) << k;
        categories[Name(Entry(k), false) + "/" + Name(Entry(k), true)] = Entry(k)->GetCategory();
    }
    const std::map<std::string, std::string> expected = {{"ffsurface/Big", "Surfaces"},
                                                         {"ffSURFACE/Small", "Surfaces"},
                                                         {"ffSurfaces/Wide", "FreeForm"},
                                                         {"ffSurface/", "FreeForm"}};
    EXPECT_EQ(categories, expected);
}

TEST_F(FreeFormList, TheClassMaskShowsTheControlsThePresetHas) {
    Surface("Surface/Plate");
    CreatePrimList(S::PrimList);
    FreeFormPrim* plate = Entry(9);
    ASSERT_NE(plate, nullptr);
    // The members are registered before the element names are read below.
    reg_class(plate, nullptr);
    EXPECT_EQ(plate->GetClassMask(), 40u);
    std::vector<std::string> names;
    for (int i = 0; i < plate->GetAmountOfElements(); i++) names.push_back(plate->GetElementID(i));
    // Comparing a std::string with a C string compares the text, so the lookup works for names
    // held at different addresses.
    const auto has = [&](const char* n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    EXPECT_TRUE(has("ff_Thickness"));
    EXPECT_TRUE(has("EditPoints"));
    EXPECT_FALSE(has("InnerRadius"));
    EXPECT_FALSE(has("%$px")) << "the box fields are never shown";
    EXPECT_FALSE(has("ScaleX"));
    EXPECT_TRUE(has("CP.PStore"));
}

TEST_F(FreeFormList, CreationSubdividesToTheAreaAndReloadPutsThePointsBack) {
    Surface("Volume/Block");
    CreatePrimList(S::PrimList);
    FreeFormPrim* block = Entry(9);
    ASSERT_NE(block, nullptr);
    // Builds the preview mesh, whose vertex count is the baseline that the created mesh has to
    // exceed.
    block->CP.Process();
    ASSERT_NE(block->CP.PreviewMesh, nullptr);
    VolumeObject volume;
    block->CreateObject(&volume, 0);
    EXPECT_EQ(g_Merges, 1);
    EXPECT_GT(g_MergedVertices, block->CP.PreviewMesh->Positions.Count()) << "subdivided at least once";
    // The hook reports 2500 for each of three axes, 7500 together, so the bound comes to 2 * 7500
    // / 3 = 5000 vertices.
    EXPECT_GE(double(g_MergedVertices), 2.0 * (2500 * 3) / 3) << "about three vertices per unit of area";

    // The handle is marked as captured while it is moved and processed, as in a drag, and released
    // afterwards. The expected value is read from PStore after Process, so the test checks that
    // the stored point is restored and does not assume that it equals -60.
    block->CP.CageHandles[0]->Captured = true;
    block->CP.CageHandles[0]->Pos = cVec3(-60, -60, -60);
    block->CP.Process();
    block->CP.CageHandles[0]->Captured = false;
    const cVec3 stored = block->CP.PStore[0]->Pt;
    // The handles are looked up afresh after the reload, with their number asserted before the
    // first one is used.
    block->AfterLoad();
    ASSERT_EQ(block->CP.CageHandles.size(), 8u);
    EXPECT_NEAR(block->CP.CageHandles[0]->Pos.x, stored.x, 1e-3) << "the stored point is back";
    EXPECT_FALSE(block->CP.CageHandles[0]->Captured);
}

TEST_F(FreeFormList, DamagedPresetsLeaveTheOtherEntriesIntact) {
    // The letters A to E fix the order of the folders by name, so the entries from 9 to 13 can be
    // matched to their damage by position.
    Surface("Volume/A_Good");
    const std::string cube = kCube;
    // The cube text has 184 characters, and the first half, 92, ends inside the sixth vertex line.
    // No face line is left.
    Surface("Volume/B_Halved", cube.substr(0, cube.size() / 2));
    // The three sizes multiply to 10^15, far beyond a 32-bit count, so they have to be refused
    // before anything is allocated from them.
    std::ofstream(Surface("Volume/C_HugeCage") + "/Cage.txt") << "100000 100000 100000";
    std::ofstream(Surface("Volume/D_NegativeCage") + "/Cage.txt") << "-1 2 2";
    // InnerRadius comes after the 200-letter key on purpose: if reading went on past that key, the
    // flag checked below would be set.
    std::ofstream(Surface("Volume/E_LongKey") + "/Params.txt") << std::string(200, 'k') << " 1 InnerRadius 0.5";
    CreatePrimList(S::PrimList);
    ASSERT_EQ(S::PrimList.NValues, 14) << "every folder keeps its entry";
    EXPECT_EQ(Entry(9)->CP.CageHandles.size(), 8u);
    EXPECT_EQ(Entry(10)->CP.SurfaceMesh, nullptr) << "a surface cut in half has no faces";
    EXPECT_TRUE(Entry(10)->CP.CageHandles.empty());
    for (int k : {11, 12}) {
        EXPECT_EQ(Entry(k)->CP.LatticeDims[0], 0) << "the surface is its own cage";
        EXPECT_EQ(Entry(k)->CP.CageHandles.size(), 8u);
    }
    EXPECT_FALSE(Entry(13)->CP.UseInnerRadius) << "reading stops at the long key";
    VolumeObject volume;
    // Both calls run on an entry that has no surface mesh, so they must cope with that and leave
    // the merge counter at zero.
    Entry(10)->CP.Process();
    Entry(10)->CreateObject(&volume, 0);
    EXPECT_EQ(g_Merges, 0) << "the halved preset creates nothing";
}

// A preset of one polygon of 60,000 corners (some 850 KB), or of 60,000 copies of one triangle,
// loads in linear time: the list is built, the surface read and subdivided for the preview.
TEST_F(FreeFormList, APresetOfAHugePolygonOrOfRepeatedTrianglesLoadsInUnderASecond) {
    constexpr int kCorners = 60000;
    std::string ring, copies = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    std::string face = "f";
    for (int i = 0; i < kCorners; ++i) {
        // Spreads the corners evenly over the unit circle. Neighbours are about 0.000105 apart,
        // which the six decimals of std::to_string still tell apart.
        const double a = 6.283185307179586 * i / kCorners;
        ring += "v " + std::to_string(std::cos(a)) + " " + std::to_string(std::sin(a)) + " 0\n";
        face += " " + std::to_string(i + 1);
        copies += "f 1 2 3\n";
    }
    ring += face + "\n";
    for (const std::string* surface : {&ring, &copies}) {
        // The second round starts from an empty list and an empty preset folder, so the huge
        // preset is again the one entry after the fixed shapes, at position 9 of 10.
        for (int i = 0; i < S::PrimList.NValues; i++) delete S::PrimList[i];
        S::PrimList.Clear();
        std::filesystem::remove_all(m_Dir / "ToolsPresets");
        Surface("Volume/Huge", *surface);
        // The clock starts after the files are written, so the time covers building the list and
        // processing the preset, not the test's own output.
        const auto start = std::chrono::steady_clock::now();
        CreatePrimList(S::PrimList);
        ASSERT_EQ(S::PrimList.NValues, 10);
        FreeFormPrim* huge = Entry(9);
        ASSERT_NE(huge, nullptr);
        huge->CP.Process();
        EXPECT_LT(testsupport::SecondsSince(start), testsupport::kLinearTimeBound)
            << (surface == &ring ? "one polygon" : "repeated triangles");
        ASSERT_NE(huge->CP.PreviewMesh, nullptr);
        // The repeated triangles share just three positions, so passing 60,000 there shows that
        // the copies were really subdivided.
        EXPECT_GT(huge->CP.PreviewMesh->Positions.Count(), kCorners) << "subdivided for the preview";
    }
}

TEST_F(FreeFormUndo, AnUndoGivesTheShapeItsBoxBack) {
    Surface("Volume/Block");
    CreatePrimList(S::PrimList);
    // The tool takes the entry out of the list while it is the active shape.
    auto* block = Entry(9);
    ASSERT_NE(block, nullptr);
    // The slot is emptied so that the entry is held through PrimParam alone and the fixture's
    // TearDown does not delete it through the list as well.
    S::PrimList[9] = nullptr;
    S::PrimParam = block;
    block->CP.Position = cVec3(10, -5, 3);
    block->CP.Sizes = cVec3(30, 70, 90);
    // Writing the fields directly tells the shape nothing. This call reports the change of the
    // box, and Process then runs before the corners are recorded as the expected state.
    block->OnChangeMember(nullptr, nullptr, nullptr, "%$sa");
    block->CP.Process();
    ASSERT_EQ(block->CP.CageHandles.size(), 8u);
    std::vector<cVec3> corners;
    for (const auto& h : block->CP.CageHandles) corners.push_back(h->Pos);

    VoxPrimUndo::Drop();  // the drag starts from this box ...
    block->CP.Position = cVec3(0, 0, 0);
    block->CP.Sizes = cVec3(50, 50, 50);  // ... and ends with the default one
    block->OnChangeMember(nullptr, nullptr, nullptr, "%$sa");
    UndoMaster::Undo();

    // PrimParam is read again because the undo may have put another object there; the old pointer
    // is not used from here on.
    auto* restored = dynamic_cast<FreeFormPrim*>(S::PrimParam);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->CP.Sizes, cVec3(30, 70, 90));
    EXPECT_EQ(restored->CP.Position, cVec3(10, -5, 3));
    // Asserted before the loop, which indexes both arrays by the same k.
    ASSERT_EQ(restored->CP.CageHandles.size(), corners.size());
    for (size_t k = 0; k < corners.size(); k++) {
        EXPECT_NEAR(restored->CP.CageHandles[k]->Pos.x, corners[k].x, 1e-3) << k;
        EXPECT_NEAR(restored->CP.CageHandles[k]->Pos.y, corners[k].y, 1e-3) << k;
        EXPECT_NEAR(restored->CP.CageHandles[k]->Pos.z, corners[k].z, 1e-3) << k;
    }
}
