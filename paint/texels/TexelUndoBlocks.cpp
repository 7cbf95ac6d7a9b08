/*
 * Moves layer blocks between the scene's texel stores and undo entries as raw copies of LayerQuad.
 * BackupMade on each store steers the work: Detect looks for it, CollectBlocks visits only stores
 * that have it and clears it unless backups are kept, and RestoreBlock sets it. Since RestoreBlock
 * keeps the present data as a layer backup, a following CollectBlocks can hand that data out as
 * the entry for the opposite step.
 */
#include "paint/texels/TexelUndoBlocks.h"

#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelStoreWalk.h"

#include <cstring>

namespace {

SuplBlockEntry EntryOf(int target, const bi_DWORD& key, const LayerQuad* block, const unsigned short* words) {
    SuplBlockEntry e;
    // Stored one higher, so render target 0 becomes 1; RestoreBlock subtracts it again.
    e.Target = unsigned(target + 1);
    e.KeyX = key.a;
    e.KeyY = key.b;
    std::memcpy(e.Image.data(), block, sizeof(LayerQuad));
    e.HasWords = words != nullptr;
    if (words != nullptr) std::memcpy(e.Words, words, sizeof(e.Words));
    return e;
}

LayerQuad* CopyOf(const LayerQuad* source) {
    LayerQuad* copy = ModelPointsScope::AllocLQ();
    std::memcpy(static_cast<void*>(copy), source, sizeof(LayerQuad));
    return copy;
}

void Replace(LayerQuad*& backup, const LayerQuad* current) {
    // Without current data the old backup is kept.
    if (current == nullptr) return;
    ModelPointsScope::FreeLQ(backup);
    backup = CopyOf(current);
}

void CollectBlock(int target, const bi_DWORD& key, MapQuad* q, bool keep, std::vector<SuplBlockEntry>& out) {
    // The stroke pass allocates its scratch with new[].
    delete[] q->StrokeBuffer;
    q->StrokeBuffer = nullptr;
    // The entries copy the backup bytes, so they have to be made before the backups are replaced
    // or freed below.
    if (q->StrokeBackup != nullptr && (keep || q->Changed != 0)) {
        if (!keep) q->Changed = 0;
        out.push_back(EntryOf(target, key, q->StrokeBackup, q->FreezeSnapshot));
    }
    for (int i = 0; i < q->LayerBackups.NValues; ++i) out.push_back(EntryOf(target, key, q->LayerBackups[i], nullptr));
    if (keep) {
        if (q->StrokeBackup != nullptr) Replace(q->StrokeBackup, q->CurrentBlock);
        for (int i = 0; i < q->LayerBackups.NValues; ++i) Replace(q->LayerBackups[i], q->FindLayer(q->LayerBackups[i]->LayerID));
        return;
    }
    if (q->StrokeBackup != nullptr) ModelPointsScope::FreeLQ(q->StrokeBackup);
    q->StrokeBackup = nullptr;
    delete[] q->FreezeSnapshot;
    q->FreezeSnapshot = nullptr;
    for (int i = 0; i < q->LayerBackups.NValues; ++i) ModelPointsScope::FreeLQ(q->LayerBackups[i]);
    q->LayerBackups.Clear();
    q->Compact();
}

} // namespace

bool texelundo::Detect() {
    bool any = false;
    texelwalk::ForEachSceneStore([&](ModelPointsScope& s) { any = any || s.BackupMade; });
    return any;
}

void texelundo::CollectBlocks(bool keep, std::vector<SuplBlockEntry>& out) {
    for (int t = 0; t < PMS.RenderTargets.NValues; ++t) {
        ModelPointsScope* s = PMS.GetMPS(t);
        if (s == nullptr || !s->BackupMade) continue;
        texelwalk::ForEachQuad(*s, [&](const bi_DWORD& key, MapQuad* q) { CollectBlock(t, key, q, keep, out); });
        if (!keep) s->BackupMade = false;
    }
}

bool texelundo::RestoreBlock(const SuplBlockEntry& entry) {
    ModelPointsScope* s = PMS.GetMPS(int(entry.Target) - 1);
    if (s == nullptr || entry.Image.size() < sizeof(LayerQuad)) return false;
    const bi_DWORD key{entry.KeyX, entry.KeyY};
    MapQuad* q = s->FindQuad(int(entry.KeyX), int(entry.KeyY));
    if (q == nullptr) return false;
    // The checks above come before the first change, so a false return leaves the store as it was.
    delete[] q->StrokeBuffer;
    q->StrokeBuffer = nullptr;
    if (q->TempBackup != nullptr) ModelPointsScope::FreeLQ(q->TempBackup);
    q->TempBackup = nullptr;
    s->MarkQuad(key, q);
    const int layerID = int(entry.LayerId());
    // The present block must go to the backups before AddLayerRef supplies the one to overwrite,
    // or the data for the opposite step would be lost.
    q->DropLayerToLBackup(layerID);
    s->BackupMade = true;
    OneLayerInfo* layer = PMS.GetLayer(layerID);
    LayerQuad* block = q->AddLayerRef(&PMS, layer);
    std::memcpy(static_cast<void*>(block), entry.Image.data(), sizeof(LayerQuad));
    // The image brings along the layer id and pointer from the time of recording, so both are set
    // again after the copy.
    block->LayerID = layerID;
    block->Layer = layer;
    if (entry.HasWords) {
        for (int i = 0; i < kQuadTexels; ++i) q->Summ[i].Freeze = entry.Words[i];
    }
    return true;
}
