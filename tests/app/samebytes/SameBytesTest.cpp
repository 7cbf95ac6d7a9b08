// The files the program writes have the same bytes in every build: a scene of a 64^3 sphere
// volume with a curve set, one with a painted mesh too, a binary STL and an OBJ of the sphere's surface,
// its marching-cubes vertices, a PNG, a PSD, the options files and a voxel cache file, written
// from fixed inputs here and by the other build's test program (MORV_OTHER_WRITER), then
// compared; and a scene saved by one build is loaded by the other and saved again unchanged.
#include "tests/tools/io/SceneFileFixture.h"

#include "MC/curves/SplineBox.h"
#include "MC/surface/VoxMeshExport.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VoxSceneFile.h"
#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/images/psd_io.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "tests/MC/sculpt/SculptFixture.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/OptionsState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using scenetest::Bytes;

// Set in the other build's process: the folder it writes into, and the scene it loads and saves
// again as "resaved.hrb" there.
constexpr const char* kOutVariable = "MORV_SAME_BYTES_OUT";
constexpr const char* kResaveVariable = "MORV_SAME_BYTES_RESAVE";

const char* const kOptionFiles[] = {"Options.xml",         "Options_Windows.xml", "Options_Theme.xml",
                                    "Options_Hotkeys.xml", "Options_Presets.xml", "Options_Navigation.xml"};

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

class SameBytes : public scenetest::SceneFile {
protected:
    void SetUp() override {
        scenetest::SceneFile::SetUp();
        comms::cImages::InstallCodecs();
    }
    void TearDown() override {
        AppOptionsFrameState::CachingMethod = 0;
        scenetest::SceneFile::TearDown();
    }

    // Every file, named as in `Names`, into `out`.
    void WriteAll(const std::string& out) {
        fs::create_directories(out);
        // First, as in the program: the options take part in what a scene load makes.
        WriteOptions(out);
        BuildPainted(PMS);
        VolumeObject* v = NewVolume("Sphere");
        NewLayer(&RootVTree, v);
        CurVObj = v;
        // Eight cells of eight voxels on each axis, the sphere in the middle.
        sculpttest::MakeSphere(*v, 32, 26, 0, 7);
        ForEachCell(*v, [&](const tri_DWORD& k, const VolumeCell*) { v->MarkDirtyCell(k.x, k.y, k.z, false); });
        v->UpdateMesh(false);
        Curves(m_VoxelSculptTool.CurvesBox);

        SaveSurfaceSTL(*v, true, comms::cMat4::Identity, (out + "/surface.stl").c_str());
        comms::cMeshConatainer mesh;  // the surface as extracted, without the reduction
        ASSERT_TRUE(v->ToRawMesh(true, true, &mesh, comms::cMat4::Identity, false, 0));
        ASSERT_TRUE(comms::cMeshIO::SaveMesh(mesh, (out + "/surface.obj").c_str())) << LogSince();
        scenetest::WriteFile(out + "/surface.vertices", VertexBits(*v));
        WriteImages(out);
        AppOptionsFrameState::CachingMethod = 2;
        ASSERT_TRUE(v->ToCache());
        fs::copy_file(ConfinedCachePath(v->CacheFileName.GetText()), out + "/sphere.volume");
        ASSERT_TRUE(v->FromCache());
        ASSERT_TRUE(SaveMesh(PMS, (out + "/painted.hrb").c_str())) << LogSince();
        // The scene of the volume and the curves as the program keeps it: a first load gives it
        // a material and the paint mesh's scale and shift, and from then on a load and a save
        // give the same file.
        PMS.Clear(false);
        ASSERT_TRUE(SaveMesh(PMS, (out + "/first.hrb").c_str())) << LogSince();
        Resave(out + "/first.hrb", out + "/scene.hrb");
    }

    static std::vector<std::string> Names() {
        std::vector<std::string> names = {"painted.hrb", "scene.hrb", "surface.stl", "surface.obj", "surface.mtl", "surface.vertices",
                                          "picture.png", "layers.psd",  "sphere.volume"};
        names.insert(names.end(), std::begin(kOptionFiles), std::end(kOptionFiles));
        return names;
    }

    // Runs the other build's program on its half: the files into `out`, and `resave` (when given)
    // loaded and saved again.
    static void RunOther(const std::string& out, const std::string& resave) {
        ASSERT_EQ(access(MORV_OTHER_WRITER, X_OK), 0) << "build the other tree first: " << MORV_OTHER_WRITER;
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string command = std::string(kOutVariable) + "=" + Quoted(out) + " ";
        if (!resave.empty()) command += std::string(kResaveVariable) + "=" + Quoted(resave) + " ";
        command += Quoted(MORV_OTHER_WRITER) + " --gtest_filter=SameBytes." + test + " >" + Quoted(out + ".log") + " 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << scenetest::ReadFile(out + ".log").size() << " bytes of output in "
                                                   << out << ".log";
    }

    // The other build's half, when this process is it: true when it ran.
    bool OtherHalf() {
        const char* out = std::getenv(kOutVariable);
        if (out == nullptr) return false;
        WriteAll(out);
        if (const char* resave = std::getenv(kResaveVariable)) Resave(resave, std::string(out) + "/resaved.hrb");
        return true;
    }

    void Resave(const std::string& from, const std::string& to) {
        PMS.Clear(false);
        ClearScene();
        ASSERT_TRUE(LoadMesh(PMS, from.c_str())) << LogSince();
        ASSERT_TRUE(SaveMesh(PMS, to.c_str())) << LogSince();
    }

