// The preset mesh library: read once, kept for the run (render meshes for each device), searched
// by exact path.
#include "MC/primitives/PrimLib.h"

#include <cstring>

#include "MC/render/staticmesh/StaticFromRawMesh.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/cRender.h"

DynArray<PrimLibEntry*, 16> PrimLib;

PrimLibEntry::~PrimLibEntry() {
    delete RenderMesh;
    delete Mesh;
}

namespace {

void MakeRenderMesh(PrimLibEntry& entry) {
    if (entry.Mesh != nullptr)
        entry.RenderMesh = entry.Flat ? CreateStaticFromRawMesh2(entry.Mesh) : CreateStaticFromRawMesh(entry.Mesh);
}

} // namespace

PrimLibEntry* GetPrim(const char* path, bool flat) {
    if (path == nullptr) return nullptr;
    // Made with the first entry, after the library, so the entries go before it at exit.
    static struct LibraryOwner {
        ~LibraryOwner() { FreeMeshLib(); }
    } owner;
    // The render meshes live in the buffers of the device they were first drawn with: a device
    // made again gets them anew from the kept meshes.
    static int generation = comms::cRender::GetDeviceGeneration();
    if (generation != comms::cRender::GetDeviceGeneration()) {
        generation = comms::cRender::GetDeviceGeneration();
        for (int i = 0; i < PrimLib.NValues; i++) {
            PrimLibEntry* entry = PrimLib[i];
            DeleteMeshOfGoneDevice(entry->RenderMesh);
            entry->RenderMesh = nullptr;
            MakeRenderMesh(*entry);
        }
    }
    for (int i = 0; i < PrimLib.NValues; i++)
        if (std::strcmp(PrimLib[i]->GetText(), path) == 0) return PrimLib[i];
    PrimLibEntry* entry = new PrimLibEntry(path);
    entry->Mesh = comms::cMeshIO::LoadMesh(path);
    entry->Flat = flat;
    MakeRenderMesh(*entry);
    PrimLib.Add(entry);
    return entry;
}

void FreeMeshLib() {
    for (int i = 0; i < PrimLib.NValues; i++) delete PrimLib[i];
    PrimLib.Clear();
}
