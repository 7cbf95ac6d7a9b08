// The checking reader: every block's payload is read into memory after its size was checked
// against the bytes left in the file, then parsed through a cursor that refuses to read past
// the payload, so a count or size that the bytes do not hold ends the load before anything of
// the open scene is touched. Content-read blocks must fill their size exactly.
#include "tools/io/ParsedScene.h"

#include "ClassEngine/reflection/FILE_ReadBinStream.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "paint/mesh/OneUVSet.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/SceneFileTags.h"
#include "ui/tools/BasicTool.h"

#include <cstdio>
#include <cstring>

using namespace scenetags;

namespace {

// Render-target indices of faces: the targets are made up to the largest one named.
constexpr int kMaxRenderTargets = 256;
// The largest render size and texel store side a file may name: textures are made that large.
constexpr int kMaxTextureSide = 32768;
// A texel of the older per-texel form: freeze (16-bit), two 32-bit words of its sum, two 16-bit
// source coordinates, a kind byte and two bytes that nothing reads.
constexpr size_t kOlderTexelBytes = 17;
// Per older texel block besides its texels: column and row, three list counts, a layer count.
constexpr size_t kOlderQuadFrame = 4 + 6 + 2;

// Failure is sticky: once a read asks for more than is left, ok stays false, p stops moving and
// later reads yield zeros. Callers can therefore read a run of fields and test Ok() once
// afterwards, but a count taken from the data must pass Need before a container is sized from it.
// The cursor does not own the bytes, which must outlive it.
class Cursor {
public:
    Cursor(const unsigned char* data, size_t size) : p(data), left(size) {}

    bool Ok() const { return ok; }
    size_t Left() const { return left; }
    /// False (and the cursor failed) when fewer than count x size bytes remain.
    bool Need(unsigned long long count, unsigned long long size) {
        if (!ok) return false;
        // Dividing the bytes left, rather than multiplying count by size, keeps a huge count from
        // overflowing. With 100 bytes left and a size of 12, 100 / 12 is 8, so a count of 8 passes
        // and 9 fails.
        if (size != 0 && count > left / size) ok = false;
        return ok;
    }
    void Bytes(void* out, size_t n) {
        if (!Need(n, 1)) {
            // A refused read still fills the output with zeros, so callers that test Ok() later
            // never work on uninitialised memory.
            std::memset(out, 0, n);
            return;
        }
        std::memcpy(out, p, n);
        p += n;
        left -= n;
    }
    unsigned U32() {
        unsigned char b[4];
        Bytes(b, 4);
        // The bytes are combined lowest first, so the result does not depend on the host's byte
        // order: 10 27 00 00 (hex) gives 0x2710, which is 10000.
        return unsigned(b[0]) | unsigned(b[1]) << 8 | unsigned(b[2]) << 16 | unsigned(b[3]) << 24;
    }
    unsigned short U16() {
        unsigned char b[2];
        Bytes(b, 2);
        return (unsigned short)(b[0] | b[1] << 8);
    }
    unsigned char U8() {
        unsigned char b = 0;
        Bytes(&b, 1);
        return b;
    }
    float F32() {
        const unsigned u = U32();
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    comms::cVec3 Vec3() {
        // Declarators in one declaration are evaluated left to right, which keeps the reads in
        // file order. As arguments of the constructor call their order would be unspecified.
        const float x = F32(), y = F32(), z = F32();
        return comms::cVec3(x, y, z);
    }
    template <class T>
    void Array(std::vector<T>& out, unsigned long long count, size_t stored) {
        // On a shortage the vector is left as it was and the cursor is failed, so the caller
        // learns of it through Ok().
        if (!Need(count, stored)) return;
        out.resize(size_t(count));
        // The stored bytes land on the front of each element, so T must be at least that large and
        // begin with the same layout as the file's record.
        for (T& e : out) Bytes(&e, stored);
    }
    /// A 32-bit length n and n bytes, kept up to the first zero.
    std::string Text() {
        const unsigned n = U32();
        std::string text;
        if (!Need(n, 1)) return text;
        text.assign(reinterpret_cast<const char*>(p), n);
        // All n bytes are consumed even when a zero comes earlier, so the next read starts behind
        // the text: five bytes holding "ab", a zero and "cd" give "ab" and move the cursor by
        // five.
        p += n;
        left -= n;
        const size_t zero = text.find('\0');
        if (zero != std::string::npos) text.resize(zero);
        return text;
    }

private:
    const unsigned char* p;
    size_t left;
    bool ok = true;
};

// Carries the failure reason through the nested parse functions. Fail and Cut return false so that
// a caller can report and give up in one return statement; ctrl changes how faces without a grid
// are read.
struct Parser {
    std::string reason;
    bool ctrl = false;

