// Feeds arbitrary bytes as the retopology tool's "RTP1" or the UV tool's "UVM1" chunk (the first
// byte picks) of a small scene file, opened by the scene loader as a user opens a scene: the
// whole file is checked, every tool is asked about its chunk, and only then is the scene
// replaced. Nothing may crash or hang, and a refused file must leave the tools' meshes and the
// strokes byte for byte as they were.
#include "FuzzFolder.h"
#include "FuzzPaintMesh.h"
#include "FuzzRetopoMesh.h"
#include "FuzzSceneLoad.h"

#include "ClassEngine/reflection/BinFile.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "retopo/tools/UV_map_Tool.h"
#include "tools/io/SceneLoader.h"
#include "tools/io/SceneWriter.h"
#include "ui/tools/UndoMaster.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The scene file's blocks before the tool chunks: written before the retopology tools are
// installed, so that it holds no chunk of theirs.
Bytes g_SceneHead;

void PutWord(Bytes& b, unsigned w) {
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<unsigned char>(w >> (8 * k)));
}

// What the two tools hold: their mesh records and the retopology strokes.
Bytes State() {
    MemoryBinStream s;
    m_RetopoTool.Mesh.StoreInfo(s);
    m_RetopoTool.Strokes.Store(&s);
    m_uv_map_Tool.Mesh.StoreInfo(s);
    return Bytes(s.GetData(), s.GetData() + s.Size());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    PrepareFuzzSceneLoad();
    PolyMesh mesh;
    BuildFuzzPaintMesh(mesh);
    MemoryBinStream head;
    WriteSceneBlocks(mesh, head);
    g_SceneHead.assign(head.GetData(), head.GetData() + head.Size());
    InstallRetopoTool();
    InstallUV_map_Tool();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1 << 20)) return 0;
    Bytes file = g_SceneHead;
    PutWord(file, UndoMaster::Tag(data[0] % 2 == 0 ? "RTP1" : "UVM1"));
    PutWord(file, static_cast<unsigned>(size - 1));
    file.insert(file.end(), data + 1, data + size);
    const std::string path = FuzzFolder() + "chunk.hrb";
    if (!BinFile::SaveWhole(path.c_str(), file.data(), static_cast<long long>(file.size()))) abort();

    for (UV_map_Tool* tool : {static_cast<UV_map_Tool*>(&m_RetopoTool), &m_uv_map_Tool}) {
        tool->Mesh.Clear();
        tool->Strokes.Clear();
        BuildFuzzRetopoMesh(tool->Mesh);
        // As after every load: the islands are the mesh's, so a trial read that rebuilds them
        // changes nothing.
        tool->ExpandClusters();
    }
    const Bytes before = State();
    const std::unique_ptr<PolyMesh> mesh = std::make_unique<PolyMesh>();
    if (!LoadMesh(*mesh, path.c_str()) && State() != before) abort();
    return 0;
}
