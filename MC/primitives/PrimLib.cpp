// The preset mesh library: read once, kept for the run, searched by exact path.
#include "MC/primitives/PrimLib.h"

#include <cstring>

#include "MC/render/staticmesh/StaticFromRawMesh.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/render/BaseMesh.h"

DynArray<PrimLibEntry*, 16> PrimLib;

PrimLibEntry::~PrimLibEntry() {
    delete RenderMesh;
    delete Mesh;
}

PrimLibEntry* GetPrim(const char* path, bool flat) {
    if (path == nullptr) return nullptr;
    // Made with the first entry, after the library, so the entries go before it at exit.
    static struct LibraryOwner {
        ~LibraryOwner() { FreeMeshLib(); }
    } owner;
    for (int i = 0; i < PrimLib.NValues; i++)
        if (std::strcmp(PrimLib[i]->GetText(), path) == 0) return PrimLib[i];
    PrimLibEntry* entry = new PrimLibEntry(path);
    entry->Mesh = comms::cMeshIO::LoadMesh(path);
    if (entry->Mesh != nullptr)
        entry->RenderMesh = flat ? CreateStaticFromRawMesh2(entry->Mesh) : CreateStaticFromRawMesh(entry->Mesh);
    PrimLib.Add(entry);
    return entry;
}

void FreeMeshLib() {
    for (int i = 0; i < PrimLib.NValues; i++) delete PrimLib[i];
    PrimLib.Clear();
}