    bool Fail(const std::string& why) {
        // The first reason wins, because failures reported after it may be mere consequences of
        // it.
        if (reason.empty()) reason = why;
        return false;
    }
    bool Cut(const char* what) { return Fail(std::string("the ") + what + " block is cut short"); }
};

// A trial parse whose result is thrown away; the text itself is what the block keeps. An empty
// text counts as good. The error display switch is shared by all xmlQuote objects, so it is turned
// off for the trial and then put back to its former value.
bool XmlParses(const std::string& text) {
    if (text.empty()) return true;
    xmlQuote q;
    const bool shown = xmlQuote::ShowParseErrors;
    xmlQuote::ShowParseErrors = false;
    const int used = q.Load(text.c_str());
    xmlQuote::ShowParseErrors = shown;
    return used > 0;
}

// Reads a byte length, a pair count and then the (face, corner) pairs. The indices are not checked
// here, since the face count follows the tables in the file; ParseGeometry checks them once it has
// read it.
bool ParseTable(Parser& ps, Cursor& c, std::vector<std::pair<unsigned, unsigned>>& pairs) {
    const unsigned bytes = c.U32();
    const unsigned count = c.U32();
    // The byte length covers the count word as well: 3 pairs make 4 + 3 * 8 = 28. Lengths below 4
    // are refused first, because the subtraction would wrap around.
    if (!c.Ok() || bytes < 4 || (unsigned long long)count * 8 != bytes - 4ull) {
        return ps.Fail("a face-to-corner table's length does not match its pair count");
    }
    if (!c.Need(count, 8)) return ps.Cut("geometry");
    pairs.resize(count);
    for (auto& pr : pairs) {
        pr.first = c.U32();
        pr.second = c.U32();
    }
    return true;
}

// Reads the W x H texels of a face and leaves the version to pick the form: whole surface points
// before version 2, otherwise a freeze value and a BaseN vector per texel followed by the layers.
bool ParseFaceGrid(Parser& ps, Cursor& c, int v, ParsedFace& f) {
    const unsigned long long texels = (unsigned long long)f.W * f.H;
    if (v < 2) {
        // The first forms keep whole surface points; their colour and position make layer 0.
        const size_t stored = v == 0 ? 32 : 48;
        if (!c.Need(texels, stored)) return ps.Cut("geometry");
        f.Texels.resize(size_t(texels));
        for (SurfPoint3D& sp : f.Texels) {
            // The stored form can be shorter than the structure, so each point is reset before the
            // file's bytes are laid over its front. This ties the file format to the member order
            // of SurfPoint3D.
            sp = SurfPoint3D{};
            c.Bytes(&sp, stored);
            // Version 0 stores 32 bytes per point instead of 48, and BaseN is taken from N.
            if (v == 0) sp.BaseN = sp.N;
        }
        return true;
    }
    if (!c.Need(texels, 16)) return ps.Cut("geometry");
    f.Texels.resize(size_t(texels));
    for (SurfPoint3D& sp : f.Texels) {
        sp = SurfPoint3D{};
        sp.Freeze = c.F32();
        sp.BaseN = c.Vec3();
    }
    const unsigned layers = c.U32();
    // A layer takes a 4-byte identifier and 20 bytes per texel: colour 4, displacement 12, opacity
    // 4. For an 8 x 8 grid that is 4 + 64 * 20 = 1284 bytes. Even a grid without texels costs 4
    // bytes per layer, so the count stays bounded by the block.
    if (!c.Need(layers, 4 + texels * 20)) return ps.Fail("a face's layer count exceeds the geometry block");
    f.Layers.resize(layers);
    for (ParsedFaceLayer& l : f.Layers) {
        const int id = int(c.U32());
        // Identifiers out of range are clamped here, so -5 becomes 0, whereas the layers of a
        // texel store are refused by CheckQuadLayer.
        l.LayerID = id < 0 ? 0 : (id > PolyMesh::kLargestLayerID ? PolyMesh::kLargestLayerID : id);
        l.Points.resize(size_t(texels));
        for (OneLayerPoint& lp : l.Points) {
            lp.Color = c.U32();
            lp.Disp = c.Vec3();
            lp.Opacity = c.F32();
            lp.Emboss = 0;
        }
    }
    return true;
}

// Reads one face record, whose fields grow with the version; a field that the version lacks keeps
// the value ParsedFace starts with. The grid, when there is one, follows directly.
bool ParseFace(Parser& ps, Cursor& c, const ParsedGeometry& g, unsigned faceCount, ParsedFace& f) {
    const int v = g.Version;
    f.Flags = c.U8();
    // The file keeps the four neighbours in the slot order 2, 3, 0, 1, and WriteFace uses the same
    // order.
    for (int slot : {2, 3, 0, 1}) {
        f.Neib[slot] = c.U32();
        // 0xFFFFFFFF passes as the mark for no neighbour; any other value must index a face of
        // this block.
        if (f.Neib[slot] != 0xFFFFFFFFu && f.Neib[slot] >= faceCount) {
            return ps.Fail("a face names neighbour " + std::to_string(f.Neib[slot]) + " of " +
                           std::to_string(faceCount) + " faces");
        }
    }
    if (v >= 7) {
        f.RTIdx = short(c.U16());
        f.UVSetIdx = short(c.U16());
        if (f.RTIdx < -1 || f.RTIdx >= kMaxRenderTargets) {
            return ps.Fail("a face names render target " + std::to_string(f.RTIdx));
        }
    }
    // Before version 6 a face has no sides of its own and takes the block's grid size for both.
    // ParseGeometry has already limited that size to 65535, so the cast loses nothing.
    f.W = f.H = (unsigned short)g.GridN;
    if (v >= 6) {
        f.W = c.U16();
        f.H = c.U16();
    }
    if (v >= 3) {
        f.ObjWord = c.U32();
        f.MtlWord = c.U32();
    }
    if (v >= 5) f.Stamp = c.F32();
    if (!c.Ok()) return ps.Cut("geometry");
    // One non-zero side is enough: a 0 x 8 face has no texels but still carries a layer count.
    // FacePayloadSize and WriteFace apply the same rule.
    f.HasGrid = f.W != 0 || f.H != 0;
    if (f.HasGrid) return ParseFaceGrid(ps, c, v, f);
    // Nothing in the record announces this list of identifiers; the ctrl flag alone decides
    // whether it is read. The values are dropped and only the Repair mark remains.
    if (ps.ctrl && v >= 2) {
        const unsigned ids = c.U32();
        if (!c.Need(ids, 4)) return ps.Cut("geometry");
        for (unsigned i = 0; i < ids; ++i) c.U32();
        f.Repair = true;
    }
    return c.Ok() || ps.Cut("geometry");
}

// The header gives the counts in the order corners, vertices, normals, but the data follows as
// corners, normals, vertices, then the two face-to-corner tables and the faces. Each count is
// tested against the bytes left before memory is taken for it.
bool ParseGeometry(Parser& ps, Cursor& c, int v, ParsedGeometry& g) {
    g.Version = v;
    g.GridN = c.U32();
    // WriteGeometry puts the face count in this word too, but the count used is the one directly
    // in front of the face records.
    c.U32();
    const unsigned nc = c.U32(), nv = c.U32(), nn = c.U32();
    if (!c.Ok()) return ps.Cut("geometry");
    if (g.GridN > 65535) return ps.Fail("the geometry block's grid size " + std::to_string(g.GridN) + " is too large");
    // Corners grew from 40 to 48 bytes with version 4; for older files the tail of VertexUV keeps
    // its initial value.
    const size_t cornerSize = v < 4 ? 40 : 48;
    if (!c.Need(nc, cornerSize)) return ps.Fail("the corner count " + std::to_string(nc) + " exceeds the geometry block");
    g.Corners.resize(nc);
    for (VertexUV& corner : g.Corners) {
        corner = VertexUV{};
        c.Bytes(&corner, cornerSize);
        // A corner must name a vertex, while a normal index of -1 is accepted. The indices are
        // compared with the header's counts, which are themselves tested against the block further
        // down.
        if (corner.PosIndex < 0 || unsigned(corner.PosIndex) >= nv || corner.NormalIndex < -1 ||
            (corner.NormalIndex >= 0 && unsigned(corner.NormalIndex) >= nn)) {
            return ps.Fail("a corner names vertex " + std::to_string(corner.PosIndex) + " of " + std::to_string(nv) +
                           " or normal " + std::to_string(corner.NormalIndex) + " of " + std::to_string(nn));
        }
    }
    if (!c.Need(nn, 12)) return ps.Fail("the normal count " + std::to_string(nn) + " exceeds the geometry block");
    c.Array(g.Normals, nn, 12);
    if (!c.Need(nv, 20)) return ps.Fail("the vertex count " + std::to_string(nv) + " exceeds the geometry block");
    c.Array(g.Verts, nv, 20);
    if (!ParseTable(ps, c, g.Working) || !ParseTable(ps, c, g.Base)) return false;
    const unsigned faces = c.U32();
    // 17 bytes is the least any version stores per face: one flag byte and four neighbour words.
    // This bounds the allocation; ParseFace checks the remaining fields.
    if (!c.Need(faces, 17)) return ps.Fail("the face count " + std::to_string(faces) + " exceeds the geometry block");
    for (const auto* table : {&g.Working, &g.Base}) {
        for (const auto& pr : *table) {
            if (pr.first >= faces || pr.second >= nc) {
                return ps.Fail("a face-to-corner pair names face " + std::to_string(pr.first) + " of " +
                               std::to_string(faces) + " or corner " + std::to_string(pr.second) + " of " +
                               std::to_string(nc));
            }
        }
    }
    g.Faces.resize(faces);
    for (ParsedFace& f : g.Faces) {
        if (!ParseFace(ps, c, g, faces, f)) return false;
    }
    return true;
}

// A layer block's identifier must name a layer the mesh can hold.
bool CheckQuadLayer(Parser& ps, const char* what, long long id) {
    if (id >= 0 && id <= PolyMesh::kLargestLayerID) return true;
    return ps.Fail(std::string("a ") + what + " layer block names layer " + std::to_string(id));
}

// Reads the per-texel part of an older block, 17 bytes a texel, and then its three link lists of
// 44-byte records.
bool ParseOlderTexels(Parser& ps, Cursor& c, ParsedQuad& q) {
    q.Summ.resize(kQuadTexels);
    for (LayersSumm& s : q.Summ) {
        s = LayersSumm{};
        s.Freeze = c.U16();
        s.ScaleU = c.F32();
        s.ScaleV = c.F32();
        // Only the low 14 bits count as a coordinate, which limits it to 0..16383; a stored 0xC005
        // gives 5.
        const int x = c.U16() & 0x3FFF, y = c.U16() & 0x3FFF;
        s.SetSrc(x, y);
        s.SetKind(c.U8() & 0xF);
        c.U16();
    }
    // The first two lists both go to the copy links, the second replacing the first.
    for (auto* list : {&q.CopyLinks, &q.CopyLinks, &q.PadLinks}) {
        const unsigned n = c.U16();
        if (!c.Need(n, 44)) return ps.Cut("MAQ1");
        list->clear();
        c.Array(*list, n, 44);
    }
    return c.Ok() || ps.Cut("MAQ1");
}

// Reads a 12-byte header and then the 16 x 16 texel blocks that the file lists, each placed by its
// own column and row. Both formats share this frame and differ in the freeze data and in how layer
// values are stored.
bool ParseTexelStore(Parser& ps, Cursor& c, bool older, ParsedTexelStore& st) {
    const char* what = older ? "MAQ1" : "MAQ2";
    st.Older = older;
    st.RenderTarget = int(c.U32());
    st.Width = c.U16();
    st.Height = c.U16();
    const unsigned count = c.U32();
    if (!c.Ok()) return ps.Cut(what);
    if (st.Width > kMaxTextureSide || st.Height > kMaxTextureSide) {
        return ps.Fail(std::string("the ") + what + " store of " + std::to_string(st.Width) + " x " +
                       std::to_string(st.Height) + " texels is too large");
    }
    // The sides are rounded up to whole blocks: a width of 100 gives (100 + 15) / 16 = 7 columns,
    // the last one only partly used.
    const unsigned cols = unsigned(st.Width + 15) / 16, rows = unsigned(st.Height + 15) / 16;
    if ((unsigned long long)count > (unsigned long long)cols * rows) {
        return ps.Fail(std::string("the ") + what + " block count " + std::to_string(count) + " exceeds the " +
                       std::to_string(st.Width) + " x " + std::to_string(st.Height) + " store");
    }
    // The least a block can take: in MAQ2 the column, row, freeze word and layer count make 8
    // bytes, and the older form adds its fixed texel data. Blocks are allocated only after this
    // holds.
    if (!c.Need(count, older ? kOlderQuadFrame + kOlderTexelBytes * kQuadTexels : 8)) {
        return ps.Fail(std::string("the ") + what + " block count exceeds its block");
    }
    st.Quads.resize(count);
    for (ParsedQuad& q : st.Quads) {
        q.Col = c.U16();
        q.Row = c.U16();
        if (q.Col >= cols || q.Row >= rows) {
            return ps.Fail(std::string("a ") + what + " texel block lies outside the " + std::to_string(st.Width) + " x " +
                           std::to_string(st.Height) + " store");
        }
        if (older) {
            if (!ParseOlderTexels(ps, c, q)) return false;
        } else {
            const unsigned flag = c.U16();
            if (flag > 1) return ps.Fail("a MAQ2 texel block has the freeze word " + std::to_string(flag));
            q.HasFreeze = flag == 1;
            if (q.HasFreeze) {
                for (unsigned short& fz : q.Freeze) fz = c.U16();
            }
        }
        const unsigned layers = c.U16();
        // An older layer has a fixed size of 4 + 256 * 12 = 3076 bytes. A newer one takes at least
        // 4, its identifier and its flags; the channels are checked as they are read.
        if (!c.Need(layers, older ? 4 + 256 * 12 : 4)) return ps.Cut(what);
        q.Layers.resize(layers);
        for (ParsedLayerQuad& l : q.Layers) {
            if (older) {
                // Going through int turns a word such as 0xFFFFFFFF into -1, which CheckQuadLayer
                // then refuses.
                const long long id = (long long)int(c.U32());
                if (!CheckQuadLayer(ps, what, id)) return false;
                l.LayerID = int(id);
                for (OneLayerPoint2D& p : l.Points) c.Bytes(&p, 12);
                continue;
            }
            l.LayerID = c.U16();
            if (!CheckQuadLayer(ps, what, l.LayerID)) return false;
            const unsigned flags = c.U16();
            // An unknown bit would stand for data of unknown length, after which nothing could be
            // located, so it ends the load.
            if (flags > 7) return ps.Fail("a MAQ2 layer block has the channel flags " + std::to_string(flags));
            // Each flagged channel is a full run of values, in the order depth, specular, colour.
            // ChannelFlags in the writer leaves a bit clear when the channel is zero throughout.
            if (flags & 1) {
                for (OneLayerPoint2D& p : l.Points) p.Depth = c.F32();
            }
            if (flags & 2) {
                for (OneLayerPoint2D& p : l.Points) p.Specular = c.U8();
            }
            if (flags & 4) {
                for (OneLayerPoint2D& p : l.Points) p.Color = c.U32();
            }
        }
        // The channel and freeze reads above are not tested one by one; this single test per block
        // catches any that ran out of bytes.
        if (!c.Ok()) return ps.Cut(what);
    }
    return true;
}

// 12 bytes is the smallest record: a face index and two counts, both zero. Face indices are left
// to CrossCheck, because the geometry is in another block.
bool ParsePointLists(Parser& ps, Cursor& c, std::vector<ParsedPointList>& lists) {
    const unsigned count = c.U32();
    if (!c.Need(count, 12)) return ps.Cut("PBF1");
    lists.resize(count);
    for (ParsedPointList& l : lists) {
        l.Face = c.U32();
        const unsigned n = c.U32();
        if (!c.Need(n, 28)) return ps.Cut("PBF1");
        c.Array(l.Points, n, 28);
        const unsigned m = c.U32();
        if (!c.Need(m, 28)) return ps.Cut("PBF1");
        c.Array(l.Runs, m, 28);
    }
    return c.Ok() || ps.Cut("PBF1");
}

bool ParseText(Parser& ps, Cursor& c, ParsedBlock& b) {
    b.Text = c.Text();
    if (!c.Ok()) return ps.Cut(TagText(b.Tag).c_str());
    if (!XmlParses(b.Text)) return ps.Fail("the XML text of the " + TagText(b.Tag) + " block does not parse");
    return true;
}

// Blocks that the loader reads by their size rather than by their content.
bool SizeRead(unsigned tag) {
    for (unsigned t : {kNSYZ, kSSPC, kNBLN, kEPTH, kUVS0, kSUBD, kPOS0, kVMAP}) {
        if (tag == t) return true;
    }
    return false;
}

// Picks the parser by tag; GeometryVersion is negative for tags that are not geometry. The caller
// requires the cursor to end exactly at the block's end, so each branch has to consume everything
// its format stores.
bool ParseContent(Parser& ps, Cursor& c, ParsedBlock& b) {
    const unsigned t = b.Tag;
    const int version = GeometryVersion(t);
    if (version >= 0) {
        b.Geometry = std::make_unique<ParsedGeometry>();
        return ParseGeometry(ps, c, version, *b.Geometry);
    }
    if (t == kMAQ2 || t == kMAQ1) {
        b.Store = std::make_unique<ParsedTexelStore>();
        return ParseTexelStore(ps, c, t == kMAQ1, *b.Store);
    }
    if (t == kPBF1) return ParsePointLists(ps, c, b.PointLists);
    if (t == kRNDR) {
        b.Ints[0] = int(c.U32());
        b.Ints[1] = int(c.U32());
        if (b.Ints[0] < 0 || b.Ints[0] > kMaxTextureSide || b.Ints[1] < 0 || b.Ints[1] > kMaxTextureSide) {
            return ps.Fail("the render size " + std::to_string(b.Ints[0]) + " x " + std::to_string(b.Ints[1]) +
                           " is out of range");
        }
    } else if (t == kMSSK) {
        // Reads as many floats as b.Floats holds; the writer stores five here: scale, the three
        // shift components and cell size.
        for (float& f : b.Floats) f = c.F32();
    } else if (t == kSYPL) {
        b.Ints[0] = int(c.U32());
        b.Ints[1] = int(c.U32());
        for (int i = 0; i < 3; ++i) b.Floats[i] = c.F32();
    } else if (t == kLR01) {
        b.Ints[0] = int(c.U32());
        return ParseText(ps, c, b);
    } else if (t == kMTLS || t == kOBJS || t == kRNTS || t == kUVST || t == kVMTP) {
        return ParseText(ps, c, b);
    } else if (t == kMTEX) {
        const unsigned count = c.U32();
        if (!c.Need(count, 4)) return ps.Cut("MTEX");
        b.Surfaces.resize(count);
        for (auto& surface : b.Surfaces) {
            const unsigned k = c.U32();
            if (!c.Need(k, 1)) return ps.Cut("MTEX");
            surface.resize(k);
            c.Bytes(surface.data(), k);
        }
    }
    return c.Ok() || ps.Cut(TagText(t).c_str());
}

// Here the block's size decides how much is read, and bytes left over are no error. Tags without a
// branch, such as NSYZ, are accepted whatever they contain.
bool ParseSized(Parser& ps, Cursor& c, ParsedBlock& b) {
    const unsigned t = b.Tag;
    if (t == kEPTH) {
        b.Text.assign(reinterpret_cast<const char*>(b.Bytes.data()), b.Bytes.size());
        const size_t zero = b.Text.find('\0');
        if (zero != std::string::npos) b.Text.resize(zero);
    } else if (t == kUVS0) {
        // The set is restored into a throwaway object just to learn whether it can be read.
        // ParseSceneFile keeps this block's bytes.
        MemoryBinStream s;
        s.Write(b.Bytes.data(), (long long)b.Bytes.size());
        OneUVSet probe;
        if (!probe.Restore(s)) return ps.Fail("the UVS0 block is damaged");
    } else if (t == kSUBD) {
        // The division rounds down: a block of 30 bytes yields two records and its last 6 bytes
        // are ignored.
        c.Array(b.Subd, b.Size / 12, 12);
    } else if (t == kPOS0) {
        c.Array(b.Positions, b.Size / 12, 12);
    } else if (t == kVMAP) {
        const unsigned count = c.U32();
        // An entry is a 4-byte vertex index followed by the raw VMapElm, so 28 has to change
        // together with the size of that structure.
        if (!c.Need(count, 28)) return ps.Cut("VMAP");
        b.VMap.resize(count);
        for (auto& e : b.VMap) {
            e.first = c.U32();
            c.Bytes(&e.second, sizeof(VMapElm));
        }
    }
    return c.Ok() || ps.Cut(TagText(t).c_str());
}

// Mesh tags are recognised before any tool is asked. A new one must be listed here and also
// handled in ParseContent or ParseSized.
bool IsMeshTag(unsigned t) {
    for (unsigned k : {kNSYZ, kSSPC, kNBLN, kEPTH, kMSSK, kSYPL, kUVS0, kPBF1, kMAQ1, kMAQ2, kRNDR, kSUBD, kVMAP,
                       kPOS0, kLR01, kRNTS, kUVST, kOBJS, kVMTP, kMTLS, kMTEX}) {
        if (t == k) return true;
    }
    return GeometryVersion(t) >= 0;
}

// When no tool claims the tag, b.Tool is left alone, and ParseSceneFile then skips the block as
// unknown.
void FindTool(ParsedBlock& b) {
    ForEachToolChunk([&](BasicTool* tool, int chunk, unsigned magic) {
        if (magic != b.Tag) return false;
        b.Tool = tool;
        b.Chunk = chunk;
        return true;
    });
}

// Checks between blocks: indices into the geometry that other blocks carry.
bool CrossCheck(Parser& ps, const ParsedScene& scene) {
    const ParsedGeometry* g = nullptr;
    for (const ParsedBlock& b : scene.Blocks) {
        if (!b.Geometry) continue;
        if (g != nullptr) return ps.Fail("the file holds two geometry blocks");
        g = b.Geometry.get();
    }
    // Without a geometry block the limits are zero, so any record, map entry or point list refuses
    // the file. This runs after all blocks are read, so their order in the file does not matter.
    const size_t corners = g != nullptr ? g->Corners.size() : 0, verts = g != nullptr ? g->Verts.size() : 0;
    const size_t faces = g != nullptr ? g->Faces.size() : 0;
    for (const ParsedBlock& b : scene.Blocks) {
        for (const SubdRecord& r : b.Subd) {
            if (r.Target >= corners || r.Source >= corners) {
                return ps.Fail("a subdivision record names corner " + std::to_string(std::max(r.Target, r.Source)) +
                               " of " + std::to_string(corners));
            }
        }
        for (const auto& e : b.VMap) {
            if (e.first >= verts) {
                return ps.Fail("a vertex-map entry names vertex " + std::to_string(e.first) + " of " + std::to_string(verts));
            }
        }
        for (const ParsedPointList& l : b.PointLists) {
            if (l.Face >= faces) {
                return ps.Fail("a point list names face " + std::to_string(l.Face) + " of " + std::to_string(faces));
            }
        }
    }
    return true;
}

// Every tool is asked whether it can read its chunk, so that a chunk its tool would refuse
// refuses the file before the open scene is replaced.
bool ToolChunksReadable(Parser& ps, const ParsedScene& scene, const char* path) {
    for (const ParsedBlock& b : scene.Blocks) {
        if (b.Tool == nullptr) continue;
        bool readable = true;
        UseToolChunk(b, path, [&](BinStream& in) { readable = b.Tool->CanLoadData(in); });
        if (!readable) return ps.Fail("the " + TagText(b.Tag) + " block is damaged");
    }
    return true;
}

} // namespace

// Hands the tool a stream that starts at its chunk. The block must have a tool, and the stream
// ends with this call, so the callback must not keep it. The chunk index is set first, for tools
// that own several chunks.
void UseToolChunk(const ParsedBlock& b, const char* path, const std::function<void(BinStream&)>& use) {
    b.Tool->SaveChunkIndex = b.Chunk;
    if (b.Tool->HasBigSaveDataSize()) {
        // Big chunks were never copied into b.Bytes. The file is opened again at the recorded
        // offset, so it must stay in place and unchanged until the chunk has been applied.
        FILE_ReadBinStream in(path);
        in.Skip(b.Offset);
        use(in);
        return;
    }
    MemoryBinStream data;
    if (!b.Bytes.empty()) data.Write(b.Bytes.data(), (long long)b.Bytes.size());
    data.SetReadPos(0);
    use(data);
}

// Walks the tag and size headers to the end of the file, then runs the checks between blocks and
// those of the tools. On failure the scene is left empty and reason is set; on success reason is
// not touched.
bool ParseSceneFile(const char* path, bool ctrlHeld, ParsedScene& scene, std::string& reason) {
    Parser ps;
    ps.ctrl = ctrlHeld;
    scene.Blocks.clear();
    FILE_ReadBinStream in(path);
    if (!in.Valid()) {
        reason = "the file cannot be opened";
        return false;
    }
    const long long size = in.Size();
    if (size < 8 || in.ReadDWORD() != kMESH) {
        reason = "it is not a scene file";
        return false;
    }
    in.ReadDWORD();  // the version, which no reader tests
    while (in.GetReadPos() < size) {
        if (size - in.GetReadPos() < 8) {
            ps.Fail("a block header is cut short");
            break;
        }
        ParsedBlock b;
        b.Tag = in.ReadDWORD();
        b.Size = in.ReadDWORD();
        const long long left = size - in.GetReadPos();
        // The claimed size is compared with the bytes left before any memory is taken, so a tiny
        // file claiming gigabytes ends here.
        if ((long long)b.Size > left) {
            ps.Fail("the " + TagText(b.Tag) + " block claims " + std::to_string(b.Size) + " bytes where " +
                    std::to_string(left) + " remain");
            break;
        }
        const bool mesh = IsMeshTag(b.Tag);
        if (!mesh) FindTool(b);
        if (!mesh && (b.Tool == nullptr || b.Tool->HasBigSaveDataSize())) {
            // Unknown blocks are skipped; big tool chunks are read from the file when applied.
            b.Offset = in.GetReadPos();
            in.Skip(b.Size);
            // The position is compared after the skip, because the skip itself reports no result
            // here.
            if (in.GetReadPos() != b.Offset + b.Size) {
                ps.Fail("the file cannot be read");
                break;
            }
            scene.Blocks.push_back(std::move(b));
            continue;
        }
        b.Bytes.resize(b.Size);
        if (b.Size > 0 && in.Read(b.Bytes.data(), b.Size) != (long long)b.Size) {
            ps.Fail("the file cannot be read");
            break;
        }
        if (mesh) {
            Cursor c(b.Bytes.data(), b.Bytes.size());
            const bool sized = SizeRead(b.Tag);
            if (!(sized ? ParseSized(ps, c, b) : ParseContent(ps, c, b))) break;
            if (!sized && c.Left() != 0) {
                ps.Fail("the " + TagText(b.Tag) + " block holds " + std::to_string(c.Left()) +
                        " bytes more than its content");
                break;
            }
            // The parsed form replaces the raw bytes, which are freed to keep large scenes from
            // being held twice. UVS0 and EPTH keep theirs, as do tool chunks, which UseToolChunk
            // feeds from them.
            if (b.Tag != kUVS0 && b.Tag != kEPTH) b.Bytes.clear();
        }
        scene.Blocks.push_back(std::move(b));
    }
    // Both checks report through ps.reason and run only if nothing failed earlier, since they rely
    // on a complete block list.
    if (ps.reason.empty()) CrossCheck(ps, scene);
    if (ps.reason.empty()) ToolChunksReadable(ps, scene, path);
    if (!ps.reason.empty()) {
        reason = ps.reason;
        scene.Blocks.clear();
        return false;
    }
    return true;
}
