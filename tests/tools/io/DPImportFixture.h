// Model files for the import tests: OBJ texts with their MTL libraries and textures written
// into the scene fixture's scratch folder, the import settings put back to their defaults, and
// the per-pixel import's dialog skipped as the exchange's silent imports skip it.
#pragma once

#include "framework/images/cImage.h"
#include "framework/render/RgbaImages.h"
#include "paint/mesh/PaintMeshDialogs.h"
#include "tests/support/TextFiles.h"
#include "tests/tools/io/SceneFileFixture.h"

#include <string>

namespace importtest {

/// Two unit quads side by side in the plane z = 1, x from 2 to 4, y from 0 to 1, sharing the
/// edge x = 3; with `uvs` texture coordinates spanning the texture, with `material` one
/// material of that name from "m.mtl".
inline std::string TwoQuads(bool uvs, const std::string& material = "") {
    std::string obj = material.empty() ? "" : "mtllib m.mtl\n";
    obj += "v 2 0 1\nv 3 0 1\nv 4 0 1\nv 2 1 1\nv 3 1 1\nv 4 1 1\n";
    if (uvs) obj += "vt 0 0\nvt 0.5 0\nvt 1 0\nvt 0 1\nvt 0.5 1\nvt 1 1\n";
    if (!material.empty()) obj += "usemtl " + material + "\n";
    obj += uvs ? "f 1/1 2/2 5/5 4/4\nf 2/2 3/3 6/6 5/5\n" : "f 1 2 5 4\nf 2 3 6 5\n";
    return obj;
}

class ImportScene : public scenetest::SceneFile {
protected:
    void SetUp() override {
        scenetest::SceneFile::SetUp();
        DPS.InitialSubdivision = DPS.UVMapping = DPS.UVSetSubdivision = 0;
        DPS.WeldVertices = DPS.InvertNormals = DPS.AutoSmoothGroups = false;
        DPS.AutoSmoothLimitAngle = 30;
        Global_DontCentrify = false;
        PMS.InExchangeImport = PMS.SkipImport = true;
    }
    void TearDown() override {
        PMS.InExchangeImport = PMS.SkipImport = false;
        Global_DontCentrify = false;
        DPS.InvertNormals = false;
        DPS.InitialSubdivision = 0;
        scenetest::SceneFile::TearDown();
    }
    std::string Write(const std::string& name, const std::string& text) {
        morv_test::WriteTextFile(Path(name), text);
        return Path(name);
    }
    /// A w x h image of one colour (0xAARRGGBB) saved under the name.
    std::string Image(const std::string& name, int w, int h, unsigned colour) {
        comms::cImage image;
        EXPECT_TRUE(CreateRgbaImage(image, w, h));
        auto* px = reinterpret_cast<unsigned*>(image.GetPixels());
        for (int i = 0; i < w * h; ++i) px[i] = colour;
        // Files keep the bytes red, green, blue, alpha.
        ARGB2RGBA(image);
        EXPECT_TRUE(SaveRgbaImage(image, Path(name).c_str()));
        return Path(name);
    }
};

} // namespace importtest
