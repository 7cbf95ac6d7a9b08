// Scratch folders, small files and log reading for the mesh codec tests.
#pragma once

#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/cLog.h"
#include "tests/support/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace meshtest {

/// A folder of its own under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        path = MakeTempFolder("morv_meshes_");
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

inline void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Marks the log's end; `Since` gives what was logged after it.
class LogMark {
public:
    LogMark() : at(comms::cLog::GetLog()->Length()) {}
    std::string Since() const { return comms::cLog::GetLog()->ToCharPtr() + at; }
    /// Lines logged since the mark that hold `text`.
    int Lines(const std::string& text) const {
        std::stringstream s(Since());
        std::string line;
        int n = 0;
        while (std::getline(s, line))
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

private:
    int at;
};

/// Output of a shell command, with its exit status.
inline std::string Run(const std::string& command, int* status) {
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (p == nullptr) {
        *status = -1;
        return out;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), p)) > 0) out.append(buf, n);
    *status = pclose(p);
    return out;
}

inline bool HasTool(const char* name) {
    int status = 0;
    Run(std::string("command -v ") + name, &status);
    return status == 0;
}

/// The start of a Blender script that reads the OBJ file its last argument names, as one object,
/// into an empty scene (with the importer of either Blender 3 release).
inline const std::string kBlenderReadObj =
    "import bpy, sys\n"
    "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
    "path = sys.argv[-1]\n"
    "if hasattr(bpy.ops.import_scene, 'obj'):\n"
    "    bpy.ops.import_scene.obj(filepath=path, split_mode='OFF')\n"
    "else:\n"
    "    bpy.ops.wm.obj_import(filepath=path)\n";

/// Blender's output, run headless on the Python `script` (kept in `dir` as "<name>.py": the command
/// line then holds only paths) with `args` after "--"; its home, settings and cache folders are
/// in `dir`, so that it writes nothing of the user's, and it runs without sound, which would leave a
/// folder of the sound server's behind in the system's temporary folder on each run. The exit
/// status goes to `status`.
inline std::string RunBlender(const TempDir& dir, const std::string& name, const std::string& script,
                              const std::string& args, int* status) {
    const std::string file = dir.File(name + ".py");
    Write(file, script);
    const std::string home = "HOME='" + dir.path + "' XDG_CONFIG_HOME='" + dir.File("config") + "' XDG_CACHE_HOME='" +
                             dir.File("cache") + "' ";
    return Run(home + "blender -b --factory-startup -noaudio --python '" + file + "'" + (args.empty() ? "" : " -- " + args), status);
}

/// Blender's output as it writes its 2-unit cube, alone in an empty scene, to the FBX file `path`.
inline std::string BlenderCube(const TempDir& dir, const std::string& path, int* status) {
    return RunBlender(dir, "make",
                      "import bpy, sys\n"
                      "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
                      "bpy.ops.mesh.primitive_cube_add(size=2)\n"
                      "bpy.ops.export_scene.fbx(filepath=sys.argv[-1])\n",
                      "'" + path + "'", status);
}

/// Two objects, two materials: a quad of object 0 with material 0 and two triangles of
/// object 1 with material 1, with texture coordinates and normals.
inline comms::cMeshConatainer* TwoObjectMesh() {
    using comms::cVec3;
    using Rec = comms::cVec<int, 3>;
    auto* m = new comms::cMeshConatainer;
    m->Name = "two";
    const cVec3 p[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 1}, {3, 0, 1}, {3, 1, 1}, {2, 1, 1}};
    for (const cVec3& v : p) {
        m->Positions.Add(v);
        m->TexCoords.Add(comms::cVec2(v.x / 3, v.y));
        m->Normals.Add(cVec3::AxisZ);
    }
    for (const char* name : {"first", "second"}) {
        comms::cMeshConatainer::Object o;
        o.Name = name;
        m->Objects.Add(o);
        comms::cSurface s;
        s.Name = name;
        m->Materials.Add(s);
    }
    auto poly = [&](int material, int object, std::initializer_list<int> corners) {
        m->Raw.Add(Rec(static_cast<int>(corners.size()), material, object));
        for (int c : corners) m->Raw.Add(Rec(c, c, c));
    };
    poly(0, 0, {0, 1, 2, 3});
    poly(1, 1, {4, 5, 6});
    poly(1, 1, {4, 6, 7});
    return m;
}

} // namespace meshtest
