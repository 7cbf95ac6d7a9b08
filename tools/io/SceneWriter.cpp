// Every block's size is known before its payload is written, so the file goes out in one pass
// without seeking: texts and small payloads are built in memory, "SAR7" and "MAQ2" sizes are
// computed from the counts and flags the payload will carry, big tool chunks are counted first.
#include "tools/io/SceneWriter.h"

#include "ClassEngine/reflection/BinFile.h"
#include "ClassEngine/reflection/BinStreamCounter.h"
#include "ClassEngine/reflection/FILE_WriteBinStream.h"
#include "ClassEngine/reflection/MT_ChunksWriter.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "tools/io/SceneFileTags.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/PenFrameState.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/TextManager.h"

#include <sys/stat.h>

#include <cstring>
#include <vector>

// Set by SaveMesh once a save has reached the disk, and emptied by LoadMesh when a file is loaded
// into the scene mesh.
comms::cStr LastSavedHRBFile;

using namespace scenetags;

namespace {

// The size counts the payload only, not these 8 bytes; the reader relies on it to find the next
// block.
void Block(BinStream& out, unsigned tag, unsigned size) {
    out.WriteDWORD(tag);
    out.WriteDWORD(size);
}

// Writes the float's bit pattern unchanged, the counterpart of Cursor::F32.
void PutFloat(BinStream& out, float f) {
    unsigned u = 0;
    std::memcpy(&u, &f, 4);
    out.WriteDWORD(u);
}

// The class engine's XML print of one container, with its terminating zero.
std::string XmlText(BaseClass& container, xmlQuote& q) {
    // The callers share one xmlQuote across containers, so what the previous one left must be
    // cleared first.
    q.ClearAll();
    q.SetQuoteName(container.GetClassName());
    container.Save(q, &container);
    DString text;
    q.GetXMLSource(&text, 0);
    return std::string(text.GetText(), size_t(text.GetLength()));
}

// The length word counts the terminating zero, and the block size adds the length word itself:
// "abc" gives a length of 4 and a block of 8 bytes.
void TextBlock(BinStream& out, unsigned tag, const std::string& text) {
    const unsigned n = unsigned(text.size() + 1);
    Block(out, tag, n + 4);
    out.WriteDWORD(n);
    out.Write(text.c_str(), n);
}

void MemoryBlock(BinStream& out, unsigned tag, MemoryBinStream& payload) {
    Block(out, tag, unsigned(payload.Size()));
    if (payload.Size() > 0) out.Write(payload.GetData(), payload.Size());
}

void WriteMaterialSurfaces(PolyMesh& m, BinStream& out) {
    MemoryBinStream payload;
    payload.WriteDWORD(unsigned(m.Materials.NValues));
    for (int i = 0; i < m.Materials.NValues; ++i) {
        comms::cFile file;
        // A missing material still gets an entry, with length zero, so that the entries keep
        // matching the material indices.
        if (m.Materials[i] != nullptr) m.Materials[i]->Surface.Store(file);
        payload.WriteDWORD(unsigned(file.GetCount()));
        if (file.GetCount() > 0) payload.Write(file.GetData(), file.GetCount());
    }
    MemoryBlock(out, kMTEX, payload);
}

// Scans the hash twice, first to count and then to write, since the count comes first in the
// payload. Each entry is the key and the raw VMapElm, which ParseSized expects to total 28 bytes.
void WriteVertexMaps(PolyMesh& m, BinStream& out) {
    unsigned count = 0;
    hash_context counting;
    m.VMapHash.start_scan(counting);
    while (m.VMapHash.next(counting) != nullptr) ++count;
    MemoryBinStream payload;
    payload.WriteDWORD(count);
    hash_context ctx;
    m.VMapHash.start_scan(ctx);
    for (int node = m.VMapHash.next_i(ctx); node >= 0; node = m.VMapHash.next_i(ctx)) {
        payload.WriteDWORD(*m.VMapHash.key(node));
        payload.Write(m.VMapHash.elem(node), sizeof(VMapElm));
    }
    MemoryBlock(out, kVMAP, payload);
}

// A face-to-corner table as "SAR7" keeps it: the pair count, then (face, corner) pairs, each
// face's corners in their order.
std::vector<unsigned> CornerPairs(uni_hash<unsigned int, unsigned int, 1470993, 512>& table, int faces) {
    // The first word is held back for the pair count, which is known only at the end. Faces with 4
    // and 3 corners give 1 + 14 = 15 words, so the count becomes (15 - 1) / 2 = 7.
    std::vector<unsigned> words(1, 0);
    for (int f = 0; f < faces; ++f) {
        hash_context ctx;
        table.start_scan(unsigned(f), ctx);
        while (unsigned* corner = table.next(ctx)) {
            words.push_back(unsigned(f));
            words.push_back(*corner);
        }
    }
    words[0] = unsigned((words.size() - 1) / 2);
    return words;
}

void WriteWords(BinStream& out, const std::vector<unsigned>& words) {
    // The byte length includes the count word, and ParseTable refuses a table where the two
    // disagree.
    out.WriteDWORD(unsigned(words.size() * 4));
    for (unsigned w : words) out.WriteDWORD(w);
}

// The sides are taken as unsigned 16-bit values, just as WriteFace stores them, so that the
// computed size and the written data agree.
long long TexelCount(const OneFace& f) { return (long long)(unsigned short)f.TexW * (unsigned short)f.TexH; }

// A layer record that holds no values while its face has texels carries no paint: it is left
// out, since every stored record of such a face has a value per texel.
bool StoredLayer(const OneFace& f, int l) { return f.Layers[l].Points != nullptr || TexelCount(f) == 0; }

int StoredLayerCount(const OneFace& f) {
    int n = 0;
    for (int l = 0; l < f.NumLayers; ++l) n += StoredLayer(f, l);
    return n;
}

// Must match WriteFace byte for byte, because the block size goes out before the faces. The fixed
// part is 37 bytes; an 8 x 8 face with one stored layer takes 37 + 64 * 16 + 4 + (4 + 64 * 20) =
// 2349.
long long FacePayloadSize(const OneFace& f) {
    long long size = 1 + 16 + 2 + 2 + 2 + 2 + 4 + 4 + 4;
    if (f.TexW == 0 && f.TexH == 0) return size;
    const long long texels = TexelCount(f);
    return size + texels * 16 + 4 + StoredLayerCount(f) * (4 + texels * 20);
}

void WriteFace(const OneFace& f, BinStream& out) {
    out.WriteBYTE(f.Level);
    for (int slot : {2, 3, 0, 1}) out.WriteDWORD(f.Neib[slot]);
    out.WriteWORD((unsigned short)f.RTIdx);
    out.WriteWORD((unsigned short)f.UVSetIdx);
    out.WriteWORD((unsigned short)f.TexW);
    out.WriteWORD((unsigned short)f.TexH);
    // The top bit marks a hidden face and the rest is the object index: object 5 is stored as 5
    // when visible and as 0x80000005 when hidden.
    out.WriteDWORD(unsigned(f.ObjIdx) | (f.Visible ? 0u : 0x80000000u));
    out.WriteDWORD(f.MtlIdx);
    PutFloat(out, f.Stored);
    if (f.TexW == 0 && f.TexH == 0) return;
    const int texels = int(TexelCount(f));
    for (int i = 0; i < texels; ++i) {
        // A face without points still writes zeros for every texel, because its size was computed
        // from the sides alone.
        const SurfPoint3D* p = f.Points != nullptr ? &f.Points[i] : nullptr;
        PutFloat(out, p != nullptr ? p->Freeze : 0.0f);
        const comms::cVec3 n = p != nullptr ? p->BaseN : comms::cVec3(0, 0, 0);
        PutFloat(out, n.x);
        PutFloat(out, n.y);
        PutFloat(out, n.z);
    }
    out.WriteDWORD(unsigned(StoredLayerCount(f)));
    for (int l = 0; l < f.NumLayers; ++l) {
        // The same test as in StoredLayerCount, so the layers written match the count above. It
        // also ensures that layer.Points is not null whenever there are texels to read from it.
        if (!StoredLayer(f, l)) continue;
        const OneFaceLayer& layer = f.Layers[l];
        out.WriteDWORD(unsigned(layer.LayerID));
        for (int i = 0; i < texels; ++i) {
            const OneLayerPoint& lp = layer.Points[i];
            out.WriteDWORD(lp.Color);
            PutFloat(out, lp.Disp.x);
            PutFloat(out, lp.Disp.y);
            PutFloat(out, lp.Disp.z);
            PutFloat(out, lp.Opacity);
        }
    }
}

// Writes the mesh as one SAR7 block. Both corner tables are built first because their lengths
// enter the block size, and the mesh must not change between the sizing and the writing.
void WriteGeometry(PolyMesh& m, BinStream& out) {
    const std::vector<unsigned> working = CornerPairs(m.FaceVerts, m.Faces.NValues);
    const std::vector<unsigned> base = CornerPairs(m.BaseFaceVerts, m.Faces.NValues);
    long long size = 20 + (long long)m.UVVerts.NValues * 48 + (long long)m.Normals.NValues * 12 +
                     (long long)m.Verts.NValues * 20 + 4 + (long long)working.size() * 4 + 4 +
                     (long long)base.size() * 4 + 4;
    for (int f = 0; f < m.Faces.NValues; ++f) size += FacePayloadSize(m.Faces[f]);
    Block(out, kSAR7, unsigned(size));
    // The common grid size is zero, since every face record carries its own two sides.
    out.WriteDWORD(0);
    out.WriteDWORD(unsigned(m.Faces.NValues));
    out.WriteDWORD(unsigned(m.UVVerts.NValues));
    out.WriteDWORD(unsigned(m.Verts.NValues));
    out.WriteDWORD(unsigned(m.Normals.NValues));
    // Corners, normals and vertices go out as raw memory, so 48, 12 and 20 must equal their
    // structure sizes and the record sizes ParseGeometry reads.
    for (int i = 0; i < m.UVVerts.NValues; ++i) out.Write(&m.UVVerts[i], 48);
    if (m.Normals.NValues > 0) out.Write(&m.Normals[0], (long long)m.Normals.NValues * 12);
    if (m.Verts.NValues > 0) out.Write(&m.Verts[0], (long long)m.Verts.NValues * 20);
    WriteWords(out, working);
    WriteWords(out, base);
    out.WriteDWORD(unsigned(m.Faces.NValues));
    const char* progress = TextManager::GetText("SAVING_PROGRESS");
    for (int f = 0; f < m.Faces.NValues; ++f) {
        // Progress is shown at faces 511, 4607, 8703 and so on; a mesh of 511 faces or fewer shows
        // none.
        if (f % 4096 == 511) BasicTool::ShowProgress(f, m.Faces.NValues, progress);
        WriteFace(m.Faces[f], out);
    }
}

// Which of a layer block's channels hold a non-zero value: bit 0 depth, 1 specular, 2 colour.
unsigned ChannelFlags(const LayerQuad& lq) {
    unsigned flags = 0;
    for (const OneLayerPoint2D& p : lq.Points) {
        if (p.Depth != 0) flags |= 1;
        if (p.Specular != 0) flags |= 2;
        if (p.Color != 0) flags |= 4;
    }
    return flags;
}

// Decides whether a block stores its freeze values at all; a block without any saves 512 bytes.
bool AnyFreeze(const MapQuad& q) {
    for (const LayersSumm& s : q.Summ) {
        if (s.Freeze != 0) return true;
    }
    return false;
}

// Has to predict exactly what WriteTexelStore emits. A block costs 8 bytes plus 512 with freeze,
// and a layer 4 plus its channels: one block with freeze and one layer holding depth and colour
// takes 8 + 512 + 4 + 1024 + 1024 = 2572.
long long TexelStoreSize(ModelPointsScope& store) {
    long long size = 12;
    hash_context ctx;
    store.Quads.start_scan(ctx);
    while (MapQuad** q = store.Quads.next(ctx)) {
        size += 4 + 2 + (AnyFreeze(**q) ? 512 : 0) + 2;
        for (int l = 0; l < (*q)->Layers.NValues; ++l) {
            const unsigned flags = ChannelFlags(*(*q)->Layers[l]);
            size += 4 + ((flags & 1) ? 1024 : 0) + ((flags & 2) ? 256 : 0) + ((flags & 4) ? 1024 : 0);
        }
    }
    return size;
}

// Recomputes the freeze test and the channel flags that TexelStoreSize used, so the store must
// stay unchanged during the call or the size in the header no longer fits.
void WriteTexelStore(int rt, ModelPointsScope& store, BinStream& out) {
    Block(out, kMAQ2, unsigned(TexelStoreSize(store)));
    out.WriteDWORD(unsigned(rt));
    out.WriteWORD((unsigned short)store.Width);
    out.WriteWORD((unsigned short)store.Height);
    unsigned count = 0;
    hash_context counting;
    store.Quads.start_scan(counting);
    while (store.Quads.next(counting) != nullptr) ++count;
    out.WriteDWORD(count);
    hash_context ctx;
    store.Quads.start_scan(ctx);
    for (int node = store.Quads.next_i(ctx); node >= 0; node = store.Quads.next_i(ctx)) {
        // The hash key holds the block's position, which the reader takes as column and row.
        const bi_DWORD key = *store.Quads.key(node);
        const MapQuad& q = **store.Quads.elem(node);
        out.WriteWORD((unsigned short)key.a);
        out.WriteWORD((unsigned short)key.b);
        const bool freeze = AnyFreeze(q);
        out.WriteWORD(freeze ? 1 : 0);
        if (freeze) {
            for (const LayersSumm& s : q.Summ) out.WriteWORD(s.Freeze);
        }
        // Every layer is counted and written, even one whose channels are all zero; that one takes
        // just its identifier and a zero flag word.
        out.WriteWORD((unsigned short)q.Layers.NValues);
        for (int l = 0; l < q.Layers.NValues; ++l) {
            const LayerQuad& lq = *q.Layers[l];
            const unsigned flags = ChannelFlags(lq);
            out.WriteWORD((unsigned short)lq.LayerID);
            out.WriteWORD((unsigned short)flags);
            if (flags & 1) {
                for (const OneLayerPoint2D& p : lq.Points) PutFloat(out, p.Depth);
            }
            if (flags & 2) {
                for (const OneLayerPoint2D& p : lq.Points) out.WriteBYTE(p.Specular);
            }
            if (flags & 4) {
                for (const OneLayerPoint2D& p : lq.Points) out.WriteDWORD(p.Color);
            }
        }
    }
}

// Tools with no magic for a chunk are passed over. The callback returns false in every case,
// whereas the one in FindTool returns true at its match.
void WriteToolChunks(BinStream& out) {
    ForEachToolChunk([&](BasicTool* tool, int chunk, unsigned magic) {
        if (magic == 0) return false;
        if (tool->HasBigSaveDataSize()) {
            // The tool saves twice, first into a counter to learn the size and then into the file,
            // which avoids holding a big chunk in memory. Both runs must produce the same number
            // of bytes.
            BinStreamCounter counter;
            tool->SaveData(counter);
            tool->SaveChunkIndex = chunk;
            Block(out, magic, unsigned(counter.Size()));
            tool->SaveData(out);
        } else {
            MemoryBinStream data;
            tool->SaveData(data);
            // An empty small chunk leaves no block in the file, whereas a big one gets its header
            // even at size zero.
            if (data.Size() > 0) MemoryBlock(out, magic, data);
        }
        return false;
    });
}

// The file the name stands for on disk, to tell whether a finished save replaced it.
struct DiskFile {
    bool exists = false;
    ino_t inode = 0;
    long long size = 0;
};

DiskFile Probe(const char* path) {
    struct stat st {};
    DiskFile d;
    const comms::cStr name = BinFile::SystemName(path);
    // If the file cannot be examined, exists stays false and the caller sees it as absent.
    if (::stat(name.ToCharPtr(), &st) == 0) {
        d.exists = true;
        d.inode = st.st_ino;
        d.size = (long long)st.st_size;
    }
    return d;
}

} // namespace

