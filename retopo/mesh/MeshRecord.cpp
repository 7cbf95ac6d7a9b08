// The byte record of the retopology mesh: the full record "CLMS" (versions "VER1" to "VER6")
// with its selection, and the selection record "CLSS". Every field is written in fixed-width
// little-endian words. The reader takes the whole record apart before it touches the mesh, so
// a damaged record changes nothing.
#include "retopo/mesh/ClusteredMesh.h"

#include "ClassEngine/reflection/BinStream.h"
#include "ClassEngine/reflection/DString.h"
#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "retopo/mesh/RetopoMeshHooks.h"
#include "retopo/mesh/RetopoToolState.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A tag's first character goes to the most significant byte, so it stands last in the stream.
constexpr unsigned int Tag(const char* t) {
    // Tag("CLMS") gives 0x434C4D53, which a little-endian stream holds as the bytes 53 4D 4C 43.
    // StoreInfo, StoreSelInfo and the reader all build their tags here, so they agree on the
    // order.
    return unsigned(t[0]) << 24 | unsigned(t[1]) << 16 | unsigned(t[2]) << 8 | unsigned(t[3]);
}

// The bit pattern goes out as one word and Reader::F copies it back, so a float survives the round
// trip exactly, with no rounding through text.
void WriteFloat(BinStream& s, float f) {
    unsigned int bits;
    std::memcpy(&bits, &f, sizeof bits);
    s.WriteDWORD(bits);
}

void WriteVec3(BinStream& s, const comms::cVec3& v) {
    WriteFloat(s, v.x);
    WriteFloat(s, v.y);
    WriteFloat(s, v.z);
}

// The count comes first, then the values; Reader::List expects the same and checks the count
// against 4 bytes per entry.
void WriteList(BinStream& s, const DynArray<unsigned int, 15>& list) {
    s.WriteDWORD(unsigned(list.NValues));
    for (int i = 0; i < list.NValues; ++i) s.WriteDWORD(list[i]);
}

// The leading word counts pairs, not words: three edges write 3 followed by six words.
// Reader::Pairs relies on this when it asks for 8 bytes per entry.
void WritePairs(BinStream& s, const DynArray<DWORDS2, 15>& list) {
    s.WriteDWORD(unsigned(list.NValues));
    for (int i = 0; i < list.NValues; ++i) {
        s.WriteDWORD(list[i].a);
        s.WriteDWORD(list[i].b);
    }
}

// The class-engine text of a list; an empty list writes the empty text.
template <class T>
void WriteListText(BinStream& s, ClassArray<T>& list) {
    std::string text;
    if (list.NValues > 0) {
        xmlQuote element;
        list.Save(element, &list, nullptr);
        DString xml;
        element.GetXMLSource(&xml, 0);
        text = xml.GetText();
    }
    // The length includes the closing zero byte. A text of 2 characters writes 3 and then 3 bytes;
    // an empty list writes 1 and a single zero, which Reader::Text turns back into an empty
    // string.
    s.WriteDWORD(unsigned(text.size() + 1));
    s.Write(text.c_str(), static_cast<long long>(text.size() + 1));
}

// The order vertices, edges, faces is that of ParsedRecord::modes. Without an active tool all
// three bytes are 0, so the part keeps its length.
void WriteModes(BinStream& s) {
    RetopoToolState* tool = ActiveRetopoTool();
    s.WriteBYTE(tool != nullptr && tool->TweakVerts ? 1 : 0);
    s.WriteBYTE(tool != nullptr && tool->TweakEdges ? 1 : 0);
    s.WriteBYTE(tool != nullptr && tool->TweakFaces ? 1 : 0);
}

// The count must equal the number of entries the scan yields, since ReadRing takes exactly that
// many words. Rings are stored closed, with the first corner repeated, so a triangle writes 4 and
// then four indices.
void WriteRing(BinStream& s, VertexTable& table, unsigned int face) {
    s.WriteDWORD(unsigned(table.size(face)));
    hash_context ctx;
    table.start_scan(face, ctx);
    while (unsigned int* v = table.next(ctx)) s.WriteDWORD(*v);
}

