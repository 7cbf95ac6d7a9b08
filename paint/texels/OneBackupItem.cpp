// Replaying a stroke's face backups onto the scene mesh, with the redo record of what they
// replace.
#include "paint/texels/OneBackupItem.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "paint/mesh/OneFaceBackup.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/StrokeStateBlock.h"
#include "ui/tools/SurfaceUndo.h"
#include "ui/tools/UndoMaster.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using M = SurfaceStrokeState;

// Puts the backup's values, freezes, base normals and corners back into its face.
void Restore(PolyMesh& m, OneFaceBackup& b) {
    const int face = b.FaceIdx();
    OneFace& f = m.Faces[face];
    // Negative sizes count as zero, and the product is formed in size_t so that large faces do not
    // overflow an int.
    const size_t cells = size_t(f.TexW > 0 ? f.TexW : 0) * size_t(f.TexH > 0 ? f.TexH : 0);
    OneFaceLayer* values = m.GetSomeLayer(face, b.LayerID(), true);
    if (f.Points != nullptr && values != nullptr) {
        // The backup may have been taken at another face resolution, so the copy stops at the
        // shorter of the two sizes, both in bytes.
        std::memcpy(values->Points, b.LayerPoints(), std::min(b.Grid.size(), cells * sizeof(OneLayerPoint)));
        if (const float* freezes = b.Freezes()) {
            // Cells4 is measured in bytes here: 1024 bytes are 256 floats, so a face of 32 x 32
            // cells would get only its first 256 freezes back.
            const size_t n = std::min(cells, b.Cells4.size() / sizeof(float));
            for (size_t i = 0; i < n; ++i) f.Points[i].Freeze = freezes[i];
            // Called once after the loop, when the face's freezes are all in place.
            m.UpdateFreezeState(unsigned(face));
        }
        if (const comms::cVec3* baseNs = b.BaseNs()) {
            const size_t n = std::min(cells, b.Cells12.size() / sizeof(comms::cVec3));
            for (size_t i = 0; i < n; ++i) f.Points[i].BaseN = baseNs[i];
        }
    }
    hash_context ctx;
    m.FaceVerts.start_scan(unsigned(face), ctx);
    int k = 0;
    // The k-th corner met in the scan takes the k-th stored position and normal, so the pairing
    // rests on the scan order. At most four corners are restored.
    for (const unsigned* c = m.FaceVerts.next(ctx); c != nullptr && k < 4; c = m.FaceVerts.next(ctx), ++k) {
        const VertexUV& corner = m.UVVerts[int(*c)];
        const comms::cVec3 p = b.CornerPos(k);
        VertexPos& v = m.Verts[corner.PosIndex];
        v.x = p.x;
        v.y = p.y;
        v.z = p.z;
        // A corner whose normal index lies outside the array gets its position back but no normal.
        if (corner.NormalIndex >= 0 && corner.NormalIndex < m.Normals.NValues) m.Normals[corner.NormalIndex] = b.CornerN(k);
    }
    m.CheckFaceOnEmptyness(face, b.LayerID());
}

// A new backup holding the temporary one's value arrays and fields (not its scratch area).
OneFaceBackup* TakeArrays(OneFaceBackup& temp) {
    OneFaceBackup* b = new OneFaceBackup;
    // Swapping hands the arrays over without copying and leaves the temporary backup with the new
    // object's arrays, ready for the next face.
    b->Grid.swap(temp.Grid);
    b->Cells12.swap(temp.Cells12);
    b->Cells4.swap(temp.Cells4);
    b->LayerID() = temp.LayerID();
    std::memcpy(b->Members, temp.Members, sizeof b->Members);
    b->FaceIdx() = temp.FaceIdx();
    b->IsHistory() = temp.IsHistory();
    b->Flag2 = temp.Flag2;
    return b;
}

void MarkDirty(PolyMesh& m, int face) {
    m.InvalidateFaceGeometry(unsigned(face), true, true);
    m.AddDirtyFace(unsigned(face));
    // The neighbours are queued as dirty too, but only the face itself has its geometry
    // invalidated. 0xFFFFFFFF stands for an edge without a neighbour.
    for (unsigned n : m.Faces[face].Neib) {
        if (n != 0xFFFFFFFFu && n < unsigned(m.Faces.NValues)) m.AddDirtyFace(n);
    }
}

} // namespace

OneBackupItem::~OneBackupItem() {
    // The item owns its backups, which is why Erase and TakeRecord must leave each one in exactly
    // one list.
    for (OneFaceBackup* b : Backups) delete b;
}

void OneBackupItem::Save(BinStream* stream) {
    // The list holds borrowed pointers of the base type; ownership stays with this item.
    const std::vector<UndoFaceBackup*> list(Backups.begin(), Backups.end());
    SurfaceUndo::WriteRecord(*stream, RedoEnabled != 0, list);
}

bool OneBackupItem::Load(BinStream* stream) {
    FaceBackupItem record;
    // The record is read into a local first, so a failed read leaves this item unchanged.
    if (!SurfaceUndo::ReadRecord(*stream, record)) return false;
    TakeRecord(record);
    return true;
}