    std::string Here(const char* name) const { return folder + "/" + name; }

private:
    // Two curves sharing a point, the second closed with a sharp point.
    static void Curves(SplineBox& box) {
        box.Clear();
        for (float x : {4.f, 12.5f, 30.25f}) box.AddScreenPoint2(comms::cVec3(x, 1.5f, -2), 3, 4, comms::cVec3::Zero);
        const int shared = box.Curves[0].Refs[1].Index;
        const int c = box.AddCurve();
        box.AddPointToCurve(c, box.AddPoint(comms::cVec3(5, 6, 7), comms::cVec3(1, 2, 3)), nullptr);
        box.AddPointToCurve(c, shared, nullptr);
        box.Curves[1].Closed = true;
        box.Curves[1].Refs[1].Flags = SplinePointAtrib::kSharp;
        box.Curves[1].Refs[1].Angles = comms::cVec3(0, 30, 0);
    }

    // The marching-cubes vertices of every cell in cell order: position and normal bits.
    static Bytes VertexBits(VolumeObject& v) {
        std::map<std::tuple<int, int, int>, Bytes> cells;
        ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell* c) {
            if (c->Attrib == nullptr) return;
            Bytes& b = cells[{k.x, k.y, k.z}];
            for (int i = 0; i < c->Attrib->Vertices.NValues; ++i) {
                const MCVertex& p = c->Attrib->Vertices[i];
                for (float f : {p.Pos.x, p.Pos.y, p.Pos.z, p.N.x, p.N.y, p.N.z}) scenetest::PutF(b, f);
            }
        });
        Bytes all;
        for (const auto& [key, b] : cells) {
            scenetest::Put(all, unsigned(std::get<0>(key)));
            scenetest::Put(all, unsigned(std::get<1>(key)));
            scenetest::Put(all, unsigned(std::get<2>(key)));
            scenetest::Put(all, unsigned(b.size()));
            all.insert(all.end(), b.begin(), b.end());
        }
        return all;
    }

    // A 37 x 23 gradient as a PNG, and a PSD of two layers made from it.
    static void WriteImages(const std::string& out) {
        constexpr int w = 37, h = 23;
        comms::cImage image(comms::cFormat::Rgba8, w, h, 1, 1);
        std::vector<uint32_t> words(w * h);
        for (int i = 0; i < w * h; ++i) {
            const unsigned char px[4] = {static_cast<unsigned char>(i * 7), static_cast<unsigned char>(i / w * 11),
                                         static_cast<unsigned char>(i % w * 5), static_cast<unsigned char>(255 - i % 64)};
            std::copy(px, px + 4, image.GetPixels(0) + 4 * i);
            words[size_t(i)] = uint32_t(px[3]) << 24 | uint32_t(px[0]) << 16 | uint32_t(px[1]) << 8 | px[2];
        }
        ASSERT_TRUE(comms::cIO::SaveImage((out + "/picture.png").c_str(), image));
        psd_io psd;
        psd.Width = w;
        psd.Height = h;
        psd.AddRGBMASK(words.data(), "Colour");
        for (uint32_t& word : words) word = ~word;
        psd.AddRGBMASK(words.data(), "Inverted");
        ASSERT_TRUE(psd.Write((out + "/layers.psd").c_str()));
    }

    // The six options files of a first start, read from the shipped presets.
    static void WriteOptions(const std::string& out) {
        const std::string program = comms::cIO::GetDefaultSourceFolder().m_Str;
        comms::cIO::SetDefaultSourceFolder(MORV_SHIPPED_DATA);
        WasRead = false;
        AppOpt.Read();
        for (const char* name : kOptionFiles) {
            const char* path = GetSafeUserFolder(name);
            ASSERT_NE(path, nullptr) << name;
            fs::copy_file(path, out + "/" + name, fs::copy_options::overwrite_existing);
        }
        // An empty program folder would hold every path, and the write folder would take them all.
        comms::cIO::SetDefaultSourceFolder(program.c_str());
    }
};

TEST_F(SameBytes, EveryFileHasTheBytesTheOtherBuildWrites) {
    if (OtherHalf()) return;
    const std::string mine = Here("mine"), other = Here("other");
    WriteAll(mine);
    RunOther(other, "");
    for (const std::string& name : Names()) {
        const Bytes a = scenetest::ReadFile(mine + "/" + name), b = scenetest::ReadFile(other + "/" + name);
        EXPECT_FALSE(a.empty()) << name;
        EXPECT_TRUE(a == b) << name << ": " << a.size() << " bytes here, " << b.size() << " there"
                             << (name.size() > 4 && name.substr(name.size() - 4) == ".hrb" ? ", first differing block " + scenetest::FirstDifference(a, b) : "");
    }
}

// Both ways: the scene written here is loaded and saved by the other build, and the other
// build's scene is loaded and saved here; each gives its first file back byte for byte.
TEST_F(SameBytes, ASceneSavedByOneBuildIsLoadedAndSavedAgainUnchangedByTheOther) {
    if (OtherHalf()) return;
    const std::string mine = Here("mine"), other = Here("other");
    WriteAll(mine);
    RunOther(other, mine + "/scene.hrb");
    const Bytes written = scenetest::ReadFile(mine + "/scene.hrb");
    ASSERT_FALSE(written.empty());
    const Bytes resavedThere = scenetest::ReadFile(other + "/resaved.hrb");
    EXPECT_EQ(scenetest::FirstDifference(resavedThere, written), "");
    EXPECT_TRUE(resavedThere == written);

    Resave(other + "/scene.hrb", Here("resaved.hrb"));
    const Bytes resavedHere = scenetest::ReadFile(Here("resaved.hrb"));
    EXPECT_EQ(scenetest::FirstDifference(resavedHere, scenetest::ReadFile(other + "/scene.hrb")), "");
    EXPECT_TRUE(resavedHere == scenetest::ReadFile(other + "/scene.hrb"));
}

} // namespace
