/*
 * Turns STL data into a polygon mesh and back, and copies meshes while welding nearby positions.
 * Decoding first buffers the start of the data, settles from it whether text or binary follows,
 * then sends each corner through a point hash, whose indices form the polygon stream in Raw. The
 * read position, the current line and the current facet live in the codec object, so one object
 * can decode only one stream at a time. Encoding works on a triangulated copy and picks the writer
 * by the number of triangles.
 */
#include "framework/meshes/cMeshStl.h"

#include "framework/core/FloatPointHash.h"
#include "framework/core/NumericHelpers.h"
#include "framework/meshes/MeshFloatText.h"
#include "framework/meshes/cData.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/cLog.h"

#include <cmath>
#include <cstring>
#include <new>
#include <unordered_map>

namespace comms {

namespace {

constexpr int kHeaderBytes = 80;
constexpr int kFacetBytes = 50;
constexpr int kLineLimit = 80;

int AddObject(cMeshConatainer& mesh, const char* name) {
    cMeshConatainer::Object object;
    object.Name = name;
    return mesh.Objects.Add(object);
}

// An index outside the list gives the zero vector, so a bad corner still yields a full record and
// the facet count written earlier stays right.
cVec3 PositionAt(const cMeshConatainer& mesh, int index) {
    return index >= 0 && index < mesh.Positions.Count() ? mesh.Positions[index] : cVec3::Zero;
}

} // namespace

cMeshConatainer* cMeshStl::Decode(cData& data) {
    if (data.IsEof()) return nullptr;
    cMeshConatainer* mesh = new (std::nothrow) cMeshConatainer;
    if (mesh == nullptr) return nullptr;
    mesh->Name = data.FilePn;
    if (DecodeStl(data, *mesh)) return mesh;
    delete mesh;
    return nullptr;
}

// Serves what is left in Head before touching the stream, so the bytes used to detect the format
// are read again as text.
bool cMeshStl::NextByte(cData& data, char* c) {
    if (HeadPos < HeadFill) {
        *c = static_cast<char>(Head[HeadPos++]);
        return true;
    }
    return data.Read(c, 1) == 1;
}

// Line breaks before the first character are skipped but still use up the byte limit, so the "\n"
// of a "\r\n" pair is swallowed by the next call. The limit of 80 is below the 84 bytes of Head:
// the first call from DecodeStl therefore never reaches the stream, which the binary branch relies
// on.
int cMeshStl::LoadLine(cData& data) {
    LineText.Clear();
    char c;
    int taken = 0;
    bool any = false;
    while (taken < kLineLimit && NextByte(data, &c)) {
        any = true;
        ++taken;
        if (c == '\r' || c == '\n' || c == 0) {
            if (!LineText.IsEmpty()) break;
            continue;
        }
        LineText.Append(c, 1);
    }
    if (!any) return -1;
    // Everything from the first '#' on is dropped before splitting, so a line that starts with '#'
    // has no words and returns 0.
    for (int i = 0; i < LineText.Length(); ++i)
        if (LineText[i] == '#') {
            LineText.Copy(LineText.ToCharPtr(), 0, i);
            break;
        }
    cStr::Split(LineText.ToCharPtr(), &Tokens, " \t");
    return Tokens.Count() > 0 ? 1 : 0;
}

bool cMeshStl::LoadByte(cData& data) {
    if (FacetsLeft == 0) return false;
    // Twelve floats and one word make up the 50 bytes of a facet: the normal in slots 0 to 2, then
    // three corners of three floats each.
    for (int i = 0; i < 12; ++i) FacetBuffer[i] = data.ReadFloat();
    data.ReadWord();
    --FacetsLeft;
    return true;
}

// A polygon takes one head entry (corner count, material, object) and one entry per corner, so a
// triangle fills four entries. Code that walks Raw steps by the count plus one.
bool cMeshStl::AddFace(cMeshConatainer& mesh, int material, int object, cList<unsigned int>& corners) {
    mesh.Raw.Add(cVec<int, 3>(corners.Count(), material, object));
    for (int i = 0; i < corners.Count(); ++i) mesh.Raw.Add(cVec<int, 3>(static_cast<int>(corners[i]), -1, -1));
    return true;
}

bool cMeshStl::DecodeStl(cData& data, cMeshConatainer& mesh) {
    const char* file = data.FilePn.ToCharPtr();
    const long long size = data.Left();
    HeadPos = 0;
    HeadFill = data.Read(Head, sizeof(Head));
    unsigned int count = 0;
    // With fewer than 84 bytes the count stays 0 and the data can only be read as text.
    if (HeadFill == 84) std::memcpy(&count, Head + kHeaderBytes, 4);
    // A binary file whose header happens to begin with "solid" still has the exact size of its
    // facet count.
    const bool exactBinary = HeadFill == 84 && size == 84 + static_cast<long long>(kFacetBytes) * count;
    bool text = false;
    if (!exactBinary) {
        const int got = LoadLine(data);
        text = got > 0 && Tokens[0] == cStr("solid");
    }

    FloatPointHash hash;
    hash.SetHashParam(2000000, 0.005f);
    cList<unsigned int> corners;
    int object = -1;
    if (text) {
        // The first pass uses the line already split during format detection, hence the start
        // value 1. Keywords not handled below, such as "facet" or "endsolid", are ignored, so
        // normals in the file have no effect.
        for (int got = 1; got >= 0; got = LoadLine(data)) {
            if (got == 0) continue;
            const cStr& key = Tokens[0];
            if (key == cStr("solid")) {
                const char* name = Tokens.Count() > 1 ? Tokens[1].ToCharPtr() : "";
                object = -1;
                // A solid whose name was seen before continues that object instead of adding a
                // second one.
                for (int i = 0; i < mesh.Objects.Count() && object < 0; ++i)
                    if (mesh.Objects[i].Name == cStr(name)) object = i;
                if (object < 0) object = AddObject(mesh, name);
            } else if (key == cStr("vertex")) {
                if (Tokens.Count() < 4) {
                    cLog::Warning("cMeshStl::DecodeStl(): Too few position coordinates: \"%s\".", LineText.ToCharPtr());
                    return false;
                }
                const cVec3 p(ToFloat(Tokens[1].ToCharPtr()), ToFloat(Tokens[2].ToCharPtr()), ToFloat(Tokens[3].ToCharPtr()));
                const int index = hash.AddPoint(p, 0);
                if (index < 0) return false;
                corners.Add(static_cast<unsigned int>(index));
            } else if (key == cStr("endloop")) {
                // A loop that comes before any "solid" name is known still needs an object to
                // belong to.
                if (object < 0) object = AddObject(mesh, "default");
                AddFace(mesh, 0, object, corners);
                corners.SetCount(0);
            }
        }
    } else {
        // Extra bytes after the facets are accepted, missing ones are not: 12 facets need at least
        // 84 + 600 = 684 bytes.
        if (HeadFill < 84 || size < 84 + static_cast<long long>(kFacetBytes) * count) {
            cLog::Warning("cMeshStl::DecodeStl(): File \"%s\" is shorter than its facets.", file);
            return false;
        }
        HeadPos = HeadFill;  // the header is read; the facets follow in the stream
        FacetsLeft = count;
        if (count > 0 && object < 0) object = AddObject(mesh, "default");
        while (LoadByte(data)) {
            for (int k = 0; k < 3; ++k) {
                // Corner k starts at slot 3 + 3k, so k = 2 reads slots 9, 10 and 11.
                const int index = hash.AddPoint(cVec3(FacetBuffer[3 + 3 * k], FacetBuffer[4 + 3 * k], FacetBuffer[5 + 3 * k]), 0);
                if (index < 0) return false;
                corners.Add(static_cast<unsigned int>(index));
            }
            AddFace(mesh, 0, object, corners);
            corners.SetCount(0);
        }
    }
    // The points are added in the order of their hash indices, which the corners in Raw already
    // use; this needs Positions to be empty on entry.
    for (int i = 0; i < hash.points.NValues; ++i) mesh.Positions.Add(hash.points[i]);
    // The faces above all name material 0, so that entry has to exist.
    if (mesh.Materials.Count() == 0) {
        cSurface surface;
        surface.Name = "default";
        mesh.Materials.Add(surface);
    }
    return true;
}

int cMeshStl::IsMeshTriangular(const cMeshConatainer& mesh) {
    if (!mesh.IsTriangulated()) return 0;
    return mesh.GetPolyCount();
}

void cMeshStl::Encode(cMeshConatainer& mesh, cData* data) {
    if (data == nullptr) return;
    // The caller's mesh keeps its polygons; the facets are a fan triangulation of a copy.
    cList<cVec<int, 3>> triangles;
    mesh.Triangulate(triangles);
    // Four stream entries per triangle: 8 entries are 2 facets. Without any, the ASCII writer gets
    // an empty stream and writes just its "solid" and "endsolid" lines.
    const unsigned long facets = static_cast<unsigned long>(triangles.Count() / 4);
    if (facets != 0)
        ExportBinar(mesh, triangles, data, facets);
    else
        ExportASCII(mesh, triangles, data);
}

void cMeshStl::ExportBinar(const cMeshConatainer& mesh, const cList<cVec<int, 3>>& triangles, cData* data,
                           unsigned long facets) {
    char header[kHeaderBytes];
    std::memset(header, ' ', sizeof(header));
    const char* credit = "Exported from Morvane\nBinary STL, little-endian\n";
    // The text is copied without its closing zero, and spaces fill the rest. It must not begin
    // with "solid", the word that marks a text file.
    std::memcpy(header, credit, std::strlen(credit));
    data->Write(header, kHeaderBytes);
    data->WriteDword(static_cast<unsigned int>(facets));
    for (int i = 0; i + 3 < triangles.Count(); i += 4) {
        const cVec3 p0 = PositionAt(mesh, triangles[i + 1][0]);
        const cVec3 p1 = PositionAt(mesh, triangles[i + 2][0]);
        const cVec3 p2 = PositionAt(mesh, triangles[i + 3][0]);
        const cVec3 e1 = p1 - p0, e2 = p2 - p1, e3 = p0 - p2;
        // The edges add up to zero, so the three products are equal and the sum is three times one
        // of them. For (0,0,0), (1,0,0), (0,1,0) it is (0,0,3), scaled to (0,0,1). A triangle
        // without area keeps a zero normal.
        cVec3 n = cVec3::Cross(e1, e2) + cVec3::Cross(e2, e3) + cVec3::Cross(e3, e1);
        const float l = n.Length();
        if (l > 0.0f) n /= l;
        const float record[12] = {n.x, n.y, n.z, p0.x, p0.y, p0.z, p1.x, p1.y, p1.z, p2.x, p2.y, p2.z};
        data->Write(record, sizeof(record));
        data->WriteWord(0);
    }
}

void cMeshStl::ExportASCII(const cMeshConatainer& mesh, const cList<cVec<int, 3>>& polygons, cData* data) {
    const char* name = mesh.Name.IsEmpty() ? "object" : mesh.Name.ToCharPtr();
    data->WriteString(cStr::Format("solid %s\r\n", name).ToCharPtr());
    for (int i = 0; i < polygons.Count(); i += (polygons[i][0] > 0 ? polygons[i][0] : 0) + 1) {
        const int n = polygons[i][0];
        if (n <= 0 || i + n >= polygons.Count()) break;
        cVec3 normal = cVec3::Zero;
        for (int k = 0; k < n; ++k)
            normal += cVec3::Cross(PositionAt(mesh, polygons[i + 1 + k][0]), PositionAt(mesh, polygons[i + 1 + (k + 1) % n][0]));
        const float l = normal.Length();
        if (l > 0.0f) normal /= l;
        data->WriteString(cStr::Format("facet normal %s\r\n", Write3Floats(normal.x, normal.y, normal.z)).ToCharPtr());
        data->WriteString("outer loop\r\n");
        for (int k = 1; k <= n; ++k) {
            const cVec3 p = PositionAt(mesh, polygons[i + k][0]);
            data->WriteString(cStr::Format("vertex %s\r\n", Write3Floats(p.x, p.y, p.z)).ToCharPtr());
        }
        data->WriteString("endloop\r\nendfacet\r\n \r\n");
    }
    data->WriteString(cStr::Format("endsolid %s\r\n", name).ToCharPtr());
}

bool cMeshStl::FindMeshError(cMeshConatainer& source, cMeshConatainer& target) {
    struct CellHash {
        size_t operator()(const cVec<int, 3>& c) const {
            return static_cast<size_t>(c[0]) * 73856093u ^ static_cast<size_t>(c[1]) * 19349663u ^
                   static_cast<size_t>(c[2]) * 83492791u;
        }
    };
    // The map starts empty, so positions that target already holds are not welded against.
    std::unordered_map<cVec<int, 3>, int, CellHash> cells(400000);
    const cList<cVec<int, 3>>& raw = source.Raw;
    cList<unsigned int> corners;
    for (int i = 0; i < raw.Count(); i += (raw[i][0] > 0 ? raw[i][0] : 0) + 1) {
        const int n = raw[i][0];
        if (n <= 0 || i + n >= raw.Count()) break;
        int repeat = -1, repeated = -1;
        for (int k = 1; k < n; ++k)
            for (int j = 0; j < k; ++j)
                if (raw[i + 1 + k][0] == raw[i + 1 + j][0]) {
                    repeat = k;
                    repeated = j;
                }
        if (repeat >= 0) {
            // A repeat between neighbours, the last and first corner included, is a collapsed edge
            // and costs one corner: 4,5,5,6 becomes 4,5,6. A repeat further apart, as in 4,5,6,5,
            // or in a triangle, drops the polygon.
            const bool adjacent = repeat == repeated + 1 || (repeat == n - 1 && repeated == 0);
            if (n < 4 || !adjacent) continue;
        }
        corners.SetCount(0);
        for (int k = 0; k < n; ++k) {
            if (k == repeat) continue;
            const cVec3 p = PositionAt(source, raw[i + 1 + k][0]);
            const cVec<int, 3> cell(static_cast<int>(p.x * 100), static_cast<int>(p.y * 100), static_cast<int>(p.z * 100));
            int found = -1;
            auto it = cells.find(cell);
            if (it != cells.end()) found = it->second;
            // The own cell is tried first, then the surrounding ones, because close points can
            // fall on two sides of a cell border: 0.019 lies in cell 1 and 0.021 in cell 2. The
            // first match wins, not the nearest.
            for (int dx = -1; dx <= 1 && found < 0; ++dx)
                for (int dy = -1; dy <= 1 && found < 0; ++dy)
                    for (int dz = -1; dz <= 1 && found < 0; ++dz) {
                        auto near = cells.find(cVec<int, 3>(cell[0] + dx, cell[1] + dy, cell[2] + dz));
                        if (near != cells.end()) found = near->second;
                    }
            if (found < 0) {
                found = target.Positions.Add(p);
                cells[cell] = found;
            }
            corners.Add(static_cast<unsigned int>(found));
        }
        // The material and object of the source polygon are not carried over; everything goes to
        // index 0 of both.
        AddFace(target, 0, 0, corners);
    }
    return true;
}

} // namespace comms
