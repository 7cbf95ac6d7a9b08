// The per-face state chunk: everything is read into temporaries and checked first, so that a
// damaged chunk leaves the mesh as the mesh reader made it.
#include "paint/aux/PtexSaver.h"

#include "framework/platform/cLog.h"
#include "MC/volume/VoxSceneFile.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/PtexPatchSpace.h"

#include <memory>
#include <string>
#include <vector>

// Stores and restores the per-face texture state of PMS: the patch maps of the render targets, the
// sub-face lists and the parent and child index lists. SaveData writes these in a fixed order
// without field names, so ReadBody must read them in the same order and widths. Reading goes
// through BodyReader, which checks the remaining bytes, into a Body, and LoadData hands its
// contents to the mesh once the whole body has been read. The mesh's faces must be loaded
// beforehand, since parent and child indices are checked against their count.
PtexSaver m_PtexSaver;

namespace {

// Serves twice: as the -1 entry in the parent and child lists, and as the marker for a null
// sub-face list.
constexpr unsigned kEmptyEntry = 0xFFFFFFFFu;

void WriteList(BinStream& s, const comms::cList<int>& list) {
    s.WriteDWORD(unsigned(list.Count()));
    for (int i = 0; i < list.Count(); ++i) s.WriteDWORD(unsigned(list[i]));
}

// Same layout as WriteList, for containers that expose NValues: a count, then one 32-bit word per
// entry.
template <class Array>
void WriteArray(BinStream& s, const Array& a) {
    s.WriteDWORD(unsigned(a.NValues));
    for (int i = 0; i < a.NValues; ++i) s.WriteDWORD(unsigned(a[i]));
}

// Reads a body; `error` names the first damage found.
class BodyReader {
public:
    explicit BodyReader(BinStream& s) : s(s) {}

    bool Word(unsigned& v) {
        if (s.BytesLeft() < 4) return Fail("the chunk ends early");
        v = s.ReadDWORD();
        return true;
    }
    bool Half(unsigned short& v) {
        if (s.BytesLeft() < 2) return Fail("the chunk ends early");
        v = s.ReadWORD();
        return true;
    }
    // A count of records at least `minBytes` long each; a negative count (as a signed value)
    // counts as 0 when `negativeIsEmpty`.
    bool Count(int& n, long long minBytes, bool negativeIsEmpty) {
        unsigned v = 0;
        if (!Word(v)) return false;
        if (int(v) < 0) {
            if (!negativeIsEmpty) return Fail("a negative count");
            n = 0;
            return true;
        }
        // Multiplied as long long because a large count times minBytes can overflow an int. With
        // 100 bytes left, 30 entries of 4 bytes need 120 and are refused. List and FaceIndices
        // rely on this check and read their entries without another.
        if ((long long)v * minBytes > s.BytesLeft()) return Fail("a count larger than the chunk");
        n = int(v);
        return true;
    }
    bool List(comms::cList<int>& out) {
        int n = 0;
        if (!Count(n, 4, true)) return false;
        for (int i = 0; i < n; ++i) out.Add(int(s.ReadDWORD()));
        return true;
    }
    // Entries that are -1 or a face of the mesh.
    bool FaceIndices(std::vector<unsigned>& out, int faces, const char* what) {
        int n = 0;
        if (!Count(n, 4, true)) return false;
        out.resize(size_t(n));
        for (unsigned& v : out) {
            v = s.ReadDWORD();
            // Compared as unsigned, so a negative value other than -1 is refused as well.
            if (v != kEmptyEntry && v >= unsigned(faces)) return Fail(std::string(what) + " names a face the mesh does not have");
        }
        return true;
    }
    bool Map(std::unique_ptr<PtexPatchSpace>& out) {
        unsigned freeTexels = 0, startRow = 0;
        if (!Word(freeTexels) || !Word(startRow)) return false;
        out = std::make_unique<PtexPatchSpace>();
        out->FreeTexels = int(freeTexels);
        out->StartRow = int(startRow);
        if (!out->Used.Restore(s)) return Fail("a patch map larger than the chunk");
        return true;
    }
    // The result is always false, so a check can report and leave in one statement.
    bool Fail(const std::string& why) {
        if (error.empty()) error = why;
        return false;
    }

