/// The working state of one LWO decode, shared by the reader's chunk handlers: reads bounded by
/// the current chunk or sub-chunk, the tag, clip and UV set lists and the point-to-UV tables.
#pragma once

#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/uni_hash.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/cFile.h"

#include <string>
#include <vector>

namespace comms {
namespace lworead {

/// A UV of a point: its index in `TexCoords`, its UV set and its polygon (-1 for a map entry
/// shared by every polygon of the point).
struct UvLink {
    int Uv = -1;
    int Set = -1;
    int Poly = -1;
};

/// A per-polygon UV already stored for a point, so that equal ones share one `TexCoords` entry.
struct UvSeen {
    int Set = -1;
    int Uv = -1;
    float u = 0.0f;
    float v = 0.0f;
};

struct LwoClip {
    std::string FileName;
    unsigned int Index = 0;
};

class DecodeState {
public:
    DecodeState(const cFile& file, cMeshConatainer& mesh) : File(file), Mesh(mesh) {}

    // Reads that stop at `Limit`: one that would pass it yields 0 and marks the file damaged.
    unsigned int U2();
    unsigned int U4();
    unsigned int ID4();
    float F4();
    unsigned int VX();
    /// The string must end before `Limit`.
    std::string S0();
    bool More() const { return !Bad && File.Pos < Limit; }

    /// Marks the file damaged with the first reason given; later reasons are dropped.
    void Fail(const char* format, ...) __attribute__((format(printf, 2, 3)));

    /// The points of the current layer read so far.
    int LayerPoints() const { return PointsSoFar - LayerFirst; }
    /// The polygons of the most recent "POLS" chunk.
    int RecentPolys() const { return static_cast<int>(PolyHead.size()) - PolyBase; }

    const cFile& File;
    cMeshConatainer& Mesh;
    int Limit = 0;
    bool Bad = false;
    std::string Reason;

    std::vector<std::string> Tags;
    int Layer = -1;
    int LayerFirst = 0;
    int PointsSoFar = 0;
    bool SeenPoints = false;  // a "PNTS" chunk of a layer has been read
    int PolyBase = 0;
    std::vector<LwoClip> Clips;
    std::vector<std::string> UvSets;
    std::vector<int> PolyHead;   // index of each polygon's head record in `Raw`
    std::vector<int> PolyUvSet;  // each polygon's UV set, -1 until known
    uni_hash<UvLink, int, 3517, 512> PointUvs;
    uni_hash<UvSeen, int, 60000, 512> SeenUvs;
};

/// The index of `name` in the UV set list, appended when absent.
int FindUvSet(DecodeState& state, const std::string& name);
void ReadClip(DecodeState& state);
void ReadSurf(DecodeState& state);

} // namespace lworead
} // namespace comms
