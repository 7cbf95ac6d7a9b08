// The benchmarks' scene: one layer of the layer tree showing the meshed sphere volume, current,
// in a work folder of its own that goes at exit; made once per program.
#pragma once

#include "MC/picking/PickingInstall.h"
#include "MC/surface/SurfaceInstall.h"
#include "MC/volume/VoxTreeBranch.h"
#include "bench/SphereVolume.h"
#include "framework/platform/Main.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace bench {

/// The scene's volume; `pattern` names the work folder ("/tmp/<name>XXXXXX"), `prepare` runs
/// after the hooks are installed and before the sphere is made.
inline VolumeObject* SphereScene(const char* pattern, void (*prepare)() = nullptr) {
    static VolumeObject* v = [pattern, prepare] {
        static std::string folder = [pattern] {
            std::string name = pattern;
            return std::string(mkdtemp(&name[0]) != nullptr ? name : "/tmp");
        }();
        std::atexit([] { std::system(("rm -rf '" + folder + "'").c_str()); });
        cMain_WorkPath = folder.c_str();
        InstallSurfaceHooks();
        InstallPickingHooks();
        if (prepare != nullptr) prepare();
        VolumeObject* made = MakeSphere(true).release();
        made->UpdateMesh(false);
        VTree.Add(made);
        VoxTreeBranch* layer = new VoxTreeBranch;
        layer->Volume = made;
        layer->Parent = &RootVTree;
        RootVTree.ChildObjects.Add(layer);
        CurVObj = made;
        return made;
    }();
    return v;
}

} // namespace bench
