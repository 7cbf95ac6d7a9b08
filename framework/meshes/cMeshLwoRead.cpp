/*
 * Reads an LWO2 file into a mesh container. Decode checks the form header, ReadChunks hands each
 * chunk to its reader, and FinishHeads settles the material and texture numbers once all chunks
 * are in. The readers share one DecodeState, which holds the current layer, the latest polygon
 * chunk, the tags, the UV sets and the damage flag, so chunk order matters: points, maps and
 * polygons need a layer before them, and per-polygon data refers to the polygons read last. After
 * the first failure the checked reads give zeros, and Decode discards the whole mesh.
 */
#include "framework/meshes/cMeshLwo.h"

#include "framework/meshes/LwoChunks.h"
#include "framework/meshes/cData.h"
#include "framework/meshes/cMeshLwoReadState.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace comms {
namespace lworead {

namespace {

// Whether `n` more bytes lie before the limit; marks the file damaged when not.
bool Need(DecodeState& s, int n) {
    if (s.Bad) return false;
    // The size is subtracted from the limit rather than added to the position. With a limit of
    // 100, a 4-byte value may start at byte 96 but not at 97.
    if (s.File.Pos <= s.Limit - n) return true;
    s.Fail("a value passes the end of its chunk at byte %d", s.File.Pos);
    return false;
}

void ReadTags(DecodeState& s) {
    while (s.More()) s.Tags.push_back(s.S0());
}

void ReadLayr(DecodeState& s) {
    const unsigned int number = s.U2();
    s.U2();  // flags
    for (int i = 0; i < 3; ++i) s.F4();  // the pivot is not applied to the points
    std::string name = s.S0();
    if (s.Bad) return;
    if (name.empty()) name = "Layer " + std::to_string(number);
    // Objects are numbered in order of arrival; the layer number in the file is used only for a
    // missing name.
    s.Layer = s.Mesh.Objects.Count();
    // Point indices in the file restart with each layer. After a first layer of 8 points, point 2
    // of the second layer is position 10.
    s.LayerFirst = s.PointsSoFar;
    cMeshConatainer::Object object;
    object.Name = name.c_str();
    s.Mesh.Objects.Add(object);
}

void ReadPnts(DecodeState& s, unsigned int size) {
    // Points that come before any layer are skipped without marking the file damaged, unlike
    // polygons and maps.
    if (s.Layer < 0) return;
    // A point is three 4-byte floats, so a chunk of 36 bytes holds 3 points.
    const int count = static_cast<int>(size / 12);
    for (int i = 0; i < count && !s.Bad; ++i) {
        const float x = s.F4();
        const float y = s.F4();
        const float z = s.F4();
        // Negating z mirrors the model; ReadPols reverses the corner order to match.
        s.Mesh.Positions.Add(cVec3(x, y, -z));
    }
    s.PointsSoFar += count;
    // The bucket count is set only while the table has no buckets yet, and from the first point
    // chunk alone: at least 16384, or the number of points if that is larger.
    if (!s.SeenPoints && s.PointUvs.Heads == nullptr) s.PointUvs.NBuckets = std::max(s.PointsSoFar, 16384);
    s.SeenPoints = true;
}

// A point index of the current layer; marks the file damaged when the layer has no such point.
int LayerPoint(DecodeState& s, unsigned int index) {
    if (!s.Bad && index >= static_cast<unsigned int>(s.LayerPoints()))
        s.Fail("a point index %u passes the %d points of its layer", index, s.LayerPoints());
    // The index comes back even when it is out of range, so callers must test s.Bad before they
    // use it to look anything up.
    return static_cast<int>(index);
}

// A polygon index of the most recent "POLS" chunk, made global; the same check.
int RecentPoly(DecodeState& s, unsigned int index) {
    if (!s.Bad && index >= static_cast<unsigned int>(s.RecentPolys()))
        s.Fail("a polygon index %u passes the %d polygons read", index, s.RecentPolys());
    // With 5 polygons read before the latest chunk, its polygon 2 is number 7 overall.
    return s.PolyBase + static_cast<int>(index);
}

bool NeedLayer(DecodeState& s, unsigned int id) {
    if (s.Layer < 0) s.Fail("a \"%s\" chunk comes before any layer", getid(id));
    return !s.Bad;
}

void ReadVmap(DecodeState& s, unsigned int id) {
    if (!NeedLayer(s, id)) return;
    const unsigned int type = s.ID4();
    const unsigned int dim = s.U2();
    const std::string name = s.S0();
    cLog::Message("    type: %s dim: %d name: %s", getid(type), static_cast<int>(dim), name.c_str());
    if (s.Bad) return;
    if (type == LwoId("TXUV")) {
        // Returning early is harmless to the chunks that follow, since ReadChunks moves on by the
        // chunk's stored size and not by what was read.
        if (dim != 2) return;
        const int set = FindUvSet(s, name);
        while (s.More()) {
            const int point = LayerPoint(s, s.VX());
            const float u = s.F4();
            const float v = s.F4();
            if (s.Bad) return;
            const int uv = s.Mesh.TexCoords.Add(cVec2(u, v));
            // The -1 says that the UV belongs to the point in general; ReadVmad stores a polygon
            // number there. The corners are not given this UV here.
            s.PointUvs.add(s.LayerFirst + point, UvLink{uv, set, -1});
        }
        return;
    }
    // The loop below writes Values[0] up to Values[dim - 1], so this keeps it to four values.
    if (dim > 4) return;
    cMeshConatainer::VertexMap map;
    map.Name = name.c_str();
    map.Type = static_cast<int>(type);
    const int mapIndex = s.Mesh.VertexMaps.Add(map);
    int count = 0;
    while (s.More()) {
        cMeshConatainer::VertexMapValue value;
        value.Vertex = LayerPoint(s, s.VX());
        value.Map = mapIndex;
        value.Dimension = static_cast<int>(dim);
        for (unsigned int d = 0; d < dim; ++d) value.Values[d] = s.F4();
        if (s.Bad) return;
        s.Mesh.VertexMapValues.Add(value);
        ++count;
    }
    cLog::Message("    count: %d", count);
}

void ReadPols(DecodeState& s, unsigned int id) {
    if (!NeedLayer(s, id)) return;
    s.ID4();  // "FACE", "PTCH" and the other types are read alike
    // Must be set before this chunk's polygons are added, since RecentPoly counts from here.
    s.PolyBase = static_cast<int>(s.PolyHead.size());
    cList<cVec<int, 3>>& raw = s.Mesh.Raw;
    while (s.More()) {
        // The low ten bits hold the corner count and the upper six are flags: 0x0403 is a
        // triangle.
        const int n = static_cast<int>(s.U2() & 0x3FF);
        const int head = raw.Count();
        // The material stays 0 until a "PTAG" chunk names one.
        raw.Add(cVec<int, 3>(n, 0, s.Layer));
        for (int i = 0; i < n && !s.Bad; ++i)
            raw.Add(cVec<int, 3>(s.LayerFirst + LayerPoint(s, s.VX()), -1, -1));
        if (s.Bad) return;
        // Swaps inwards from both ends, so corners 0 1 2 3 become 3 2 1 0. This makes up for the
        // negated z; points and two-corner lines have no facing and are left alone.
        for (int a = head + 1, b = head + n; n > 2 && a < b; ++a, --b) swap3(raw[a], raw[b]);
        s.PolyHead.push_back(head);
        // PolyHead and PolyUvSet run in parallel with one entry per polygon, which RecentPoly and
        // FinishHeads rely on.
        s.PolyUvSet.push_back(-1);
    }
}

// The index of a stored per-polygon UV of `point` in `set` at (u, v), or -1.
int SeenUv(DecodeState& s, int point, int set, float u, float v) {
    hash_context ctx;
    s.SeenUvs.start_scan(point, ctx);
    while (const UvSeen* seen = s.SeenUvs.next(ctx)) {
        const float du = seen->u - u;
        const float dv = seen->v - v;
        const float distance = du * du + dv * dv;
        // The distance is squared, so 1e-10 means closer than 0.00001. The set must match too,
        // because equal coordinates in two sets are kept as separate UVs.
        if (seen->Set == set && static_cast<double>(distance) < 1e-10) return seen->Uv;
    }
    return -1;
}

void ReadVmad(DecodeState& s, unsigned int id) {
    if (!NeedLayer(s, id)) return;
    // The type is read before the dimension, as they lie in the file; any other map is passed
    // over.
    if (s.ID4() != LwoId("TXUV") || s.U2() != 2) return;
    const std::string name = s.S0();
    if (s.Bad) return;
    const int set = FindUvSet(s, name);
    int count = 0;
    while (s.More()) {
        const int point = s.LayerFirst + LayerPoint(s, s.VX());
        const int poly = RecentPoly(s, s.VX());
        const float u = s.F4();
        const float v = s.F4();
        if (s.Bad) return;
        // A polygon has one set only, so the last entry read for it decides.
        s.PolyUvSet[poly] = set;
        int uv = SeenUv(s, point, set, u, v);
        if (uv < 0) {
            uv = s.Mesh.TexCoords.Add(cVec2(u, v));
            s.SeenUvs.add(point, UvSeen{set, uv, u, v});
        }
        const int head = s.PolyHead[poly];
        // Entries name a point rather than a corner, so each corner of the polygon at that point
        // gets the UV, replacing an earlier one.
        for (int c = 1; c <= s.Mesh.Raw[head][0]; ++c)
            if (s.Mesh.Raw[head + c][0] == point) s.Mesh.Raw[head + c][1] = uv;
        s.PointUvs.add(point, UvLink{uv, set, poly});
        ++count;
    }
    cLog::Message("    name :%s, %d items", name.c_str(), count);
}

void ReadPtag(DecodeState& s) {
    const unsigned int type = s.ID4();
    cLog::Message("    type: %s", getid(type));
    while (s.More()) {
        const int poly = RecentPoly(s, s.VX());
        // Read before the type is tested, so that the loop also moves forward through the tag
        // kinds it ignores.
        const unsigned int tag = s.U2();
        if (s.Bad) return;
        if (type != LwoId("SURF")) continue;
        if (tag >= s.Tags.size()) {
            s.Fail("a polygon names tag %u of %d", tag, static_cast<int>(s.Tags.size()));
            return;
        }
        // Bit 30 marks the value as a tag number and not yet a material: tag 5 is stored as
        // 0x40000005. FinishHeads treats whatever still lies above 0x3FFFFFFF as unclaimed.
        s.Mesh.Raw[s.PolyHead[poly]][1] = static_cast<int>(tag | 0x40000000u);
    }
}

// Tags that no surface claimed become material 0; the polygon's UV set becomes its texture.
void FinishHeads(DecodeState& s) {
    const int surfaces = s.Mesh.Materials.Count();
    for (size_t p = 0; p < s.PolyHead.size(); ++p) {
        int& packed = s.Mesh.Raw[s.PolyHead[p]][1];
        if (packed > 0x3FFFFFFF) packed = 0;
        unsigned int texture = 0;
        if (s.PolyUvSet[p] >= 0)
            texture = static_cast<unsigned int>(s.PolyUvSet[p]);
        else if (packed < surfaces)
            texture = 0xFFFF;
        packed = static_cast<int>(static_cast<unsigned int>(packed) | (texture << 16));
    }
}

// Runs every chunk of the form; false when the file is damaged.
bool ReadChunks(DecodeState& s, long long formEnd) {
    const cFile& file = s.File;
    while (file.Pos < file.Count) {
        if (file.Count - file.Pos < 8) {
            // Fewer than eight bytes cannot hold a chunk header. That is damage inside the form,
            // but leftover bytes behind its end are accepted.
            if (file.Pos < formEnd) s.Fail("a chunk header is cut short at byte %d", file.Pos);
            return !s.Bad;
        }
        // The limit still stands at the end of the previous chunk and would refuse the next
        // header, so it is opened to the whole file first.
        s.Limit = file.Count;
        const unsigned int id = s.ID4();
        const unsigned int size = s.U4();
        cLog::Message("%s : %d", getid(id), static_cast<int>(size));
        const int start = file.Pos;
        // Compared unsigned before the size is cast, so a value too large for an int is refused
        // instead of turning negative.
        if (size > static_cast<unsigned int>(file.Count - start)) {
            s.Fail("chunk \"%s\" of %u bytes passes the end of the file", getid(id), size);
            return false;
        }
        s.Limit = start + static_cast<int>(size);
        // Chunks are padded to an even length: one of 5 bytes takes up 6. The minimum allows for a
        // last chunk without its pad byte.
        const int next = std::min(s.Limit + static_cast<int>(size & 1), file.Count);
        if (id == LwoId("TAGS")) ReadTags(s);
        else if (id == LwoId("LAYR")) ReadLayr(s);
        else if (id == LwoId("PNTS")) ReadPnts(s, size);
        else if (id == LwoId("VMAP")) ReadVmap(s, id);
        else if (id == LwoId("POLS")) ReadPols(s, id);
        else if (id == LwoId("VMAD")) ReadVmad(s, id);
        else if (id == LwoId("PTAG")) ReadPtag(s);
        else if (id == LwoId("CLIP")) ReadClip(s);
        else if (id == LwoId("SURF")) ReadSurf(s);
        if (s.Bad) return false;
        // Set whatever the reader consumed, so unknown chunks and those left early are skipped
        // cleanly.
        file.Pos = next;
    }
    return true;
}

} // namespace

unsigned int DecodeState::U2() { return Need(*this, 2) ? ReadU2(File) : 0; }
unsigned int DecodeState::U4() { return Need(*this, 4) ? ReadU4(File) : 0; }
unsigned int DecodeState::ID4() { return Need(*this, 4) ? ReadID4(File) : 0; }
float DecodeState::F4() { return Need(*this, 4) ? ReadF4(File) : 0.0f; }

unsigned int DecodeState::VX() {
    if (!Need(*this, 2)) return 0;
    // An index takes two bytes, or four when the first is 0xFF, so the longer form needs a second
    // check before it is read.
    if (File.Data[File.Pos] == 0xFF && !Need(*this, 4)) return 0;
    return ReadVX(File);
}

std::string DecodeState::S0() {
    std::string text;
    if (!Bad && !ReadS0(File, Limit, &text)) Fail("a name runs past the end of its chunk");
    return text;
}

void DecodeState::Fail(const char* format, ...) {
    // Only the first failure is kept; later ones would merely follow from it.
    if (Bad) return;
    Bad = true;
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Reason = text;
}

int FindUvSet(DecodeState& state, const std::string& name) {
    const auto found = std::find(state.UvSets.begin(), state.UvSets.end(), name);
    // A set's index never changes once given, since names are only appended. It becomes the
    // texture number in the polygon heads.
    if (found != state.UvSets.end()) return static_cast<int>(found - state.UvSets.begin());
    state.UvSets.push_back(name);
    return static_cast<int>(state.UvSets.size()) - 1;
}

} // namespace lworead

