// ASCII PLY files of the triangle mesh. The reader takes the file as outside input: every count,
// number and index is checked against the file before anything enters the mesh.
#include "tools/geometry/BasicMesh.h"

#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Words of the header before the vertex count, between the counts, and after the face count.
constexpr int kWordsBeforeVertices = 6, kWordsBeforeFaces = 11, kWordsAfterFaces = 6;
// The shortest records: "0 0 0\n" and "3 0 0 0\n".
constexpr long long kShortestVertex = 6, kShortestFace = 8;

// Writes a mesh as ASCII PLY and reads the same layout back. Reading goes in two stages: `Parse`
// walks the text with `Tokens` and fills a `PlyContent`, and only when the whole text has passed
// does `ReadFromPly` add vertices and then faces to the mesh. The header is skipped by counting
// words, not by comparing them, so the header text in `WriteToPly` and the word counts of the
// reader have to change together.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Reads words in order from a text it does not own, which has to outlive it. A failed read still
// moves past the word, so callers give up at the first false.
class Tokens {
public:
    Tokens(const char* text, long long size) : m_At(text), m_End(text + size) {}

    // The next whitespace-separated word; false at the end of the text.
    bool Next(std::string& word) {
        while (m_At < m_End && IsSpace(*m_At)) ++m_At;
        const char* start = m_At;
        while (m_At < m_End && !IsSpace(*m_At)) ++m_At;
        word.assign(start, m_At);
        return m_At > start;
    }
    bool Skip(int n) {
        std::string w;
        for (int i = 0; i < n; ++i) {
            if (!Next(w)) return false;
        }
        return true;
    }
    bool Int(int& out) {
        std::string w;
        if (!Next(w)) return false;
        char* end = nullptr;
        // `strtol` sets errno on overflow but does not clear it on success, so an older error
        // would otherwise refuse a good number.
        errno = 0;
        const long v = std::strtol(w.c_str(), &end, 10);
        // The whole word has to be used up, so "3.5" and "12x" are refused. The range test matters
        // where long is wider than int.
        if (errno != 0 || end != w.c_str() + w.size() || v < INT_MIN || v > INT_MAX) return false;
        out = static_cast<int>(v);
        return true;
    }
    bool Float(float& out) {
        std::string w;
        if (!Next(w)) return false;
        char* end = nullptr;
        out = std::strtof(w.c_str(), &end);
        // `strtof` accepts "nan" and "inf" and turns "1e999" into infinity; `isfinite` refuses all
        // three.
        return end == w.c_str() + w.size() && std::isfinite(out);
    }
    long long Left() const { return m_End - m_At; }
    // The last record is complete only when a line break follows it; only blanks may follow.
    bool EndsWithLineBreak() const {
        bool lineBreak = false;
        for (const char* p = m_At; p < m_End; ++p) {
            if (!IsSpace(*p)) return false;
            lineBreak |= *p == '\n';
        }
        return lineBreak;
    }

private:
    const char* m_At;
    const char* m_End;
};

struct PlyContent {
    std::vector<float> Positions;  // three per vertex
    std::vector<int> Corners;      // three per face
};

bool Parse(const char* text, long long size, PlyContent& out) {
    Tokens t(text, size);
    int n = 0, m = 0;
    if (!t.Skip(kWordsBeforeVertices) || !t.Int(n) || !t.Skip(kWordsBeforeFaces) || !t.Int(m) ||
        !t.Skip(kWordsAfterFaces))
        return false;
    // Bounds the counts before the arrays are sized, so a huge count in a short file allocates
    // nothing. Dividing avoids the overflow a product could have: with 600 bytes left, at most 100
    // vertices and 75 faces pass. Each count is tested alone; reading finds out when both together
    // do not fit.
    if (n < 0 || m < 0 || n > t.Left() / kShortestVertex || m > t.Left() / kShortestFace) return false;
    out.Positions.resize(static_cast<std::size_t>(n) * 3);
    for (float& c : out.Positions) {
        if (!t.Float(c)) return false;
    }
    out.Corners.resize(static_cast<std::size_t>(m) * 3);
    for (int f = 0; f < m; ++f) {
        int count = 0;
        if (!t.Int(count) || count != 3) return false;
        for (int k = 0; k < 3; ++k) {
            int& index = out.Corners[static_cast<std::size_t>(f) * 3 + static_cast<std::size_t>(k)];
            if (!t.Int(index) || index < 0 || index >= n) return false;
        }
    }
    // A file cut inside its last number can still end in a valid shorter one, such as 1 instead of
    // 12. The missing line break gives that away.
    return t.EndsWithLineBreak();
}

} // namespace

