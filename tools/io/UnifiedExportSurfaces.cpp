// The surfaces of the unified export and the maps they name: each UV set's maps are rendered
// once, by the first of its materials met, and every material of the set names them.
#include "framework/meshes/MeshFloatText.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/DispMapFiles.h"
#include "tools/io/ExportOpt.h"
#include "tools/io/LayerMaps.h"
#include "tools/io/NormalMapFiles.h"
#include "tools/io/SmoothSurface.h"
#include "tools/io/UnifiedExport.h"
#include "tools/io/UnifiedExportSteps.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kImageExt[4] = {"tga", "bmp", "png", "jpg"};
// Three formats per depth: DisplDepth 2 with DisplExt 1 gives index 7, which is "exr". The
// repeated entries keep the rows equally long, so the index formula in DisplExt works for each
// depth.
const char* const kDisplExt[9] = {"bmp", "tga", "png", "tif", "tif", "tif", "tiff", "exr", "exr"};

// The parameter is unsigned, so a negative setting wraps to a large value and falls back to "tga"
// like any other index past the table.
const char* ImageExt(unsigned index) { return kImageExt[index < 4 ? index : 0]; }
const char* DisplExt() {
    const unsigned index = bc.DisplDepth * 3 + bc.DisplExt;
    return kDisplExt[index < 9 ? index : 0];
}

// A file's identity, to tell whether a saver replaced it: savers write a new file beside the
// target and rename it over, so a written map has a new inode or change time.
struct FileStamp {
    bool exists = false;
    ino_t inode = 0;
    long long changed = 0;
};
FileStamp Stamp(const std::string& path) {
    struct stat s {};
    // A failed stat, as for a file that does not exist yet, leaves `exists` false.
    if (stat(path.c_str(), &s) != 0) return {};
    // Seconds and nanoseconds are merged into one 64-bit number, so two writes within the same
    // second can still be told apart.
    return {true, s.st_ino, (long long)s.st_ctim.tv_sec * 1000000000LL + s.st_ctim.tv_nsec};
}
bool Replaced(const FileStamp& before, const std::string& path) {
    const FileStamp after = Stamp(path);
    return after.exists && (!before.exists || after.inode != before.inode || after.changed != before.changed);
}

// What one UV set's maps came to: the full paths written (empty when not written) and the
// displacement scale.
struct SetMaps {
    std::string color, specular, displacement, normal;
    float scale = 0;
};

// The last UV set, in UV set order, whose material list holds the material; -1 for none.
int UVSetOf(PolyMesh& m, int material) {
    // The search runs on after a match, so a later set wins: a material listed in sets 0 and 2
    // gives 2.
    int found = -1;
    for (int s = 0; s < m.UVSets.NValues; ++s)
        for (int k = 0; k < m.UVSets[s]->MtlsList.NValues; ++k)
            if (m.UVSets[s]->MtlsList[k]->MtlIndex == material) found = s;
    return found;
}

// A record is four consecutive entries in this order; leaving one out would shift all records
// after it.
void ListUsed(const char* material, const char* set, const std::string& kind, const std::string& path) {
    AddUsedTexture(material);
    AddUsedTexture(set);
    AddUsedTexture(kind.c_str());
    AddUsedTexture(path.c_str());
}

// Runs `save` and gives the path when it produced the file, else "".
template <class F>
std::string Saved(const std::string& path, F save) {
    // Taken before the save, because a file from an earlier export may already lie at this path,
    // and finding it afterwards would not show that this save worked.
    const FileStamp before = Stamp(path);
    save(path.c_str());
    return Replaced(before, path) ? path : std::string();
}

// The set is not a parameter: the caller must have made it current on the mesh, and `n` and `s` go
// into the file names alone. A map that is switched off or was not written leaves its path empty.
SetMaps RenderSetMaps(UnifiedExportRun& run, const std::string& n, const std::string& s) {
    PolyMesh& m = run.mesh;
    const bool currentOnly = PolyMesh::UseOriginalUVforExport;
    const std::string folder = run.textureFolder;
    SetMaps maps;
    if (bc.ExportColor)
        maps.color = Saved(folder + n + "_" + s + "_color." + ImageExt(bc.ColorFileExtension),
                           [&](const char* p) { SaveTexture(m, p, currentOnly); });
    if (bc.ExportSpecular)
        maps.specular = Saved(folder + n + "_" + s + "_specular." + ImageExt(bc.SpecNormExtension),
                              [&](const char* p) { SaveSpecular(m, p, currentOnly); });
    if (bc.ExportDispl) {
        // The flag is global and meant for this save alone; an early exit added before it is
        // cleared would leave it raised for later saves.
        SkipHeightMBox = true;
        maps.displacement = Saved(folder + n + "_" + s + "_disp." + DisplExt(), [&](const char* p) {
            if (!run.lowPoly && bc.DisplDepth == 0 && !run.perPixel) {
                // The callee gets a bare pointer without a count, so the array has one entry per
                // mesh vertex. Container positions include the mesh shift, which is taken off
                // here; a vertex past the container's end uses the mesh's own coordinates.
                std::vector<comms::cVec3> positions(size_t(m.Verts.NValues));
                for (int v = 0; v < m.Verts.NValues; ++v)
                    positions[size_t(v)] = v < run.container.Positions.Count()
                                               ? run.container.Positions[v] - m.Shift
                                               : comms::cVec3(m.Verts[v].x, m.Verts[v].y, m.Verts[v].z);
                if (!positions.empty()) CreateInterpolatedPositions(positions.data());
                maps.scale = SaveMidPolyDisplacement(m, p, currentOnly);
            } else {
                maps.scale = SaveAllLayersDisplacement(m, p, currentOnly, int(bc.DisplNorm));
            }
        });
        SkipHeightMBox = false;
    }
    // The face table is dereferenced here, so `run.faces` must be set before a run with normal
    // maps switched on.
    if (bc.ExportNormalmap)
        maps.normal = Saved(folder + n + "_" + s + "_nmap." + ImageExt(bc.SpecNormExtension),
                            [&](const char* p) { CreateTangentSpaceNormalMap(m, *run.faces, p, true); });
    return maps;
}