// Emits the whole scene in a fixed order. The opening MESH header carries the format version where
// other blocks have their size. The symmetry values come from the shared PenFrameState and not
// from the mesh passed in.
void WriteSceneBlocks(PolyMesh& m, BinStream& out) {
    Block(out, kMESH, kVersion);
    Block(out, kRNDR, 8);
    out.WriteDWORD(unsigned(m.TexWidth));
    out.WriteDWORD(unsigned(m.TexHeight));
    Block(out, kNSYZ, 0);
    Block(out, kNBLN, 0);
    Block(out, kMSSK, 20);
    PutFloat(out, m.Scale);
    PutFloat(out, m.Shift.x);
    PutFloat(out, m.Shift.y);
    PutFloat(out, m.Shift.z);
    PutFloat(out, m.CellSize);
    if (m.ExchangePath.Length() > 0) {
        // The size includes the terminating zero. There is no length word, so the reader takes the
        // whole block as the path; an empty path writes no block.
        const unsigned n = unsigned(m.ExchangePath.Length()) + 1;
        Block(out, kEPTH, n);
        out.Write(m.ExchangePath.ToCharPtr(), n);
    }
    Block(out, kSYPL, 20);
    out.WriteDWORD(unsigned(PenFrameState::SymmetryMask));
    out.WriteDWORD(unsigned(PenFrameState::SymmetryType));
    PutFloat(out, PenFrameState::SymmCenter.x);
    PutFloat(out, PenFrameState::SymmCenter.y);
    PutFloat(out, PenFrameState::SymmCenter.z);
    Block(out, kSSPC, 0);

    xmlQuote q;
    const std::string layers = XmlText(m.Layers, q);
    // The 8 extra bytes are the current layer number and the text length, and the 1 is the
    // terminating zero.
    Block(out, kLR01, unsigned(layers.size() + 1 + 8));
    out.WriteDWORD(unsigned(m.CurrLayer));
    out.WriteDWORD(unsigned(layers.size() + 1));
    out.Write(layers.c_str(), (long long)layers.size() + 1);
    TextBlock(out, kMTLS, XmlText(m.Materials, q));
    WriteMaterialSurfaces(m, out);
    TextBlock(out, kOBJS, XmlText(m.SubObjects, q));
    TextBlock(out, kRNTS, XmlText(m.RenderTargets, q));
    CreateMTLEnum(&m);
    TextBlock(out, kUVST, XmlText(m.UVSets, q));
    Block(out, kSUBD, unsigned(m.SubdRecords.NValues * 12));
    if (m.SubdRecords.NValues > 0) out.Write(&m.SubdRecords[0], (long long)m.SubdRecords.NValues * 12);
    WriteVertexMaps(m, out);
    delete new VMapType;  // registers the class before its container is printed
    TextBlock(out, kVMTP, XmlText(m.VMapTypes, q));
    Block(out, kPOS0, unsigned(m.Pos0.NValues * 12));
    if (m.Pos0.NValues > 0) out.Write(&m.Pos0[0], (long long)m.Pos0.NValues * 12);
    // The stored size of the set is known only after it has been written, so it goes through
    // memory first.
    MemoryBinStream uv;
    m.UVSetStore.Store(uv);
    MemoryBlock(out, kUVS0, uv);
    WriteGeometry(m, out);
    for (int rt = 0; rt < m.RenderTargets.NValues; ++rt) {
        // Render targets without a texel store are skipped. Each store carries its target index,
        // so gaps do not shift the others.
        if (ModelPointsScope* store = m.GetMPS(rt)) WriteTexelStore(rt, *store, out);
    }
    WriteToolChunks(out);
}