    BinStream& s;
    std::string error;
};

// Owns everything read so far, so leaving early frees it; LoadData passes the pointers on with
// release().
struct Body {
    std::vector<std::unique_ptr<PtexPatchSpace>> maps;  // per render target, null: none stored
    bool hasSubFaces = false;
    std::vector<std::unique_ptr<SubFaceList>> lists;
    std::vector<unsigned> parents, children;
};

bool ReadBody(BodyReader& r, Body& b, int faces) {
    int targets = 0;
    if (!r.Count(targets, 4, false)) return false;
    b.maps.resize(size_t(targets));
    for (auto& map : b.maps) {
        unsigned hasMap = 0;
        if (!r.Word(hasMap)) return false;
        if (hasMap != 0 && !r.Map(map)) return false;
    }
    unsigned tag = 0;
    if (!r.Word(tag)) return false;
    // Any other word here ends the body as a success, and LoadData then leaves the mesh's
    // sub-face, parent and child lists alone.
    if (tag != TagWord("SUBP")) return true;
    b.hasSubFaces = true;
    int entries = 0;
    if (!r.Count(entries, 4, false)) return false;
    b.lists.resize(size_t(entries));
    for (auto& list : b.lists) {
        unsigned short across = 0, down = 0;
        if (!r.Half(across) || !r.Half(down)) return false;
        // A null list is saved as 0xFFFFFFFF, which reads here as two halves of 0xFFFF. The top
        // bit marks it, so cell counts must not exceed 32767. The entry stays null and keeps its
        // place.
        if ((across & 0x8000) != 0 || (down & 0x8000) != 0) continue;
        list = std::make_unique<SubFaceList>();
        list->CellsU = across;
        list->CellsV = down;
        if (!r.List(list->SubFaces) || !r.List(list->GridPos) || !r.List(list->GridNormal) || !r.List(list->GridCorner))
            return false;
    }
    return r.FaceIndices(b.parents, faces, "the parent list") && r.FaceIndices(b.children, faces, "the child list");
}

} // namespace

unsigned PtexSaver::GetSaveMagic() { return TagWord("PTEX"); }

void PtexSaver::SaveData(BinStream& s) {
    PolyMesh& m = PMS;
    s.WriteDWORD(unsigned(m.RenderTargets.NValues));
    for (int k = 0; k < m.RenderTargets.NValues; ++k) {
        // A null target and a target without a map are both written as 0.
        const PtexPatchSpace* map = m.RenderTargets[k] != nullptr ? m.RenderTargets[k]->PatchSpace : nullptr;
        s.WriteDWORD(map != nullptr ? 1u : 0u);
        if (map == nullptr) continue;
        s.WriteDWORD(unsigned(map->FreeTexels));
        s.WriteDWORD(unsigned(map->StartRow));
        map->Used.Store(s);
    }
    s.WriteDWORD(TagWord("SUBP"));
    s.WriteDWORD(unsigned(m.SubFaceLists.NValues));
    for (int i = 0; i < m.SubFaceLists.NValues; ++i) {
        const SubFaceList* list = m.SubFaceLists[i];
        if (list == nullptr) {
            s.WriteDWORD(kEmptyEntry);
            continue;
        }
        s.WriteWORD((unsigned short)list->CellsU);
        s.WriteWORD((unsigned short)list->CellsV);
        WriteList(s, list->SubFaces);
        WriteList(s, list->GridPos);
        WriteList(s, list->GridNormal);
        WriteList(s, list->GridCorner);
    }
    WriteArray(s, m.ParentList);
    WriteArray(s, m.InvParentList);
}

void PtexSaver::LoadData(BinStream& s) {
    PolyMesh& m = PMS;
    BodyReader reader(s);
    Body body;
    if (!ReadBody(reader, body, m.Faces.NValues)) {
        comms::cLog::Warning("The per-face texture chunk \"PTEX\" is damaged (%s): the per-face state is kept as it was.",
                             reader.error.c_str());
        return;
    }
    // Surplus maps are freed with `body`, and a target with no stored map keeps the one it has.
    for (int k = 0; k < int(body.maps.size()) && k < m.RenderTargets.NValues; ++k) {
        MRenderTarget* target = m.RenderTargets[k];
        if (body.maps[size_t(k)] == nullptr || target == nullptr) continue;
        delete target->PatchSpace;
        target->PatchSpace = body.maps[size_t(k)].release();
    }
    if (!body.hasSubFaces) return;
    m.SubFaceLists.reset_class(static_cast<BaseClass*>(&m.SubFaceLists));
    // Null entries are added too, so that the lists after them keep their saved positions.
    for (auto& list : body.lists) m.SubFaceLists.Add(list.release());
    m.ParentList.Clear();
    for (unsigned p : body.parents) m.ParentList.Add(p);
    m.InvParentList.Clear();
    for (unsigned c : body.children) m.InvParentList.Add(int(c));
}
