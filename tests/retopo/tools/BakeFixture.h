// Scenes for the bake tests: the scene mesh made of quads with chosen heights and UV rectangles
// (one material per UV set), the bake run into a temporary folder with the map writer of the
// program, and the written maps read back by ImageMagick as raw RGBA bytes.
#pragma once

#include "ClassEngine/reflection/BinFile.h"
#include "framework/core/EdgeFill.h"
#include "framework/images/cImage.h"
#include "framework/platform/cThread.h"
#include "framework/render/RgbaImages.h"
#include "framework/images/cImages.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/BakeTextureTool.h"
#include "tests/support/TempFolder.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/BaseWidget.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace baketest {

/// A quad of four new positions over the rectangle [x0, x1] x [y0, y1] with heights z(x, y),
/// its UVs the rectangle [u0, u1] x [v0, v1], normals up, in material `mtl`.
inline int AddQuad(PolyMesh& m, float x0, float y0, float x1, float y1, const std::function<float(float, float)>& z,
                   float u0, float v0, float u1, float v1, int mtl = 0) {
    const unsigned face = unsigned(m.Faces.NValues);
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    unsigned corners[4];
    for (int k = 0; k < 4; ++k) {
        const int p = int(m.AddVertexPos(comms::cVec3(xs[k], ys[k], z(xs[k], ys[k]))));
        m.AddVertexN(comms::cVec3(0, 0, 1));
        VertexUV c{};
        c.PosIndex = c.NormalIndex = p;
        c.u = c.U0 = us[k];
        c.v = c.V0 = vs[k];
        c.Tangent = comms::cVec3(1, 0, 0);
        c.Binormal = comms::cVec3(0, 1, 0);
        corners[k] = m.AddVertexUV(&c);
    }
    for (unsigned c : {corners[0], corners[1], corners[2], corners[3], corners[0]}) m.AddFaceVertex(face, c);
    OneFace& f = m.Faces[int(face)];
    f.MtlIdx = (unsigned short)mtl;
    f.ObjIdx = 0;
    f.RTIdx = 0;
    f.Visible = true;
    m.FinalizeFace(face);
    return int(face);
}

/// Materials 0 .. n-1 and, with names, one UV set per material.
inline void AddMaterials(PolyMesh& m, const std::vector<std::string>& uvSets, int materials = 1) {
    const int n = uvSets.empty() ? materials : int(uvSets.size());
    for (int k = 0; k < n; ++k) m.Materials.Add(new OneMaterial);
    for (size_t k = 0; k < uvSets.size(); ++k) {
        auto* set = new RTUVSet;
        set->Name.Assign(uvSets[k].c_str());
        set->AddMaterial();
        set->MtlsList[0]->MtlIndex = int(k);
        m.UVSets.Add(set);
    }
}

/// The program's packed-pixel writer (the hook the application installs at start).
inline bool SaveRgbaForTests(const char* file, const unsigned* pixels, int width, int height) {
    comms::cImage image;
    if (!CreateRgbaImage(image, width, height)) return false;
    std::memcpy(image.GetPixels(0), pixels, size_t(width) * size_t(height) * 4);
    ARGB2RGBA(image);
    return SaveRgbaImage(image, file);
}

/// ImageMagick's reading of an image as w x h RGBA bytes; empty when it cannot be read.
inline std::vector<unsigned char> ReadRgba(const std::string& file, int w, int h) {
    std::vector<unsigned char> bytes(size_t(w) * size_t(h) * 4);
    const std::string command = "convert '" + file + "' -depth 8 rgba:- 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), pipe);
    pclose(pipe);
    if (got != bytes.size()) return {};
    return bytes;
}

/// The output of a shell command.
inline std::string Shell(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
    return out;
}

/// A scene mesh for one test, a folder for its maps and a tool with the dialog's defaults.
class BakeTest : public ::testing::Test {
protected:
    TempFolder Dir{"morv_bake"};
    BakeTextureTool Tool;
    std::array<BinFile::NameFn, 3> keptPaths{};

    void SetUp() override {
        PMS.Clear(false);
        // Clearing the scene runs the deletion pass of widgets an earlier test destroyed; the
        // program's next frame ends that pass before the bake's boxes take a key, and so does this.
        GlobalProcessWidgets();
        // The settings file is named relative to the test's current folder: an earlier test's
        // program folders must not move it.
        keptPaths = {BinFile::Resolve, BinFile::ResolveRead, BinFile::UserFile};
        BinFile::Resolve = BinFile::ResolveRead = BinFile::UserFile = nullptr;
        // The image writer works through the image service and its codecs.
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        EdgeFillHooks::SaveRgba = SaveRgbaForTests;
        AppOptions::NormalmapExportType = 0;
        comms::cThread::SetCpuCount(0);
        Tool.Params.TexSizeX = Tool.Params.TexSizeY = 0;
        Tool.Params.CreatePadding = false;
        // The scenes are two units wide: a short search keeps the grid walk short.
        Tool.Params.InScanDepth = Tool.Params.OutScanDepth = 1;
    }
    void TearDown() override {
        PMS.Clear(false);
        BinFile::Resolve = keptPaths[0];
        BinFile::ResolveRead = keptPaths[1];
        BinFile::UserFile = keptPaths[2];
        EdgeFillHooks::SaveRgba = nullptr;
        comms::cThread::SetCpuCount(0);
    }
    /// The scene mesh ready for baking: normals and cells.
    static void FinishScene() {
        PMS.SetupUVIds();
        PMS.CalcNormals();
    }
    BakeOutcome Bake(OutTexList& out) { return Tool.PerformTextureBaking(static_cast<comms::cMeshConatainer*>(nullptr), out); }
    static bool Exists(const std::string& f) { return std::filesystem::exists(f); }
};

/// RGBA of texel (x, y) of a read image of width w.
inline std::array<int, 4> At(const std::vector<unsigned char>& img, int w, int x, int y) {
    const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
    return {img[i], img[i + 1], img[i + 2], img[i + 3]};
}

} // namespace baketest
