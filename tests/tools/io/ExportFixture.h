// The scene mesh as the model writers see it: a grid of unit quads whose surface points lie on
// their quads lifted to a height, with named UV sets, materials and objects, in a temporary
// folder that is also the current folder (the export settings file lands there).
#pragma once

#include "framework/core/EdgeFill.h"
#include "framework/images/cImages.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cLog.h"
#include "framework/render/cRender.h"
#include "paint/mesh/PolyMesh.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/io/LayerMapFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace exporttest {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The lines of `text` that start with `prefix`.
inline std::vector<std::string> LinesStarting(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
    return lines;
}

class SceneMeshExport : public ::testing::Test {
protected:
    TempFolder folder{"morv_export"};
    std::string previousFolder;
    size_t logStart = 0;

    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        char here[4096];
        previousFolder = getcwd(here, sizeof here) != nullptr ? here : "/tmp";
        ASSERT_EQ(chdir(folder.Path().c_str()), 0);
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        EdgeFillHooks::FillBordersMode = [] { return 1; };
        EdgeFillHooks::BorderEdgesWidth = [] { return 2; };
        PMS.Clear(true);
        comms::cMessageBoxHost::ClearScript();
        logStart = Log().size();
    }
    void TearDown() override {
        comms::cMessageBoxHost::ClearScript();
        EdgeFillHooks::FillBordersMode = nullptr;
        EdgeFillHooks::BorderEdgesWidth = nullptr;
        comms::cRender::s_Images = nullptr;
        PMS.Clear(true);
        PolyMesh::UseOriginalUVforExport = true;
        ASSERT_EQ(chdir(previousFolder.c_str()), 0);
    }

    /// A w x h grid in PMS with g x g surface points per face lying on the quads at height z;
    /// one material, object and UV set, named as given; UV set texture size `texSize`.
    void BuildScene(int w, int h, int g, float z, int texSize = 0, const char* uvName = "skin",
                    const char* object = "body") {
        meshtest::BuildGrid(PMS, w, h, g);
        for (int f = 0; f < w * h; ++f) iotest::PlaceOnQuad(PMS, f, f % w, f / w, z);
        AddMaterial("mat0");
        AddObject(object);
        AddUVSet(uvName, texSize, {0});
    }
    static void AddMaterial(const char* name) {
        auto* m = new OneMaterial;
        m->Name.Assign(name);
        PMS.Materials.Add(m);
    }
    static void AddObject(const char* name) {
        auto* o = new OneSubObject;
        o->Name.Assign(name);
        PMS.SubObjects.Add(o);
    }
    static void AddUVSet(const char* name, int texSize, std::vector<int> materials) {
        auto* set = new RTUVSet;
        set->Name.Assign(name);
        set->uvTexSizeX = set->uvTexSizeY = texSize;
        for (int m : materials) {
            set->AddMaterial();
            set->MtlsList[set->MtlsList.NValues - 1]->MtlIndex = m;
        }
        PMS.UVSets.Add(set);
    }

    std::string Path(const std::string& name) const { return folder / name; }
    static std::string Log() { return maptest::Maps::Log(); }
    std::string LogSince() const {
        const std::string all = Log();
        return logStart < all.size() ? all.substr(logStart) : std::string();
    }
    std::vector<VertexPos> Vertices() const {
        std::vector<VertexPos> v;
        for (int i = 0; i < PMS.Verts.NValues; ++i) v.push_back(PMS.Verts[i]);
        return v;
    }
};

} // namespace exporttest
