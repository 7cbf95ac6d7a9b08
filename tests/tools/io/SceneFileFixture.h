// A scene paint mesh and voxel tool in a scratch folder for the scene file tests: the program's
// hooks installed, a recording renderer, helpers that build a small painted mesh, take a file
// apart into its blocks and put it together again, and the log written since the test began.
#pragma once

#include "tests/tools/io/SceneFileBlocks.h"

#include "app/Startup.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "framework/platform/cLog.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "MC/tool/VoxSculptToolInstall.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelBlocks.h"
#include "tests/MC/tool/VoxelToolFixture.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "tools/io/SceneLoader.h"
#include "tools/io/SceneWriter.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/UndoMaster.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace scenetest {

// The older form's one block at column 1, row 0 of a 32 x 32 store of render target 0: texel 5
// frozen and a padding copy of texel (3, 4), three link lists of one, two and three links, and
// a block of layer `layerID` whose texel 7 holds a depth and a colour.
inline Bytes OlderTexelStore(unsigned layerID) {
    Bytes b;
    Put(b, 0);
    Put16(b, 32);
    Put16(b, 32);
    Put(b, 1);
    Put16(b, 1);
    Put16(b, 0);
    for (int t = 0; t < kQuadTexels; ++t) {
        const bool marked = t == 5;
        Put16(b, marked ? 1234 : 0);
        PutF(b, 2.5f);
        PutF(b, 0.5f);
        // Only the low 14 bits of each coordinate and the low 4 of the kind byte count.
        Put16(b, marked ? 0xC003 : 0);
        Put16(b, marked ? 4 : 0);
        b.push_back(marked ? 0xF2 : 0x01);
        Put16(b, 0xFFFF);  // the record's last two bytes, which nothing takes
    }
    for (short first : {100, 200, 300}) {
        const int n = first / 100;
        Put16(b, unsigned(n));
        for (int k = 0; k < n; ++k) {
            PadLink l{};
            l.DstX = short(first + k);
            l.M[8] = 1;
            PutRaw(b, &l, sizeof l);
        }
    }
    Put16(b, 1);
    Put(b, layerID);
    for (int t = 0; t < kQuadTexels; ++t) {
        OneLayerPoint2D p{};
        if (t == 7) p.Depth = 0.75f, p.Color = 0x80112233u, p.Specular = 9;
        PutRaw(b, &p, sizeof p);
    }
    return b;
}

// A texel store of render target 0 in the current form: a `w` x `h` store whose blocks at these
// (column, row) places hold no freeze values and one empty block of layer `layerID` each.
inline Bytes TexelStore(unsigned w, unsigned h, const std::vector<std::pair<int, int>>& places, unsigned layerID) {
    Bytes b;
    Put(b, 0);
    Put16(b, w);
    Put16(b, h);
    Put(b, unsigned(places.size()));
    for (const auto& [col, row] : places) {
        Put16(b, unsigned(col));
        Put16(b, unsigned(row));
        Put16(b, 0);
        Put16(b, 1);
        Put16(b, layerID);
        Put16(b, 0);
    }
    return b;
}

class SceneFile : public VoxelToolScene {
protected:
    void SetUp() override {
        VoxelToolScene::SetUp();
        static const bool installed = [] {
            InstallStartupHooks();
            InstallVoxSculptTool();
            InitClassList();
            return true;
        }();
        (void)installed;
        // The start-up's boxes would take the place of the captured ones.
        comms::cCoreHooks::MessageBox = [](const char* text, const char*, int) {
            Messages().push_back(text != nullptr ? text : "");
            return 1;
        };
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::RegisterAppVertexFormats();
        PMS.Clear(false);
        UndoMaster::Changed = false;
        logStart = size_t(comms::cLog::GetLog()->Length());
    }
    void TearDown() override {
        PMS.Clear(false);
        UndoMaster::Changed = false;
        comms::cRender::Free(true);
        VoxelToolScene::TearDown();
    }

    std::string Path(const std::string& name) const { return folder + "/" + name; }

    /// What the log received since the test began.
    std::string LogSince() const {
        const comms::cStr* log = comms::cLog::GetLog();
        const std::string all = log != nullptr && log->ToCharPtr() != nullptr ? log->ToCharPtr() : "";
        return logStart < all.size() ? all.substr(logStart) : std::string();
    }
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    /// Two quads side by side with 2 x 2 grids, one material, sub-object, render target and UV set,
    /// "Layer 0" and a second layer whose texels hold distinct colours and opacities.
    static void BuildPainted(PolyMesh& m) {
        meshtest::BuildGrid(m, 2, 1, 2);
        auto* mtl = new OneMaterial;
        mtl->Name.Assign("skin");
        m.AddMaterial(mtl);
        auto* obj = new OneSubObject;
        obj->Name.Assign("body");
        m.AddSubObject(obj);
        // The program gives every render target the size of its textures.
        auto* target = new MRenderTarget;
        target->rtSizeX = target->rtSizeY = 64;
        m.RenderTargets.Add(target);
        auto* set = new RTUVSet;
        set->Name.Assign("skin");
        set->MtlsList.Add(new OneMtlInUVSet);
        m.UVSets.Add(set);
        m.GetLayer(0);
        m.GetLayer(1)->Name.Assign("paint");
        for (int f = 0; f < m.Faces.NValues; ++f) {
            // Layer 0 holds the surface itself: the texel centres on the quad.
            OneFaceLayer* base = m.GetSomeLayer(f, 0, true);
            for (int i = 0; i < 4; ++i) {
                const comms::cVec3 p(float(f) + 0.25f + 0.5f * float(i % 2), 0.25f + 0.5f * float(i / 2), 0);
                m.Faces[f].Points[i].Pos = p;
                base->Points[i] = OneLayerPoint{p, 0x00808080u, 1.0f, 0};
            }
            OneFaceLayer* l = m.GetSomeLayer(f, 1, true);
            for (int i = 0; i < 4; ++i) l->Points[i] = OneLayerPoint{comms::cVec3(0, 0, 0.5f), 0x40102030u + unsigned(i), 0.75f, 0};
            m.Faces[f].Points[1].Freeze = 0.25f;
            // Render target k paints UV set k.
            m.Faces[f].UVSetIdx = 0;
        }
        // The layers' links are written by name from this list, which the layers panel keeps.
        if (Enumerator* links = ENUM.Get("$LRLINKAGELIST")) {
            links->Clear();
            links->Add("NO_LINK", 0xFFFFFFFFu);
            for (int i = 0; i < m.Layers.NValues; ++i) links->Add(m.Layers[i]->Name.GetText(), unsigned(m.Layers[i]->LayerID));
        }
    }

    /// The newest recent-file entry ("" when the list is empty).
    static std::string LastRecent() {
        const auto& recent = AppOptions::RecentFiles;
        return recent.NValues > 0 && recent[recent.NValues - 1] != nullptr ? recent[recent.NValues - 1]->GetText() : "";
    }

    Bytes Saved(const std::string& name) {
        EXPECT_TRUE(SaveMesh(PMS, Path(name).c_str()));
        return ReadFile(Path(name));
    }

    comms::cRecordingDevice* device = nullptr;
    size_t logStart = 0;
};

} // namespace scenetest
