/*
 * Reads PLY files, text or binary, into a mesh with one material and one object, and writes meshes
 * back as little-endian binary. Reading first takes the header line by line to learn the format,
 * the counts and the size of a vertex record, and the same stream then stands at the first byte of
 * the body. The counts are checked against the bytes left before anything is allocated, and the
 * corner indices once all faces are in. Polygons use the container's flat record list: a head with
 * corner count, material and object, followed by one record per corner. Writing keeps only
 * positions and polygons.
 */
#include "framework/meshes/cMeshPly.h"

#include "framework/meshes/cData.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/cLog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace comms {

namespace {

// `coordinate` marks the types accepted for x, y and z. The others only add to the record size, so
// a file with double coordinates is refused.
struct PropertyType {
    const char* word;
    int size;
    bool coordinate;
};
// The blank at the end of each word keeps "float " from matching "float32 " and puts the property
// name right behind the match.
const PropertyType kTypes[] = {{"float32 ", 4, true}, {"float ", 4, true}, {"double ", 8, false},
                               {"uchar ", 1, false},  {"char ", 1, false}, {"ushort ", 2, false},
                               {"short ", 2, false},  {"uint ", 4, true},  {"int ", 4, true}};

bool Starts(const char* line, const char* text) { return std::strncmp(line, text, std::strlen(text)) == 0; }

long long Number(const char* text) {
    const long long v = std::strtoll(text, nullptr, 10);
    return v;
}

// Returns null so that a caller can report and leave in one statement. It frees nothing; a mesh
// already allocated must be deleted first.
cMeshConatainer* Refuse(const char* file, const char* why) {
    cLog::Warning("cMeshPly::Decode(): %s: \"%s\".", why, file);
    return nullptr;
}

} // namespace

// `line` needs room for max + 1 characters. Blank lines are skipped. False means the data ended or
// a zero byte came, but `line` still holds what was read, which lets Decode accept a last line
// without a line end.
bool cMeshPly::ReadLine(cData* data, char* line, int max) {
    int n = 0;
    unsigned char c;
    while (true) {
        if (data->Read(&c, 1) != 1 || c == 0) {
            line[n] = 0;
            return false;
        }
        if (c == '\n' || c == '\r') {
            if (c == '\r') data->Read(&c, 1);  // its line feed
            if (n == 0) continue;
            break;
        }
        if (n >= max) break;  // the character after a full line is dropped
        line[n++] = static_cast<char>(c);
    }
    line[n] = 0;
    return true;
}

// Moves to the start of the next word. After the last word it stops at the terminator, which
// Decode takes as a missing index.
char* cMeshPly::nextsp(char* p) {
    while (*p != 0 && *p != ' ') ++p;
    while (*p == ' ') ++p;
    return p;
}

// Reverses the four bytes in place: 0x11223344 becomes 0x44332211.
void cMeshPly::swaplbe(unsigned int& value) {
    unsigned char* b = reinterpret_cast<unsigned char*>(&value);
    swap<unsigned char>(b[0], b[3]);
    swap<unsigned char>(b[1], b[2]);
}