// Reads through the stream, refusing every count and size that the bytes left cannot hold.
class Reader {
public:
    explicit Reader(BinStream& stream) : s(stream) {}
    // Once false it stays false: Need tests it first, so later reads give zeros and leave the
    // stream alone. Callers can therefore read on and check it at the end instead of after each
    // field.
    bool ok = true;

    // Tests only and consumes nothing. The size is 64 bits wide so that a count multiplied by a
    // record size cannot wrap before the comparison.
    bool Need(long long bytes) {
        if (ok && (bytes < 0 || s.BytesLeft() < bytes)) ok = false;
        return ok;
    }
    unsigned int D() { return Need(4) ? s.ReadDWORD() : 0u; }
    unsigned char B() { return Need(1) ? s.ReadBYTE() : 0; }
    float F() {
        const unsigned int bits = D();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    comms::cVec3 V3() {
        // x and y are read in their own declaration because C++ leaves the order of evaluating
        // arguments open; three F() calls inside the constructor could swap the coordinates.
        const float x = F(), y = F();
        return comms::cVec3(x, y, F());
    }
    /// A count of records of at least `each` bytes; 0 and not ok when they cannot fit.
    unsigned int Count(long long each) {
        const unsigned int n = D();
        // The product is formed in 64 bits: a count of 0xFFFFFFFF with 28 bytes each stays a huge
        // number and is refused. This also bounds the resize calls that use the result, since a
        // count that passes is backed by bytes in the stream.
        if (!Need(static_cast<long long>(n) * each)) return 0;
        return n;
    }
    void List(std::vector<unsigned int>& out) {
        const unsigned int n = Count(4);
        out.resize(n);
        for (unsigned int i = 0; i < n && ok; ++i) out[i] = D();
    }
    void Pairs(std::vector<DWORDS2>& out) {
        const unsigned int n = Count(8);
        out.resize(n);
        for (unsigned int i = 0; i < n && ok; ++i) {
            out[i].a = D();
            out[i].b = D();
        }
    }
    void Text(std::string& out) {
        const unsigned int n = Count(1);
        out.assign(n, '\0');
        if (n > 0 && ok) s.Read(&out[0], n);
        // The stored length includes the closing zero, so the string is cut at the first zero
        // byte; otherwise a text of one zero byte would not count as empty in ParseListText and
        // LoadListText.
        const size_t end = out.find('\0');
        if (end != std::string::npos) out.resize(end);
    }

private:
    BinStream& s;
};

// In the stream a lone vertex takes 28 bytes: 4 for the index and 12 for each vector, normal
// before position. ReadSelectionPart checks its count against that size.
struct LoneVertex {
    unsigned int index;
    comms::cVec3 normal, position;
};

// Everything a record holds, taken apart and checked before the mesh is touched.
struct ParsedRecord {
    // True for a "CLMS" record. It decides whether the island and seam block, the mesh part, and
    // the free and lone lists are looked for at all.
    bool full = false;
    int version = 0;  // 1 to 6, 0 for a record without (or with an unknown) mesh part
    int fixedClusters = 0;
    std::vector<DWORDS2> islands;  // (seed face, island id)
    std::vector<unsigned int> seams;  // lo, hi, value triples
    std::string groupsText, uvSetsText;
    // The parsed form of the two texts. Parsing happens while the record is still being checked,
    // so a broken text is refused before the old groups or UV sets are dropped.
    xmlQuote groups, uvSets;
    // Set when the version carries the text, even if that text is empty. An empty text thus clears
    // the list on restore, while a version without it leaves the mesh's list alone.
    bool groupsParsed = false, uvSetsParsed = false;
    std::vector<comms::cVec3> verts;
    std::vector<comms::cVec2> uvs;
    std::vector<MeshFaceInfo> faces;
    // The rings of all faces lie end to end, and face f owns the entries from ringStart[f] up to
    // ringStart[f + 1]. A triangle followed by a quad, both closed, gives the starts 0, 4, 9. The
    // UV rings are kept the same way.
    std::vector<unsigned int> ringStart, rings, uvRingStart, uvRings;
    int selVersion = 0;  // 1 to 3, 0 for no selection part
    unsigned char modes[3] = {0, 0, 0};
    std::vector<unsigned int> freeVerts, freeFaces, selVerts, selUVVerts, selFaces;
    std::vector<DWORDS2> selEdges, selUVEdges;
    std::vector<LoneVertex> lone;
};

int VersionOf(unsigned int tag) {
    const char* names[] = {"VER1", "VER2", "VER3", "VER4", "VER5", "VER6"};
    for (int i = 0; i < 6; ++i) {
        if (Tag(names[i]) == tag) return i + 1;
    }
    return 0;
}

// An empty text passes without being parsed, leaving the element unfilled; LoadListText returns
// early for the same text and so does not read that element.
bool ParseListText(const std::string& text, xmlQuote& element) {
    return text.empty() || element.Load(text.c_str()) > 0;
}

// The start is noted before the entries are appended, so a ring of length 0 still gets its place
// and the starts stay in step with the faces.
void ReadRing(Reader& r, std::vector<unsigned int>& start, std::vector<unsigned int>& ring) {
    start.push_back(unsigned(ring.size()));
    const unsigned int n = r.Count(4);
    for (unsigned int i = 0; i < n && r.ok; ++i) ring.push_back(r.D());
}

void ReadMeshPart(Reader& r, ParsedRecord& p) {
    p.version = VersionOf(r.D());
    // Only the version tag has been consumed here. The selection tag is then read from the very
    // next word, and RestoreInfo keeps the mesh it has.
    if (p.version == 0) return;
    if (p.version >= 4) {
        r.Text(p.groupsText);
        p.groupsParsed = true;
    }
    if (p.version >= 6) {
        r.Text(p.uvSetsText);
        p.uvSetsParsed = true;
    }
    const unsigned int nv = r.Count(12);
    p.verts.resize(nv);
    for (unsigned int i = 0; i < nv && r.ok; ++i) p.verts[i] = r.V3();
    if (p.version >= 2) {
        const unsigned int nu = r.Count(8);
        p.uvs.resize(nu);
        for (unsigned int i = 0; i < nu && r.ok; ++i) {
            // u is read into its own variable first, because the order of two reads inside one
            // argument list is not fixed.
            const float u = r.F();
            p.uvs[i] = comms::cVec2(u, r.F());
        }
    }
    // The smallest face: its fields and two empty rings (one for the oldest version).
    const long long smallest = p.version == 1 ? 4 : p.version == 2 ? 8 : p.version == 3 ? 9 : p.version == 4 ? 13 : 17;
    // From version 5 on a face takes at least 17 bytes: 1 for visibility, 4 for the group, 4 for
    // the UV set and 4 for each of two ring counts. With 100 bytes left a count of 5 passes (85)
    // and 6 is refused (102).
    const unsigned int nf = r.Count(smallest);
    p.faces.reserve(nf);
    for (unsigned int i = 0; i < nf && r.ok; ++i) {
        MeshFaceInfo info;
        // Cluster and UVRatio are not part of any record version, and UVSet comes only from
        // version 5 on, so all three get a starting value here.
        info.Cluster = -1;
        info.UVRatio = 0;
        info.UVSet = 0;
        if (p.version >= 3) info.Visible = r.B() != 0 ? 1 : 0;
        if (p.version >= 4) info.Group = int(r.D());
        if (p.version >= 5) info.UVSet = int(r.D());
        p.faces.push_back(info);
        ReadRing(r, p.ringStart, p.rings);
        if (p.version >= 2) ReadRing(r, p.uvRingStart, p.uvRings);
    }
    // One extra start closes the last ring, so the lookup at f + 1 is valid for the last face too.
    p.ringStart.push_back(unsigned(p.rings.size()));
    p.uvRingStart.push_back(unsigned(p.uvRings.size()));
}

void ReadSelectionPart(Reader& r, ParsedRecord& p) {
    const unsigned int tag = r.D();
    // An unknown tag gives 0, and RestoreInfo then leaves the modes and selection lists unfilled
    // from the record. A stream that ends before the tag is different: the failed read clears ok
    // and the whole record is refused.
    p.selVersion = tag == Tag("SEL1") ? 1 : tag == Tag("SEL2") ? 2 : tag == Tag("SEL3") ? 3 : 0;
    if (p.selVersion == 0) return;
    for (unsigned char& m : p.modes) m = r.B();
    // The order of the lists is the format. Free lists stand only in a full record, UV lists only
    // in "SEL3" and lone vertices only in a full "SEL2", so each test must match what StoreInfo
    // and StoreSelInfo write.
    if (p.full) {
        r.List(p.freeVerts);
        r.List(p.freeFaces);
    }
    r.List(p.selVerts);
    if (p.selVersion == 3) r.List(p.selUVVerts);
    r.Pairs(p.selEdges);
    if (p.selVersion == 3) r.Pairs(p.selUVEdges);
    r.List(p.selFaces);
    if (p.full && p.selVersion == 2) {
        const unsigned int n = r.Count(28);
        p.lone.resize(n);
        for (unsigned int i = 0; i < n && r.ok; ++i) {
            p.lone[i].index = r.D();
            p.lone[i].normal = r.V3();
            p.lone[i].position = r.V3();
        }
    }
}

bool Below(const std::vector<unsigned int>& list, unsigned int n) {
    for (unsigned int v : list) {
        if (v >= n) return false;
    }
    return true;
}

bool Below(const std::vector<DWORDS2>& list, unsigned int n) {
    for (const DWORDS2& e : list) {
        if (e.a >= n || e.b >= n) return false;
    }
    return true;
}

// The indices of the record against the counts it gives (or the mesh keeps).
bool IndicesFit(const ParsedRecord& p, unsigned int nv, unsigned int nu, unsigned int nf) {
    for (const DWORDS2& island : p.islands) {
        if (island.a >= nf) return false;  // an island is seeded by a face of the mesh
    }
    // Each seam is three words. Only the first two are vertex indices; the third is the stored
    // value and has no bound to meet.
    for (size_t i = 0; i + 2 < p.seams.size(); i += 3) {
        if (p.seams[i] >= nv || p.seams[i + 1] >= nv) return false;
    }
    if (!Below(p.rings, nv) || !Below(p.uvRings, nu)) return false;
    if (!Below(p.selVerts, nv) || !Below(p.selEdges, nv) || !Below(p.selFaces, nf)) return false;
    if (!Below(p.selUVVerts, nu) || !Below(p.selUVEdges, nu)) return false;
    for (const LoneVertex& l : p.lone) {
        if (l.index >= nv) return false;
    }
    return true;
}

template <class T>
void LoadListText(ClassArray<T>& list, xmlQuote& element, const std::string& text) {
    // The list is emptied before the text is looked at, so an empty text leaves an empty list
    // rather than the old entries.
    list.reset_class(&list);
    if (text.empty()) return;
    ErrorPager pager(false);
    list.Load(element, &list, &pager, nullptr);
    for (int i = 0; i < list.NValues; ++i)
        if (list[i] != nullptr) list[i]->Name.Limit(kRetopoNameLength);
}

void CopyList(DynArray<unsigned int, 15>& to, const std::vector<unsigned int>& from) {
    to.NValues = 0;
    to.AddValues(from.data(), int(from.size()));
}

// Each lone vertex takes its index off the free list, the first occurrence each time, in one
// pass over the list (a record may hold many of both).
void TakeOffFreeList(DynArray<unsigned int, 15>& free, const std::vector<LoneVertex>& lone, int vertexCount) {
    // Counting what is owed per vertex keeps the work to one pass. With the free list 5, 2, 5, 7
    // and the lone vertex 5, the first 5 goes and 2, 5, 7 remain in order. The lone indices must
    // be below vertexCount, which IndicesFit has checked.
    std::vector<unsigned int> owed(size_t(vertexCount), 0);
    for (const LoneVertex& l : lone) ++owed[l.index];
    int kept = 0;
    for (int i = 0; i < free.NValues; ++i) {
        const unsigned int v = free[i];
        // Free entries are not checked by IndicesFit, so the size test comes before the lookup; an
        // entry beyond the vertices is kept as it is.
        if (v < owed.size() && owed[v] > 0) {
            --owed[v];
            continue;
        }
        free[kept++] = v;
    }
    free.NValues = kept;
}

// A store or restore of a record makes a running island preview stale.
void PreviewsGoStale() {
    if (RetopoToolState* tool = ActiveRetopoTool()) ++tool->RecordGeneration;
}

} // namespace

