// A scene with three placed reference pictures and a model painted per face at several
// resolutions, saved by the program's scene writer: a fresh process that loads the file gives
// back the pictures' slots, the per-face state and every face's texel size and level byte for
// byte.
#include "app/Startup.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/images/cImage.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/aux/PtexSaver.h"
#include "paint/aux/StillImage.h"
#include "paint/aux/StillImageTool.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/PtexPatchSpace.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "tests/paint/texels/PtexFixture.h"
#include "tests/app/SceneProcess.h"
#include "tests/app/SecondProcess.h"
#include "tests/support/TempFolder.h"
#include "tools/io/SceneLoader.h"
#include "tools/io/SceneWriter.h"
#include "ui/tools/BasicTool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr const char* kFolderVariable = "MORV_REFIMAGES_SCENE_FOLDER";

void PrepareProcess() { morv_test::PrepareSceneProcess(); }

StillImageTool* StillTool() {
    for (int i = 0; i < BasicTool::Tools.NValues; ++i)
        if (auto* t = dynamic_cast<StillImageTool*>(BasicTool::Tools[i])) return t;
    return nullptr;
}

Bytes StillChunk() { return morv_test::ChunkBytes(*StillTool()); }

Bytes PtexChunk() { return morv_test::ChunkBytes(m_PtexSaver); }

// Every face's width, height and level, then the colour of its last texel in the paint layer.
std::vector<int> FaceSizes() {
    std::vector<int> out;
    for (int f = 0; f < PMS.Faces.NValues; ++f) {
        const OneFace& face = PMS.Faces[f];
        const OneFaceLayer* paint = PMS.GetSomeLayer(f, 1, false);
        out.insert(out.end(), {face.TexW, face.TexH, int((signed char)face.Level),
                               paint != nullptr ? int(paint->Points[face.TexW * face.TexH - 1].Color) : -1});
    }
    return out;
}

void WriteFile(const std::string& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), std::streamsize(size));
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Picture(const std::string& path, int w, int h, unsigned colour) {
    comms::cImage image;
    EXPECT_TRUE(CreateRgbaImage(image, w, h));
    auto* px = reinterpret_cast<unsigned*>(image.GetPixels());
    for (int i = 0; i < w * h; ++i) px[i] = colour;
    EXPECT_TRUE(SaveRgbaImage(image, path.c_str()));
    return path;
}

// Two imported quads cut into 2 x 2 faces on one page in per-face mode, the faces at different
// sizes and levels, a patch map with a few texels taken; three placed pictures.
void BuildScene(const std::string& folder) {
    ptextest::BuildRow(PMS, 2, 1);
    auto* material = new OneMaterial;
    material->Name.Assign("skin");
    PMS.AddMaterial(material);
    auto* object = new OneSubObject;
    object->Name.Assign("body");
    PMS.AddSubObject(object);
    PMS.CreateSubFaceList(PMS.SubFaceLists);
    PMS.InvParentList.Clear();
    PMS.InvParentList.Add(-1, PMS.ParentList.NValues);
    for (int f = 0; f < PMS.ParentList.NValues; ++f) PMS.InvParentList[int(PMS.ParentList[f])] = f;
    auto* page = new MRenderTarget;
    page->rtSizeX = page->rtSizeY = 256;
    page->PatchSpace = new PtexPatchSpace;
    page->PatchSpace->FreeTexels = 256 * 256 - 3;
    page->PatchSpace->StartRow = 4;
    for (int bit : {1, 300, 256 * 256 - 2}) page->PatchSpace->Used.set(bit, true);
    PMS.RenderTargets.Add(page);
    const int sizes[8][3] = {{16, 16, 0}, {32, 16, 1}, {8, 8, -1}, {64, 64, 2}, {2, 2, -3}, {16, 4, 0}, {4, 16, 0}, {256, 2, 4}};
    for (int f = 0; f < PMS.Faces.NValues; ++f) {
        OneFace& face = PMS.Faces[f];
        face.MtlIdx = 0;
        face.ObjIdx = 0;
        face.RTIdx = 0;
        face.TexW = short(sizes[f][0]);
        face.TexH = short(sizes[f][1]);
        face.Level = (unsigned char)(signed char)sizes[f][2];
        face.Points = new SurfPoint3D[size_t(face.TexW * face.TexH)]();
    }
    PMS.AddLayer(false, -1, -1);
    PMS.AddLayer(true, -1, -1);
    for (int f = 0; f < PMS.Faces.NValues; ++f) {
        OneFaceLayer* paint = PMS.GetSomeLayer(f, 1, true);
        const int n = PMS.Faces[f].TexW * PMS.Faces[f].TexH;
        for (int i = 0; i < n; ++i) paint->Points[i] = OneLayerPoint{comms::cVec3(0, 0, 0), 0x40000000u | unsigned(f << 16 | i), 1, 0};
    }
    const unsigned colours[3] = {0xFF2020E0u, 0xFF20E020u, 0xFFE02020u};
    const int widths[3] = {64, 96, 48};
    for (int k = 0; k < 3; ++k) {
        const std::string path = folder + "/ref" + std::to_string(k) + ".png";
        StillImage::AssignTexture(k, Picture(path, widths[k], 32, colours[k]).c_str());
        SImg[k].Center = comms::cVec3(float(k), 2.5f, -float(k) * 3);
    }
    // Frames of their own (the placer, which would give the default ones, belongs to the
    // program's renderer): the Y picture turned, the Z picture flipped.
    SImg[0].Normal = comms::cVec3(1, 0, 0);
    SImg[0].AxisX = comms::cVec3(0, 0, -1);
    SImg[0].AxisY = comms::cVec3(0, 1, 0);
    SImg[1].Normal = comms::cVec3(0, 1, 0);
    SImg[1].AxisX = comms::cVec3(0, 0, -1);
    SImg[1].AxisY = comms::cVec3(-1, 0, 0);
    SImg[2].Normal = comms::cVec3(0, 0, 1);
    SImg[2].AxisX = comms::cVec3(-1, 0, 0);
    SImg[2].AxisY = comms::cVec3(0, 1, 0);
    SImg[2].VisibleSizeY = 40;
    SImg[0].Visible = false;
}

