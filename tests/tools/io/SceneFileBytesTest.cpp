// The bytes a saved scene begins with, the blocks it holds and leaves out, and a round trip that
// gives the same file again.
#include "SceneFileFixture.h"

#include "tools/io/TangentSpace.h"

#include <gtest/gtest.h>

namespace {

using namespace scenetest;

TEST_F(SceneFile, AnEmptyMeshWritesTheFixedBlocksAndAnEmptyVolumeChunk) {
    const Bytes file = Saved("empty.hrb");
    ASSERT_GE(file.size(), 8u);
    const Bytes head{0x48, 0x53, 0x45, 0x4D, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), head);
    const std::vector<Block> blocks = BlocksOf(file);
    const std::pair<const char*, unsigned> fixed[] = {{"RNDR", 8}, {"NSYZ", 0}, {"NBLN", 0},
                                                      {"MSSK", 20}, {"SYPL", 20}, {"SSPC", 0}};
    ASSERT_GE(blocks.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(blocks[i].Tag, fixed[i].first);
        EXPECT_EQ(blocks[i].Size, fixed[i].second) << fixed[i].first;
    }
    EXPECT_EQ(Find(blocks, "EPTH"), nullptr);
    EXPECT_EQ(Find(blocks, "MAQ2"), nullptr);
    const Block* geometry = Find(blocks, "SAR7");
    ASSERT_NE(geometry, nullptr);
    for (size_t word = 0; word < 5; ++word) EXPECT_EQ(U32(file, geometry->Offset + 8 + 4 * word), 0u);
    const Block* volume = Find(blocks, "VOL3");
    ASSERT_NE(volume, nullptr);
    ASSERT_EQ(volume->Size, 4u);
    EXPECT_EQ(U32(file, volume->Offset + 8), 0xFFFFFFFFu);
    // Every block ends where the next begins, the last one at the end of the file.
    EXPECT_EQ(blocks.back().Offset + 8 + blocks.back().Size, file.size());
}

// A scene without faces (a voxel scene) gains no material, sub-object or UV set when it is
// loaded (the load gives it its first layer only); from then on a load and a save give the file
// back byte for byte.
TEST_F(SceneFile, SaveLoadSaveGivesTheSameBytes) {
    const Bytes first = Saved("a.hrb");
    ASSERT_TRUE(LoadMesh(PMS, Path("a.hrb").c_str())) << LogSince();
    const Bytes second = Saved("b.hrb");
    const auto block = [](const Bytes& file, const char* tag) {
        const std::vector<Block> blocks = BlocksOf(file);
        const Block* k = Find(blocks, tag);
        return k != nullptr ? Bytes(file.begin() + long(k->Offset), file.begin() + long(k->Offset + 8 + k->Size)) : Bytes();
    };
    for (const char* tag : {"MTLS", "MTEX", "OBJS", "UVST"}) {
        EXPECT_FALSE(block(first, tag).empty()) << tag;
        EXPECT_EQ(block(second, tag), block(first, tag)) << tag;
    }
    ASSERT_TRUE(LoadMesh(PMS, Path("b.hrb").c_str())) << LogSince();
    EXPECT_EQ(FirstDifference(Saved("c.hrb"), second), "");
    EXPECT_EQ(PMS.Materials.NValues, 0);
    EXPECT_EQ(PMS.SubObjects.NValues, 0);
}

// Faces need a material and a sub-object: a file with faces and without them gets both, named
// after the file.
TEST_F(SceneFile, FacesWithoutAMaterialGetOneNamedAfterTheFile) {
    meshtest::BuildGrid(PMS, 1, 1, 2);
    Saved("bare.hrb");
    PMS.Clear(false);
    ASSERT_TRUE(LoadMesh(PMS, Path("bare.hrb").c_str())) << LogSince();
    ASSERT_EQ(PMS.Materials.NValues, 1);
    EXPECT_STREQ(PMS.Materials[0]->Name.GetText(), "bare");
    ASSERT_EQ(PMS.SubObjects.NValues, 1);
    EXPECT_STREQ(PMS.SubObjects[0]->Name.GetText(), "bare");
}

// A face's layer record that holds no values carries no paint: the file is the one written
// without that record, and it reads back with every other record in place.
TEST_F(SceneFile, ALayerRecordWithoutValuesIsLeftOutOfTheFile) {
    BuildPainted(PMS);
    OneFace& face = PMS.Faces[0];
    ASSERT_EQ(face.NumLayers, 2);
    ASSERT_EQ(face.Layers[1].LayerID, 1);
    delete[] face.Layers[1].Points;
    face.Layers[1].Points = nullptr;
    const Bytes withEmpty = Saved("holes.hrb");
    face.NumLayers = 1;
    EXPECT_EQ(FirstDifference(Saved("without.hrb"), withEmpty), "");

    PMS.Clear(false);
    ASSERT_TRUE(LoadMesh(PMS, Path("holes.hrb").c_str())) << LogSince();
    ASSERT_EQ(PMS.Faces.NValues, 2);
    EXPECT_EQ(PMS.Faces[0].NumLayers, 1);
    EXPECT_EQ(PMS.GetSomeLayer(0, 1, false), nullptr);
    ASSERT_NE(PMS.GetSomeLayer(0, 0, false), nullptr);
    EXPECT_FLOAT_EQ(PMS.GetSomeLayer(0, 0, false)->Points[3].Disp.x, 0.75f);
    const OneFaceLayer* kept = PMS.GetSomeLayer(1, 1, false);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Points[2].Color, 0x40102032u);
    EXPECT_FLOAT_EQ(kept->Points[2].Opacity, 0.75f);
    EXPECT_EQ(PMS.Layers.NValues, 2);
}