cMeshConatainer* cMeshLwo::Decode(cData& data) {
    // The stream's own contents are not used: the file is loaded again below from the path, which
    // is still read after this call.
    data.Clear();
    cFile file;
    if (!cIO::LoadFile(data.FilePn.ToCharPtr(), &file, true)) return nullptr;  // it has said why
    const char* name = file.Name.IsEmpty() ? data.FilePn.ToCharPtr() : file.Name.ToCharPtr();
    cLog::Message("Reading %s", name);
    cMeshConatainer* mesh = new cMeshConatainer;
    lworead::DecodeState state(file, *mesh);
    // Has to be set before the first read, because each read is checked against it.
    state.Limit = file.Count;
    if (state.ID4() != LwoId("FORM")) {
        cLog::Warning("cMeshLwo: \"%s\" is not an IFF file; nothing read.", name);
        delete mesh;
        return nullptr;
    }
    const unsigned int formSize = state.U4();
    const unsigned int type = state.ID4();
    if (type == LwoId("LWOB")) {
        ShowMessageBox(TextManager::GetText("OLD_LWO"), "Warning", 0);
        // The older format gives the user a message and an empty container, not null.
        return mesh;
    }
    if (type != LwoId("LWO2")) {
        cLog::Warning("cMeshLwo: \"%s\" holds no LWO2 object; nothing read.", name);
        delete mesh;
        return nullptr;
    }
    // The stored size leaves out the 8 bytes of the form's id and size. The sum is made in 64 bits
    // because a size near the 32-bit limit would overflow.
    const long long formEnd = 8 + static_cast<long long>(formSize);
    if (formEnd > file.Count) state.Fail("the form of %u bytes is cut short", formSize);
    if (state.Bad || !lworead::ReadChunks(state, formEnd)) {
        cLog::Warning("cMeshLwo: \"%s\" is damaged (%s); nothing read.", name, state.Reason.c_str());
        delete mesh;
        return nullptr;
    }
    lworead::FinishHeads(state);
    // Added in the order of the set numbers, so the texture number in a head finds its name in
    // this list.
    for (const std::string& set : state.UvSets) mesh->TextureNames.Add(cStr(set.c_str()));
    return mesh;
}

} // namespace comms