// Writes islands, seams, the mesh part and the selection in the order RestoreInfo reads them. A
// new or moved field needs a new version tag and a matching branch in the reader. The "SEL2" part
// holds neither the UV selection nor vertex weights.
void ClusteredMesh::StoreInfo(BinStream& s) {
    PreviewsGoStale();
    s.WriteDWORD(Tag("CLMS"));
    s.WriteDWORD(unsigned(FixedClusters));
    s.WriteDWORD(unsigned(Clusters.NValues));
    for (int i = 0; i < Clusters.NValues; ++i) {
        s.WriteDWORD(unsigned(Clusters[i].SeedFace));
        s.WriteDWORD(unsigned(Clusters[i].IslandId));
    }
    // The seams are collected first because their count and the size of their block go out ahead
    // of them.
    std::vector<unsigned int> seams;
    if (SeamEdges.Heads != nullptr) {
        for (int b = 0; b < SeamEdges.NBuckets; ++b) {
            for (auto* n = SeamEdges.Heads[b]; n != nullptr; n = n->next) {
                seams.insert(seams.end(), {n->key.a, n->key.b, n->elem});
            }
        }
    }
    const unsigned int m = unsigned(seams.size() / 3);
    // The block size covers the count word and the triples: two seams give 4 + 24 = 28.
    // RestoreInfo uses it to find the end of the block.
    s.WriteDWORD(4 + 12 * m);
    s.WriteDWORD(m);
    for (unsigned int w : seams) s.WriteDWORD(w);
    s.WriteDWORD(Tag("VER6"));
    WriteListText(s, Groups);
    WriteListText(s, UVSets);
    s.WriteDWORD(unsigned(Verts.NValues));
    for (int i = 0; i < Verts.NValues; ++i) WriteVec3(s, Verts[i]);
    s.WriteDWORD(unsigned(UVVerts.NValues));
    for (int i = 0; i < UVVerts.NValues; ++i) {
        WriteFloat(s, UVVerts[i].UV.x);
        WriteFloat(s, UVVerts[i].UV.y);
    }
    s.WriteDWORD(unsigned(Faces.NValues));
    for (int f = 0; f < Faces.NValues; ++f) {
        s.WriteBYTE(Faces[f].Visible);
        s.WriteDWORD(unsigned(Faces[f].Group));
        s.WriteDWORD(unsigned(Faces[f].UVSet));
        WriteRing(s, FaceVerts, unsigned(f));
        WriteRing(s, FaceUVVerts, unsigned(f));
    }
    s.WriteDWORD(Tag("SEL2"));
    WriteModes(s);
    WriteList(s, FreeVerts);
    WriteList(s, FreeFaces);
    WriteList(s, SelVerts);
    WritePairs(s, SelEdges);
    WriteList(s, SelFaces);
    s.WriteDWORD(unsigned(LoneVerts.NValues));
    for (int i = 0; i < LoneVerts.NValues; ++i) {
        const int v = int(LoneVerts[i]);
        s.WriteDWORD(unsigned(v));
        // A vertex beyond the normals or positions writes zeros, which keeps each entry at the 28
        // bytes the reader counts with.
        WriteVec3(s, v < VertNormals.NValues ? VertNormals[v] : comms::cVec3(0, 0, 0));
        WriteVec3(s, v < Verts.NValues ? Verts[v] : comms::cVec3(0, 0, 0));
    }
}