void OneBackupItem::TakeRecord(FaceBackupItem& record) {
    RedoEnabled = record.Flag ? 1 : 0;
    const StrokeStateBlock& s = record.State;
    Radius = s.R;
    PrevPrevPos = s.PrevPrev;
    PrevPos = s.Prev;
    CurrPos = s.Curr;
    CenterPos = s.Center;
    StartU = s.StartU;
    PrevN = s.N;
    for (int i = 0; i < 8; ++i) {
        PrevPrevPosS[i] = s.PrevPrevS[i];
        PrevPosS[i] = s.PrevS[i];
        CurrPosS[i] = s.CurrS[i];
        CenterPosS[i] = s.CenterS[i];
        StartUS[i] = s.StartUS[i];
        PrevNS[i] = s.NS[i];
    }
    for (UndoFaceBackup* b : record.Backups) {
        // Backups that already have the derived type are adopted as they are. Others are moved
        // into a new OneFaceBackup, and the emptied original is deleted.
        OneFaceBackup* own = dynamic_cast<OneFaceBackup*>(b);
        if (own == nullptr) {
            own = new OneFaceBackup(std::move(*b));
            delete b;
        }
        Backups.push_back(own);
    }
    // Ownership has passed to this item, so the record must let go of the pointers.
    record.Backups.clear();
}

// Copies the saved stroke state, the eight-entry arrays included, back into the shared
// SurfaceStrokeState. The previous and the present radius both get the one saved value.
void OneBackupItem::Apply() {
    M::PrevR = M::Radius = Radius;
    M::PrevPrevPos = PrevPrevPos;
    M::PrevPos = PrevPos;
    M::CurrPos = CurrPos;
    M::CenterPos = CenterPos;
    M::StartU = StartU;
    M::PrevN = PrevN;
    for (int i = 0; i < 8; ++i) {
        M::PrevPrevPosS[i] = PrevPrevPosS[i];
        M::PrevPosS[i] = PrevPosS[i];
        M::CurrPosS[i] = CurrPosS[i];
        M::CenterPosS[i] = CenterPosS[i];
        M::StartUS[i] = StartUS[i];
        M::PrevNS[i] = PrevNS[i];
    }
}

// Works in a fixed order: first the present state of the faces is copied for redo, then the
// backups are written into the mesh, then the redo record is saved, and last the changed faces are
// marked. Copying later would record the restored values instead of those being replaced.
void OneBackupItem::Undo() {
    PolyMesh& m = PMS;
    // Face numbers are checked against the mesh as it is now; a backup outside it is neither
    // recorded for redo nor restored.
    const auto inRange = [&](const OneFaceBackup* b) { return b->Face >= 0 && b->Face < m.Faces.NValues; };
    OneBackupItem redo;
    OneFaceBackup temp;
    const std::string keptText = m.LayersText;
    if (RedoEnabled) {
        // Two passes put the history backups ahead of the others in the redo list.
        for (const bool history : {true, false}) {
            for (OneFaceBackup* b : Backups) {
                if (b->IsHistory() != history || !inRange(b)) continue;
                // The redo copy is of the backed-up layer, which need not be the current one.
                const int current = m.CurrLayer;
                // CopyFaceToBackup is given no layer, so the mesh's current layer is switched for
                // the call and put back right after.
                m.CurrLayer = b->LayerID();
                CopyFaceToBackup(&m, unsigned(b->FaceIdx()), &temp, true);
                m.CurrLayer = current;
                temp.IsHistory() = b->IsHistory();
                temp.Flag2 = b->Flag2;
                // A carried-on backup travels on unchanged.
                if (history && !b->Grid.empty() && !temp.Grid.empty()) {
                    // The copy just taken from the mesh is overwritten with the backup's own
                    // values, up to the shorter length.
                    std::copy_n(b->Grid.begin(), std::min(b->Grid.size(), temp.Grid.size()), temp.Grid.begin());
                }
                redo.Backups.push_back(TakeArrays(temp));
            }
        }
    }
    std::vector<int> changed;
    for (OneFaceBackup* b : Backups) {
        // History backups are only passed on to the redo record and do not touch the mesh.
        if (b->IsHistory() || !inRange(b)) continue;
        // A backup without layer values means the layer is to be absent from the face, so it is
        // removed instead of being filled.
        if (b->LayerPoints() != nullptr) {
            Restore(m, *b);
        } else {
            m.DelLayerOnFace(b->FaceIdx(), b->LayerID());
        }
        changed.push_back(b->FaceIdx());
    }
    if (RedoEnabled) {
        redo.Mesh = &m;
        // Puts back the text read on entry, so that whatever the restoring did to it is undone
        // before the redo record is written.
        m.LayersText = keptText;
        MemoryBinStream s;
        redo.Save(&s);
        UndoMaster::SaveRedoInfo(s);
        // Erase keeps history backups, so the flag is cleared first to have the whole list
        // deleted. This must come after Save, which writes the list with the flags still set.
        for (OneFaceBackup* b : redo.Backups) b->IsHistory() = false;
        redo.Erase();
    } else {
        // Without a redo record of this step, the redo information at hand is discarded.
        UndoMaster::KillRedo();
    }
    // Faces whose values were removed are shown again as well as the restored ones.
    for (int face : changed) MarkDirty(m, face);
    // Run once for the whole mesh, after the loop has marked the changed faces.
    CPMS->Apply_MT_Attrib(1, 0, 0);
    CPMS->Apply_MT_Normals(1, 0, 0);
}

// Deletes the ordinary backups and keeps the history ones in their order. After the swap the old
// list holds only dead pointers and goes away with the local.
void OneBackupItem::Erase() {
    std::vector<OneFaceBackup*> kept;
    for (OneFaceBackup* b : Backups) {
        if (b->IsHistory()) {
            kept.push_back(b);
        } else {
            delete b;
        }
    }
    Backups.swap(kept);
}