cMeshConatainer* cMeshPly::Decode(cData& data) {
    const char* file = data.FilePn.ToCharPtr();
    char line[MaxLine + 1];
    if (!ReadLine(&data, line, MaxLine) || std::strcmp(line, "ply") != 0) return Refuse(file, "Not a PLY file");
    bool binary = false, bigEndian = false, inVertex = false, x = false, y = false, z = false;
    long long vertices = 0, faces = 0;
    int recordSize = 0;
    while (true) {
        if (!ReadLine(&data, line, MaxLine)) return Refuse(file, "No end of header");
        if (std::strcmp(line, "end_header") == 0) break;
        if (Starts(line, "element vertex")) {
            vertices = Number(line + 15);
            inVertex = true;
        } else if (Starts(line, "element face")) {
            faces = Number(line + 13);
            inVertex = false;
        } else if (Starts(line, "element")) {
            inVertex = false;
        } else if (Starts(line, "format binary_big_endian")) {
            binary = bigEndian = true;
        } else if (Starts(line, "format binary_little_endian")) {
            binary = true;
        } else if (Starts(line, "property") && inVertex) {
            const char* type = line + 9;
            for (const PropertyType& t : kTypes) {
                if (!Starts(type, t.word)) continue;
                recordSize += t.size;
                // For "property float x", `type` is "float x" and the character after the six of
                // "float " is 'x'. Only this first character of the name is compared.
                const char name = type[std::strlen(t.word)];
                if (t.coordinate) {
                    x = x || name == 'x';
                    y = y || name == 'y';
                    z = z || name == 'z';
                }
                break;
            }
        }
    }
    if (!x || !y || !z) return Refuse(file, "No x, y and z of 4 bytes");
    // Every vertex and every face takes at least one byte (binary) or two (text), so counts
    // beyond the data are refused before anything is allocated.
    const long long left = data.Left();
    // A binary record holds at least the 12 bytes of x, y and z, so a smaller computed size is
    // raised to that.
    const long long vertexBytes = binary ? (recordSize > 12 ? recordSize : 12) : 1;
    // The division comes before the product, which therefore cannot overflow. With 100 bytes left
    // and 12 per vertex, 8 vertices and 4 faces just fit (96 + 4), while 5 faces are refused.
    if (vertices < 0 || faces < 0 || vertices > left / vertexBytes || faces > left || vertices > 0x7FFFFFF0 ||
        faces > 0x7FFFFFF0 || vertices * vertexBytes + faces > left)
        return Refuse(file, "Counts beyond the data");

    cMeshConatainer* mesh = new (std::nothrow) cMeshConatainer;
    if (mesh == nullptr) return nullptr;
    cSurface surface;
    surface.Name = "plyMaterial";
    mesh->Materials.Add(surface);
    cMeshConatainer::Object object;
    object.Name = "plyObject";
    mesh->Objects.Add(object);
    if (!mesh->Positions.SetCount(static_cast<int>(vertices))) {
        delete mesh;
        return Refuse(file, "Out of memory");
    }
    bool ok = true;
    auto word = [&]() {
        unsigned int v = 0;
        // The read stands before `&& ok`, so it is carried out each time, and one failure keeps
        // `ok` false for the loops to see.
        ok = data.Read(&v, 4) == 4 && ok;
        if (bigEndian) swaplbe(v);
        return v;
    };
    if (binary) {
        for (int i = 0; i < vertices && ok; ++i) {
            cVec3& p = mesh->Positions[i];
            for (int c = 0; c < 3; ++c) {
                const unsigned int v = word();
                // Copies the bits unchanged into the float; a cast of the integer would convert
                // its value instead.
                std::memcpy(&p[c], &v, 4);
            }
            // The first 12 bytes are taken as the position and the rest is skipped: three further
            // uchar colors make a record of 15 bytes, of which 3 are passed over.
            if (recordSize > 12) data.SeekCur(recordSize - 12);
        }
        for (long long f = 0; f < faces && ok; ++f) {
            unsigned char n = 0;
            ok = data.Read(&n, 1) == 1;
            // The whole index list must still be there before its records are added.
            if (static_cast<long long>(n) * 4 > data.Left()) ok = false;
            if (!ok) break;
            // Material 0 and object 0 are the two entries added above. The -1 values in the
            // corners mean no texture coordinate and no normal.
            mesh->Raw.Add(cVec<int, 3>(n, 0, 0));
            for (int k = 0; k < n; ++k) mesh->Raw.Add(cVec<int, 3>(static_cast<int>(word()), -1, -1));
        }
    } else {
        for (int i = 0; i < vertices && ok; ++i) {
            // ReadLine also returns false for a last line that ends with the data. That is
            // accepted for the last vertex, or when no faces have to follow.
            ok = ReadLine(&data, line, MaxLine) || i + 1 == vertices || faces == 0;
            cVec3& p = mesh->Positions[i];
            // sscanf leaves values it cannot read untouched, so a short line gives 0 for the
            // missing coordinates.
            p = cVec3::Zero;
            std::sscanf(line, "%f%f%f", &p.x, &p.y, &p.z);
        }
        for (long long f = 0; f < faces && ok; ++f) {
            ok = ReadLine(&data, line, MaxLine) || f + 1 == faces;
            const long n = std::strtol(line, nullptr, 10);
            // Text faces have the same limit of 255 corners that a one-byte count sets in binary
            // files.
            if (n < 0 || n > 255) ok = false;
            if (!ok) break;
            mesh->Raw.Add(cVec<int, 3>(static_cast<int>(n), 0, 0));
            char* p = line;
            for (int k = 0; k < n; ++k) {
                // The line starts with the count, so each step first moves on to the next index:
                // "3 0 1 2" gives the head (3, 0, 0) and corners for 0, 1 and 2.
                p = nextsp(p);
                if (*p == 0) ok = false;
                mesh->Raw.Add(cVec<int, 3>(static_cast<int>(std::strtol(p, nullptr, 10)), -1, -1));
            }
        }
    }
    // Indices name positions of this file only.
    for (int i = 0; i < mesh->Raw.Count() && ok; i += mesh->Raw[i][0] + 1)
        for (int k = 1; k <= mesh->Raw[i][0]; ++k)
            if (mesh->Raw[i + k][0] < 0 || mesh->Raw[i + k][0] >= mesh->Positions.Count()) ok = false;
    if (!ok) {
        delete mesh;
        return Refuse(file, "Damaged data");
    }
    return mesh;
}

void cMeshPly::Encode(cMeshConatainer& mesh, cData* data) {
    if (data == nullptr) return;
    const cList<cVec<int, 3>>& raw = mesh.Raw;
    auto next = [&](int i) { return i + (raw[i][0] > 0 ? raw[i][0] : 0) + 1; };
    // The same test decides what is counted and what is written, so the face count in the header
    // matches the body. Polygons whose corners run past the end of the list are left out.
    auto written = [&](int i) { return raw[i][0] >= 0 && raw[i][0] <= 255 && i + raw[i][0] < raw.Count(); };
    int polygons = 0;
    for (int i = 0; i < raw.Count(); i = next(i))
        if (written(i)) ++polygons;
    char header[512];
    // The fixed text and two numbers stay well below 512 characters, so the returned length can be
    // written as it is.
    const int n = std::snprintf(header, sizeof(header),
                                "ply\nformat binary_little_endian 1.0\ncomment by Morvane\nelement vertex %d\n"
                                "property float x\nproperty float y\nproperty float z\nelement face %d\n"
                                "property list uchar int vertex_indices\nend_header\n",
                                mesh.Positions.Count(), polygons);
    data->Write(header, n);
    // Writes x, y and z at once as 12 bytes, which relies on the three floats lying next to each
    // other in cVec3.
    for (int i = 0; i < mesh.Positions.Count(); ++i) data->Write(&mesh.Positions[i].x, 12);
    // A one-byte count holds at most 255 corners; longer polygons cannot be written.
    for (int i = 0; i < raw.Count(); i = next(i)) {
        if (!written(i)) continue;
        data->WriteByte(static_cast<unsigned char>(raw[i][0]));
        for (int k = 1; k <= raw[i][0]; ++k) data->WriteInt(raw[i + k][0]);
    }
}

} // namespace comms