void BasicMesh::WriteToPly(const char* path) {
    if (path == nullptr) return;
    BasicMesh dense;
    RemoveDeadVerts(dense);
    // Slots in use are all slots of the blocks less the free ones: one block with 502 free slots
    // holds 10 vertices.
    const int n = dense.Verts.Blocks.NValues * 512 - dense.Verts.FreeNodes.NValues;
    // Triangle ids in the dense copy run from 0, so the next id is also their number.
    const int m = dense.NextTriId;
    std::string text;
    char line[256];
    std::snprintf(line, sizeof line,
                  "ply\nformat ascii 1.0\nelement vertex %d\nproperty float32 x\nproperty float32 y\n"
                  "property float32 z\nelement face %d\nproperty list uint8 int32 vertex_indices\nend_header\n",
                  n, m);
    text += line;
    for (int i = 0; i < n; ++i) {
        const BasicVertex* v = dense.Vertex(static_cast<unsigned int>(i));
        if (v == nullptr) continue;
        // %f keeps six decimals, so finer detail is lost in the file.
        std::snprintf(line, sizeof line, "%f %f %f\n", v->Pos.X, v->Pos.Y, v->Pos.Z);
        text += line;
    }
    for (int i = 0; i < m; ++i) {
        const BasicTriangle* t = dense.Tris[static_cast<unsigned int>(i)];
        if (t == nullptr) continue;
        std::snprintf(line, sizeof line, "3 %d %d %d\n", static_cast<int>(t->V0), static_cast<int>(t->V1),
                      static_cast<int>(t->V2));
        text += line;
    }
    comms::cIO::SaveFile(path, text.data(), static_cast<unsigned long>(text.size()), false, true);
}

bool BasicMesh::ReadFromPly(const char* path) {
    // Clearing first means that each failure below leaves the mesh empty.
    reset();
    comms::cFile file;
    if (path == nullptr || !comms::cIO::LoadFile(path, &file, false)) {
        comms::cLog::Warning("Can't open PLY file \"%s\"", path != nullptr ? path : "");
        return false;
    }
    PlyContent content;
    if (!Parse(reinterpret_cast<const char*>(file.GetData()), file.GetCount(), content)) {
        comms::cLog::Warning("PLY file \"%s\" is truncated or damaged", path);
        return false;
    }
    const std::size_t n = content.Positions.size() / 3, m = content.Corners.size() / 3;
    // Has to come before the first vertex, while the tables hold no nodes.
    SizeTables(static_cast<long long>(n), static_cast<long long>(m));
    for (std::size_t i = 0; i < n; ++i) {
        const float* p = &content.Positions[i * 3];
        // After the reset the slots are handed out from 0, so vertex i of the file gets id i. The
        // face indices below are used as ids and depend on this.
        AddVertex(dVector(p[0], p[1], p[2], 3), kAutoId, 0xFFFFFFFF, 0, 0);
    }
    for (std::size_t f = 0; f < m; ++f) {
        const int* c = &content.Corners[f * 3];
        AddTriangle(static_cast<unsigned int>(c[0]), static_cast<unsigned int>(c[1]), static_cast<unsigned int>(c[2]), 0);
    }
    return true;
}