// The displacement slot: the path alone for zero-based values, else the scale before it.
std::string DisplacementSlot(float scale, const std::string& path) {
    if (bc.DisplNorm == ZEROBASED) return path;
    // A scale of 0.5 gives "-bm 0.500000 " in front of the path. The longest finite float makes a
    // prefix of 52 characters, which fits.
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "-bm %f ", scale);
    return prefix + path;
}

} // namespace

// Adds one surface per material in material order, also for a material without a UV set. A set is
// rendered when its first material is met, and its paths are kept for the later ones. The mesh's
// current target is left at the last set handled.
void FillExportSurfaces(UnifiedExportRun& run) {
    PolyMesh& m = run.mesh;
    m.SetupUVIds();
    std::vector<SetMaps> rendered(size_t(m.UVSets.NValues));
    // Kept apart from the paths: a set whose saves all failed has nothing but empty paths, and
    // this mark stops a second attempt at its next material.
    std::vector<bool> met(size_t(m.UVSets.NValues), false);
    const std::string n = run.target.name;
    for (int material = 0; material < m.Materials.NValues; ++material) {
        OneMaterial& mtl = *m.Materials[material];
        comms::cSurface surface = mtl.Surface;
        surface.Name = mtl.Name.GetText();
        surface.Smoothing = mtl.UseLimitAngle;
        surface.SmoothingAngle = mtl.LimitAngleRadians();
        // The copied surface may bring map names of its own. Once cleared, a slot stays empty when
        // its map is switched off or the material has no set.
        for (int slot = 0; slot < 4; ++slot) surface.Maps[slot].File = "";
        const int set = UVSetOf(m, material);
        if (set >= 0) {
            const std::string s = FileNamePart(m.UVSets[set]->Name.GetText());
            const char* setName = m.UVSets[set]->Name.GetText();
            const bool isNew = !met[size_t(set)];
            met[size_t(set)] = true;
            const std::string base = n + "_" + s;
            // The slots first get bare file names. The full path replaces a name further down when
            // the map was written, so a failed save leaves the bare name in place.
            if (bc.ExportColor) surface.Maps[0].File = (base + "_color." + ImageExt(bc.ColorFileExtension)).c_str();
            if (bc.ExportSpecular) surface.Maps[1].File = (base + "_specular." + ImageExt(bc.SpecNormExtension)).c_str();
            if (bc.ExportDispl) surface.Maps[2].File = (base + "_disp." + DisplExt()).c_str();
            if (bc.ExportNormalmap) surface.Maps[3].File = (base + "_nmap." + ImageExt(bc.SpecNormExtension)).c_str();
            // The savers learn the set through this mesh state, so it has to be in place before
            // RenderSetMaps runs.
            m.CurrRT = set;
            m.CurrMtl = -2;
            m.SelRTSize();
            SetMaps& maps = rendered[size_t(set)];
            if (isNew) maps = RenderSetMaps(run, n, s);
            if (!maps.color.empty()) {
                ListUsed(mtl.Name.GetText(), setName, "color", maps.color);
                surface.Maps[0].File = maps.color.c_str();
            }
            if (!maps.specular.empty()) {
                ListUsed(mtl.Name.GetText(), setName, "specular", maps.specular);
                surface.Maps[1].File = maps.specular.c_str();
            }
            if (!maps.displacement.empty()) {
                // The displacement is listed once per set with its scale in the kind text, while
                // the slot and the bump strength are filled for each material of the set. A scale
                // of 2 gives a bump strength of 0.5.
                if (isNew)
                    ListUsed(mtl.Name.GetText(), setName, std::string("displacement ") + WriteFloat(maps.scale),
                             maps.displacement);
                surface.BumpStrength = maps.scale * 0.25f;
                surface.Maps[2].File = DisplacementSlot(maps.scale, maps.displacement).c_str();
            }
            if (isNew && !maps.normal.empty()) {
                ListUsed(mtl.Name.GetText(), setName, "normalmap", maps.normal);
                surface.Maps[3].File = maps.normal.c_str();
            }
        }
        run.container.Materials.Add(surface);
    }
}
