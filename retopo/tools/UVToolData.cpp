// The UV tool's scene chunk, autostore slot and stored-data file.
#include "retopo/tools/UV_map_Tool.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/platform/cLog.h"
#include "retopo/mesh/RetopoMeshHooks.h"
#include "retopo/tools/UVUndo.h"
#include "ui/tools/SceneFileHooks.h"

void UV_map_Tool::GetAutostoreData(_str& section, _str& key) {
    section.Assign("UV");
    key.Assign("uv");
}

unsigned UV_map_Tool::GetSaveMagic() { return UndoMaster::Tag("UVM1"); }

void UV_map_Tool::SaveData(BinStream& stream) { Mesh.StoreInfo(stream); }

// Clusters are expanded only after the mesh was read successfully, and the retopology mesh is
// cleaned up after that.
void UV_map_Tool::LoadData(BinStream& stream) {
    if (!Mesh.RestoreInfo(stream)) {
        comms::cLog::Warning("The UV mesh of \"%s\" is damaged: not loaded", LoadedSceneName());
        return;
    }
    ExpandClusters();
    if (Mesh.RetopoMode) Mesh.Cleanup(false);
}

bool UV_map_Tool::CanLoadData(BinStream& stream) { return ChunkReadable(stream, false); }

// Tests a chunk by reading it into a temporary mesh and stroke list, so the tool's own mesh isn't
// replaced. The stream isn't rewound here.
bool UV_map_Tool::ChunkReadable(BinStream& stream, bool withStrokes) {
    RetopoToolState* active = ActiveRetopoTool();
    bool modes[3] = {};
    // The active tool's element modes are kept aside and put back after the trial read, whether it
    // succeeds or not, so the test can't leave them switched.
    if (active != nullptr) modes[0] = active->TweakVerts, modes[1] = active->TweakEdges, modes[2] = active->TweakFaces;
    ClusteredMesh mesh;
    DrawnLines strokes;
    // Strokes follow the mesh, in the order `StoreData` writes them, and are read only if the mesh
    // was readable.
    const bool readable = mesh.RestoreInfo(stream) && (!withStrokes || strokes.Restore(&stream));
    if (active != nullptr) active->TweakVerts = modes[0], active->TweakEdges = modes[1], active->TweakFaces = modes[2];
    return readable;
}

void UV_map_Tool::StoreData(const char* fileName) {
    if (fileName == nullptr) return;
    UV_map_Tool& tool = *uvtool();
    MemoryBinStream body;
    tool.Mesh.StoreInfo(body);
    tool.Strokes.Store(&body);
    // The whole body goes to a file beside the target that replaces it only once complete.
    body.WriteToFile(fileName);
}

bool UV_map_Tool::RestoreData(const char* fileName) {
    if (fileName == nullptr) return false;
    MemoryBinStream file;
    file.ReadFromFile(fileName);
    if (file.Size() == 0) {
        comms::cLog::Warning("Can't restore the UV layout from \"%s\": the file is missing or empty", fileName);
        return false;
    }
    UV_map_Tool& tool = *uvtool();
    // The state before, recorded as the undo step only once the file was read whole.
    MemoryBinStream before;
    UV_Undo::Write(tool, false, before);
    // The vertex positions are copied before `ReadToolState` replaces the mesh, because `Submit`
    // needs the old ones afterwards.
    DynArray<comms::cVec3, 15> positions;
    positions.AddValues(tool.Mesh.Verts.GetValues(), tool.Mesh.Verts.NValues);
    // Reading of the snapshot starts past its first four bytes, while the file begins directly
    // with the mesh and is read from 0.
    before.SetReadPos(4);
    file.SetReadPos(0);
    // On failure the function leaves before `Submit`, so a damaged file adds no undo step.
    if (!ReadToolState(tool, file, before)) {
        comms::cLog::Warning("Can't restore the UV layout from \"%s\": the file is damaged", fileName);
        return false;
    }
    UV_Undo::Submit(tool, before, positions);
    ExpandClusters();
    return true;
}