// Run by the test below in a process of its own.
TEST(RefImagesSceneEndToEnd, DISABLED_SecondRun) {
    const char* folder = std::getenv(kFolderVariable);
    ASSERT_NE(folder, nullptr);
    PrepareProcess();
    ASSERT_NE(StillTool(), nullptr);
    const std::string f = folder;
    ASSERT_TRUE(LoadMesh(PMS, (f + "/scene.hrb").c_str()));
    EXPECT_TRUE(StillChunk() == ReadFile(f + "/still.bin")) << "the three slots come back byte for byte";
    EXPECT_TRUE(PtexChunk() == ReadFile(f + "/ptex.bin")) << "the per-face state comes back byte for byte";
    const std::vector<int> sizes = FaceSizes();
    const Bytes want = ReadFile(f + "/sizes.bin");
    ASSERT_EQ(want.size(), sizes.size() * sizeof(int));
    const int* saved = reinterpret_cast<const int*>(want.data());
    EXPECT_EQ(sizes, std::vector<int>(saved, saved + sizes.size())) << "every face keeps its texel size, level and paint";
    // The slots as the sketch mode reads them.
    EXPECT_FALSE(SImg[0].Visible);
    ASSERT_TRUE(SImg[1].Visible && SImg[2].Visible);
    EXPECT_EQ(SImg[1].SizeX, 96);
    EXPECT_EQ(SImg[2].VisibleSizeY, 40);
    EXPECT_EQ(SImg[1].ContentRect[2], 96) << "the picture file is read again";
}

TEST(RefImagesSceneEndToEnd, AFreshProcessGivesBackTheSlotsAndThePerFaceResolutions) {
    PrepareProcess();
    ASSERT_NE(StillTool(), nullptr) << "the start-up installs the reference images' tool";
    TempFolder folder("morv_refscene");
    const std::string f = folder.Path();
    BuildScene(f);
    ASSERT_TRUE(SaveMesh(PMS, (f + "/scene.hrb").c_str()));
    const Bytes still = StillChunk(), ptex = PtexChunk();
    ASSERT_GT(still.size(), 12u);
    WriteFile(f + "/still.bin", still.data(), still.size());
    WriteFile(f + "/ptex.bin", ptex.data(), ptex.size());
    const std::vector<int> sizes = FaceSizes();
    WriteFile(f + "/sizes.bin", sizes.data(), sizes.size() * sizeof(int));
    EXPECT_TRUE(morv_test::PassesInFreshProcess("RefImagesSceneEndToEnd.DISABLED_SecondRun", kFolderVariable, f))
        << "the second process did not get the scene back";
    StillTool()->OnClear();
    PMS.Clear(true);
}

} // namespace