// Holds the selection alone, without free lists or lone vertices. Its indices have meaning only
// against the mesh present at restore, whose counts RestoreInfo checks them with.
void ClusteredMesh::StoreSelInfo(BinStream& s) {
    PreviewsGoStale();
    s.WriteDWORD(Tag("CLSS"));
    s.WriteDWORD(Tag("SEL3"));
    WriteModes(s);
    WriteList(s, SelVerts);
    WriteList(s, SelUVVerts);
    WritePairs(s, SelEdges);
    WritePairs(s, SelUVEdges);
    WriteList(s, SelFaces);
    s.WriteDWORD(0);
}

// Works in two halves: everything is read, parsed and checked into a ParsedRecord, and only then
// is the mesh changed. Each false comes from the first half, so a refused record leaves the mesh's
// data as it was; new checks belong there too. Previews go stale even when the record is refused.
bool ClusteredMesh::RestoreInfo(BinStream& s) {
    PreviewsGoStale();
    Reader r(s);
    auto p = std::make_unique<ParsedRecord>();
    p->full = r.D() == Tag("CLMS");
    if (!r.ok) return false;
    if (p->full) {
        p->fixedClusters = int(r.D());
        const unsigned int n = r.Count(8);
        p->islands.resize(n);
        for (unsigned int i = 0; i < n && r.ok; ++i) {
            p->islands[i].a = r.D();
            p->islands[i].b = r.D();
        }
        const unsigned int size = r.Count(1);
        const unsigned int m = size >= 4 ? r.D() : 0;
        // The seam count must fit its own block, which must hold the count word.
        if (size < 4 || static_cast<long long>(m) * 12 > static_cast<long long>(size) - 4) return false;
        p->seams.resize(size_t(m) * 3);
        for (unsigned int& w : p->seams) w = r.D();
        // Bytes of the block beyond the known seams are skipped: a size of 40 with two seams
        // leaves 40 - 4 - 24 = 12 to pass over before the mesh part.
        for (long long rest = static_cast<long long>(size) - 4 - 12LL * m; rest > 0 && r.ok; --rest) r.B();
        ReadMeshPart(r, *p);
    }
    ReadSelectionPart(r, *p);
    if (!r.ok) return false;
    if (p->groupsParsed && !ParseListText(p->groupsText, p->groups)) return false;
    if (p->uvSetsParsed && !ParseListText(p->uvSetsText, p->uvSets)) return false;
    // False for a selection record and for an unknown mesh version. The indices are then measured
    // against the counts of the mesh that stays.
    const bool mesh = p->full && p->version > 0;
    const unsigned int nv = mesh ? unsigned(p->verts.size()) : unsigned(Verts.NValues);
    // Version 1 has no UV vertices and leaves the mesh's own in place, so their present count is
    // the bound.
    const unsigned int nu = mesh && p->version >= 2 ? unsigned(p->uvs.size()) : unsigned(UVVerts.NValues);
    const unsigned int nf = mesh ? unsigned(p->faces.size()) : unsigned(Faces.NValues);
    if (!IndicesFit(*p, nv, nu, nf)) return false;

    // The record is whole: from here on it replaces the mesh part.
    FreeIslandData();
    if (p->full) {
        Clusters.NValues = 0;
        // Emptied here because the selection part further down appends the record's free lists
        // instead of replacing them.
        FreeFaces.NValues = 0;
        FreeVerts.NValues = 0;
        FixedClusters = p->fixedClusters;
        for (const DWORDS2& island : p->islands) Clusters.Add(ClusterInfo{int(island.a), int(island.b), nullptr});
        SeamEdges.reset();
        for (size_t i = 0; i + 2 < p->seams.size(); i += 3) SeamEdges.add(DWORDS2{p->seams[i], p->seams[i + 1]}, p->seams[i + 2]);
        CurPick.SetNone();
    }
    if (mesh) {
        if (p->groupsParsed) {
            RegisterRetopoGroupClasses();
            LoadListText(Groups, p->groups, p->groupsText);
        }
        if (p->uvSetsParsed) LoadListText(UVSets, p->uvSets, p->uvSetsText);
        Verts.NValues = 0;
        Verts.AddValues(p->verts.data(), int(p->verts.size()));
        if (p->version >= 2) {
            UVVerts.NValues = 0;
            FaceUVVerts.reset();
            for (const comms::cVec2& uv : p->uvs) UVVerts.Add(UVVert{0, 0, uv});
        }
        Faces.NValues = 0;
        FaceVerts.reset();
        for (size_t f = 0; f < p->faces.size(); ++f) {
            Faces.Add(p->faces[f]);
            const unsigned int first = p->ringStart[f], end = p->ringStart[f + 1];
            for (unsigned int k = first; k < end; ++k) FaceVerts.add(unsigned(f), p->rings[k]);
            if (p->version < 2) continue;
            const unsigned int uvFirst = p->uvRingStart[f], uvEnd = p->uvRingStart[f + 1];
            for (unsigned int k = uvFirst; k < uvEnd; ++k) {
                const unsigned int j = p->uvRings[k];
                FaceUVVerts.add(unsigned(f), j);
                // Corner k of the UV ring belongs to the same corner of the vertex ring. With
                // first 9, uvFirst 5 and k 7 the vertex is rings[11]. The test against end covers
                // a UV ring longer than the vertex ring; its surplus corners set no vertex.
                if (first + (k - uvFirst) < end) UVVerts[int(j)].Vert = int(p->rings[first + (k - uvFirst)]);
            }
        }
        // Both calls come after the loop because they work from the complete faces and rings.
        CreateTopoLists();
        CalcFacesNormals();
    }
    if (p->selVersion > 0) {
        if (RetopoToolState* tool = ActiveRetopoTool()) {
            tool->TweakVerts = p->modes[0] != 0;
            tool->TweakEdges = p->modes[1] != 0;
            tool->TweakFaces = p->modes[2] != 0;
        }
        if (p->full) {
            FreeVerts.AddValues(p->freeVerts.data(), int(p->freeVerts.size()));
            FreeFaces.AddValues(p->freeFaces.data(), int(p->freeFaces.size()));
        }
        CopyList(SelVerts, p->selVerts);
        // The record carries no weights, so each restored vertex gets 1, which keeps the weights
        // parallel to SelVerts.
        SelVertWeights.NValues = 0;
        SelVertWeights.Add(1.0f, int(p->selVerts.size()));
        if (p->selVersion == 3) CopyList(SelUVVerts, p->selUVVerts);
        SelEdges.NValues = 0;
        for (DWORDS2 e : p->selEdges) {
            // Sorted on a copy so that a later search with EdgeKey finds the edge whichever end
            // the record names first.
            e.sort();
            SelEdges.Add(e);
        }
        if (p->selVersion == 3) {
            SelUVEdges.NValues = 0;
            SelUVEdges.AddValues(p->selUVEdges.data(), int(p->selUVEdges.size()));
        }
        CopyList(SelFaces, p->selFaces);
        if (p->full) {
            LoneVerts.NValues = 0;
            for (const LoneVertex& l : p->lone) {
                LoneVerts.Add(l.index);
                if (int(l.index) >= VertNormals.NValues) {
                    // Fills the gap with zero normals up to the index: with 6 normals and index 9
                    // it adds 4, making 10, so the assignment below stays in range.
                    VertNormals.Add(comms::cVec3(0, 0, 0), int(l.index) + 1 - VertNormals.NValues);
                }
                VertNormals[int(l.index)] = l.normal;
                Verts[int(l.index)] = l.position;
            }
            TakeOffFreeList(FreeVerts, p->lone, Verts.NValues);
        }
    }
    if (RetopoMeshHooks::ExpandClusters != nullptr) RetopoMeshHooks::ExpandClusters();
    ValidateFreeObjects();
    // Also needed for lists the record did not replace: "SEL2" leaves the UV selection of the old
    // mesh standing, and its indices may lie beyond the new UV vertices.
    ValidateSel();
    CreateUVedges();
    return true;
}
