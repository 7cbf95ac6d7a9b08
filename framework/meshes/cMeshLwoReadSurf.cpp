// The reader's "CLIP" and "SURF" chunks: texture clips, surfaces with their texture blocks.
#include "framework/meshes/LwoChunks.h"
#include "framework/meshes/LwoNodes.h"
#include "framework/meshes/cMeshLwoReadState.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cLog.h"

#include <algorithm>
#include <vector>

namespace comms {
namespace lworead {

namespace {

// One sub-chunk header (ID4, U2 size) at the position; `end` is where the next one starts. False,
// with the file marked damaged, when the sub-chunk passes its parent's limit.
bool SubChunk(DecodeState& s, unsigned int* id, int* end, const char* indent, unsigned int* bodySize = nullptr) {
    *id = s.ID4();
    const unsigned int size = s.U2();
    if (bodySize != nullptr) *bodySize = size;
    if (s.Bad) return false;
    cLog::Message("%s%s : %d", indent, getid(*id), static_cast<int>(size));
    const int start = s.File.Pos;
    if (static_cast<int>(size) > s.Limit - start) {
        s.Fail("sub-chunk \"%s\" of %u bytes passes the end of its chunk", getid(*id), size);
        return false;
    }
    *end = std::min(start + static_cast<int>((size + 1) & ~1u), s.Limit);
    return true;
}

// Runs `body(id, size)` with the reads limited to each sub-chunk, then moves to its end.
template <class Body> void EachSubChunk(DecodeState& s, const char* indent, Body body) {
    const int parentLimit = s.Limit;
    while (s.More()) {
        unsigned int id = 0, size = 0;
        int end = 0;
        if (!SubChunk(s, &id, &end, indent, &size)) return;
        s.Limit = end;
        body(id, static_cast<int>(size));
        s.Limit = parentLimit;
        if (s.Bad) return;
        s.File.Pos = end;
    }
}

// The texture file of a clip: its own name when that opens, else the name in the LWO file's
// folder; the last clip of that index wins. Empty when no clip has the index.
std::string ResolveClip(const DecodeState& s, unsigned int index) {
    std::vector<char> drive(kSplitPathBufferSize), folder(kSplitPathBufferSize);
    std::vector<char> name(kSplitPathBufferSize), extension(kSplitPathBufferSize);
    _splitpath(s.File.Name.ToCharPtr(), drive.data(), folder.data(), name.data(), extension.data());
    std::string result;
    for (const LwoClip& clip : s.Clips) {
        if (clip.Index != index) continue;
        if (CheckIfExists(clip.FileName.c_str()))
            result = clip.FileName;
        else
            result = std::string(drive.data()) + folder.data() + clip.FileName;
    }
    return result;
}

bool HasClip(const DecodeState& s, unsigned int index) {
    return std::any_of(s.Clips.begin(), s.Clips.end(),
                       [index](const LwoClip& clip) { return clip.Index == index; });
}

// The "IMAP" block header: its ordinal string, then the channel when its first sub-chunk is
// "CHAN" (0 for a colour map, 1 for a specular one; other channels keep `channel`).
void ReadImap(DecodeState& s, int* channel) {
    s.S0();  // the ordinal string orders blocks only
    unsigned int id = 0;
    int end = 0;
    if (!s.More() || !SubChunk(s, &id, &end, "            ")) return;
    if (id == LwoId("CHAN")) {
        const int limit = s.Limit;
        s.Limit = end;
        const unsigned int chan = s.ID4();
        s.Limit = limit;
        if (chan == LwoId("COLR") || chan == LwoId("DIFF")) *channel = 0;
        else if (chan == LwoId("SPEC")) *channel = 1;
        cLog::Message("            channel : %s", getid(chan));
    }
    s.File.Pos = end;
}

void ReadBlok(DecodeState& s) {
    int channel = -1;
    EachSubChunk(s, "        ", [&](unsigned int id, int) {
        if (id == LwoId("IMAP")) {
            ReadImap(s, &channel);
        } else if (id == LwoId("IMAG")) {
            const unsigned int clip = s.VX();
            if (s.Bad) return;
            cLog::Message("        Image idx: %d", static_cast<int>(clip));
            if (!HasClip(s, clip)) {
                s.Fail("a texture names clip %u that the file does not hold", clip);
                return;
            }
            if (channel < 0) return;
            const std::string path = ResolveClip(s, clip);
            if (!path.empty()) {
                cSurface& surface = s.Mesh.Materials[s.Mesh.Materials.Count() - 1];
                surface.Maps[channel].File = path.c_str();
            }
        }
    });
}

void SetGrey(cColor& color, float value) { color.r = color.g = color.b = value; }

// A polygon's UV set: the first set that gives every corner a UV (the entry added last wins).
// When none does, every corner is left without a UV and the set stays as it was.
void ChooseUvSet(DecodeState& s, int poly) {
    cList<cVec<int, 3>>& raw = s.Mesh.Raw;
    const int head = s.PolyHead[poly];
    const int n = raw[head][0];
    if (n == 0) {
        s.PolyUvSet[poly] = 0;
        return;
    }
    for (int set = 0; set < static_cast<int>(s.UvSets.size()); ++set) {
        bool covered = true;
        for (int c = 1; c <= n; ++c) raw[head + c][1] = -1;
        for (int c = 1; c <= n && covered; ++c) {
            hash_context ctx;
            s.PointUvs.start_scan(raw[head + c][0], ctx);
            while (const UvLink* link = s.PointUvs.next(ctx))
                if (link->Set == set && (link->Poly == -1 || link->Poly == poly))
                    raw[head + c][1] = link->Uv;
            covered = raw[head + c][1] >= 0;
        }
        if (covered) {
            s.PolyUvSet[poly] = set;
            return;
        }
    }
    for (int c = 1; c <= n; ++c) raw[head + c][1] = -1;
}

// Gives the polygons waiting for a surface named `name` the new surface's index.
void ClaimPolygons(DecodeState& s, const std::string& name) {
    const int surface = s.Mesh.Materials.Count();
    std::vector<int> tagMap(s.Tags.size());
    for (size_t t = 0; t < s.Tags.size(); ++t) tagMap[t] = s.Tags[t] == name ? surface : -1;
    for (int poly = 0; poly < static_cast<int>(s.PolyHead.size()); ++poly) {
        int& packed = s.Mesh.Raw[s.PolyHead[poly]][1];
        if (packed <= 0x3FFFFFFF) continue;
        const size_t tag = static_cast<size_t>(packed & 0xFFFF);
        if (tag >= tagMap.size() || tagMap[tag] < 0) continue;
        packed = surface;
        if (!s.UvSets.empty()) ChooseUvSet(s, poly);
    }
}

void ReadSurfSub(DecodeState& s, cSurface& surface, unsigned int id, int size) {
    if (id == LwoId("COLR")) {
        surface.Color.r = s.F4();
        surface.Color.g = s.F4();
        surface.Color.b = s.F4();
    } else if (id == LwoId("DIFF")) {
        SetGrey(surface.Diffuse, s.F4());
    } else if (id == LwoId("SPEC")) {
        SetGrey(surface.Specular, s.F4());
    } else if (id == LwoId("GLOS")) {
        SetGrey(surface.Gloss, s.F4());
    } else if (id == LwoId("REFL")) {
        surface.Reflection = s.F4();
    } else if (id == LwoId("TRAN")) {
        surface.Transparency = s.F4();
    } else if (id == LwoId("TRNL")) {
        surface.Translucency = s.F4();
    } else if (id == LwoId("LUMI")) {
        surface.Luminosity = s.F4();
    } else if (id == LwoId("SMAN")) {
        surface.Smoothing = true;
        surface.SmoothingAngle = static_cast<float>(3.1415926 - static_cast<double>(s.F4()));
    } else if (id == LwoId("NODS")) {
        cSurface::Chunk chunk;
        chunk.Tag = static_cast<int>(LwoId("NODS"));
        chunk.Data.AddRange(s.File.Data + s.File.Pos, size);
        surface.Chunks.Add(chunk);
        // The graph is read (and logged) from a copy; the surface keeps only the bytes.
        cFile nodes;
        nodes.Copy(s.File.Data + s.File.Pos, size, s.File.Name.ToCharPtr());
        LwoNodeRoot root;
        root.Restore(nodes);
    } else if (id == LwoId("BLOK")) {
        ReadBlok(s);
    }
}

} // namespace

void ReadClip(DecodeState& s) {
    const unsigned int index = s.U4();
    EachSubChunk(s, "    ", [&](unsigned int id, int) {
        if (id != LwoId("STIL")) return;
        LwoClip clip;
        clip.FileName = s.S0();
        clip.Index = index;
        if (s.Bad) return;
        s.Clips.push_back(clip);
        cLog::Message("texture = %s ID=%d", clip.FileName.c_str(), static_cast<int>(index));
    });
}

void ReadSurf(DecodeState& s) {
    const std::string name = s.S0();
    if (s.Bad) return;
    ClaimPolygons(s, name);
    cSurface fresh;
    fresh.Name = name.c_str();
    s.Mesh.Materials.Add(fresh);
    cLog::Message("Surface name: %s", name.c_str());
    const std::string source = s.S0();
    if (s.Bad) return;
    cLog::Message("Source: %s", source.c_str());
    EachSubChunk(s, "    ", [&](unsigned int id, int size) {
        ReadSurfSub(s, s.Mesh.Materials[s.Mesh.Materials.Count() - 1], id, size);
    });
}

} // namespace lworead
} // namespace comms