// Returns true only when the file on disk is seen to have been replaced, and only then fills in
// written, which may be null.
bool WriteSceneFile(PolyMesh& mesh, const char* path, comms::cStr* written) {
    if (path == nullptr || path[0] == 0) return false;
    comms::cStr target = comms::cIO::EnsureAbsolutePath(path);
    comms::cIO::ReplaceReadPath(&target);
    // Changes still pending in the active tool are applied first, so that they are part of what is
    // measured and written.
    if (BasicTool* active = BasicTool::ActiveTool()) active->ApplyChangesBeforeSave();
    // Taken before the stream is made, as the state to compare the finished file with.
    const DiskFile before = Probe(target.ToCharPtr());
    long long bytes = 0;
    {
        // The inner scope destroys the stream before the second probe, so that the probe does not
        // look at a file still being written.
        FILE_WriteBinStream out(target.ToCharPtr(), true);
        // A target that cannot be made has been reported by the stream, with its path.
        if (!out.Valid()) return false;
        WriteSceneBlocks(mesh, out);
        bytes = out.Size();
        out.Clear();
    }
    MT_ChunksWriter::EndAll();
    const DiskFile after = Probe(target.ToCharPtr());
    // The file must have exactly the streamed size and, if one existed before, a different inode,
    // meaning that a new file took over the name. A matching size alone could come from the old
    // file after a failed save.
    const bool replaced = after.exists && after.size == bytes && (!before.exists || after.inode != before.inode);
    if (replaced && written != nullptr) *written = target;
    return replaced;
}

// The saved name, the recent list and the unchanged mark are updated only after a completed save,
// so a failed one still leaves the scene marked as it was.
bool SaveMesh(PolyMesh& mesh, const char* path) {
    comms::cStr target;
    if (!WriteSceneFile(mesh, path, &target)) return false;
    LastSavedHRBFile = target;
    // The recent list gets the path as the caller gave it, while LastSavedHRBFile holds the
    // resolved target.
    AppOpt.AddFileToRecent(path);
    UndoMaster::SetNonChangedState();
    return true;
}