TEST_F(SceneFile, TheExchangePathIsWrittenOnlyWhenSetAndReadBack) {
    PMS.ExchangePath = "/tmp/back/model.obj";
    const Bytes file = Saved("x.hrb");
    const std::vector<Block> blocks = BlocksOf(file);
    const Block* path = Find(blocks, "EPTH");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->Size, 20u);
    PMS.ExchangePath = "";
    ASSERT_TRUE(LoadMesh(PMS, Path("x.hrb").c_str())) << LogSince();
    EXPECT_STREQ(PMS.ExchangePath.ToCharPtr(), "/tmp/back/model.obj");
}

TEST_F(SceneFile, APaintedMeshComesBackWithItsFacesLayersAndTexels) {
    BuildPainted(PMS);
    PenFrameState::SymmetryMask = 5;
    PenFrameState::SymmCenter = comms::cVec3(1, 2, 3);
    const Bytes file = Saved("painted.hrb");
    const std::vector<Block> blocks = BlocksOf(file);
    const Block* geometry = Find(blocks, "SAR7");
    ASSERT_NE(geometry, nullptr);
    // The tag's letters stand reversed in the file.
    EXPECT_EQ(std::string(file.begin() + long(geometry->Offset), file.begin() + long(geometry->Offset) + 4), "7RAS");
    PenFrameState::SymmetryMask = 0;
    PenFrameState::SymmCenter = comms::cVec3(0, 0, 0);
    PMS.Clear(false);
    ASSERT_TRUE(LoadMesh(PMS, Path("painted.hrb").c_str())) << LogSince();
    EXPECT_EQ(PenFrameState::SymmetryMask, 5);
    EXPECT_FLOAT_EQ(PenFrameState::SymmCenter.z, 3);
    ASSERT_EQ(PMS.Faces.NValues, 2);
    ASSERT_EQ(PMS.Materials.NValues, 1);
    EXPECT_STREQ(PMS.Materials[0]->Name.GetText(), "skin");
    ASSERT_EQ(PMS.Layers.NValues, 2);
    EXPECT_STREQ(PMS.Layers[1]->Name.GetText(), "paint");
    EXPECT_EQ(PMS.Faces[1].Neib[2], 0u);
    EXPECT_EQ(PMS.Faces[0].Neib[3], 1u);
    const OneFaceLayer* l = PMS.GetSomeLayer(1, 1, false);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Points[3].Color, 0x40102033u);
    EXPECT_FLOAT_EQ(l->Points[3].Opacity, 0.75f);
    EXPECT_FLOAT_EQ(l->Points[3].Disp.z, 0.5f);
    EXPECT_FLOAT_EQ(PMS.Faces[1].Points[1].Freeze, 0.25f);
    EXPECT_EQ(PMS.TotalPoints, 8);
    EXPECT_EQ(meshtest::EntriesOf(PMS.FaceVerts, 1u).size(), 5u);
}


// The file with every vertex's "touched" byte cleared. Each load sorts the faces into cells,
// which marks every vertex to be placed again from its surface points, and the vertex records
// are stored as they stand: that byte is the one a load may change.
Bytes WithoutTouchedMarks(Bytes file) {
    const std::vector<Block> blocks = BlocksOf(file);
    const Block* geometry = Find(blocks, "SAR7");
    if (geometry == nullptr) return file;
    const size_t body = geometry->Offset + 8;
    const size_t corners = U32(file, body + 8), vertices = U32(file, body + 12), normals = U32(file, body + 16);
    const size_t first = body + 20 + 48 * corners + 12 * normals;
    for (size_t v = 0; v < vertices && first + 20 * v + 18 < file.size(); ++v) file[first + 20 * v + 18] = 0;
    return file;
}

// A painted scene as the program holds it once made (its faces sorted into cells from the
// starting cell size, its tangent frames taken from the base normals, its vertices placed) is
// written again after a load with only the vertices' touched marks changed.
TEST_F(SceneFile, APaintedSceneSavedLoadedAndSavedAgainGivesTheSameBytes) {
    BuildPainted(PMS);
    PMS.CellSize = PMS.GetBestCellSize(PMS.Bounds);
    PMS.PutFacesInCells();
    CreateTangentSpaceFromBasicNormals(PMS, false);
    for (int v = 0; v < PMS.Verts.NValues; ++v) PMS.Verts[v].Touched = false;
    const Bytes first = Saved("first.hrb");
    PMS.Clear(false);
    ASSERT_TRUE(LoadMesh(PMS, Path("first.hrb").c_str())) << LogSince();
    const Bytes second = Saved("second.hrb");
    ASSERT_EQ(second.size(), first.size());
    EXPECT_EQ(FirstDifference(WithoutTouchedMarks(second), first), "");
    EXPECT_TRUE(WithoutTouchedMarks(second) == first);
    EXPECT_FALSE(second == first) << "the load marks the vertices";
}

} // namespace
