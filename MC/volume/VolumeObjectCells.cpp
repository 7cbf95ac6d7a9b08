// The cell table of a volume: lock-free lookups beside insertions under the cell lock, its
// growth, the pools the cells and blocks come from, deletion and the parallel per-cell driver.
#include "MC/volume/VolumeObject.h"

#include "MC/volume/CellMeshLink.h"
#include "MC/volume/ParallelVOB.h"
#include "framework/core/ExMalloc.h"

#include <tbb/parallel_for.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// The operation of the running `Perform_MT_Operation`.
VolumeObject* g_MTVolume = nullptr;
DynArray<tri_DWORD, 15>* g_MTCells = nullptr;
VolumeCell* (VolumeObject::*g_MTOp)(int, int, int) = nullptr;

// Bucket counts of the cell table, each about twice the one before: primes, so that the weak
// coordinate hash still spreads over all buckets. The table starts at the first and takes the
// next once its cells outnumber the buckets by half.
constexpr unsigned int kBucketCounts[] = {1021,    2039,     4093,     8191,     16381,     32749,     65521,
                                          131071,  262139,   524287,   1048573,  2097143,   4194301,   8388593,
                                          16777213, 33554393, 67108859, 134217689, 268435399, 536870909, 1073741789};
constexpr int kBucketSteps = int(sizeof(kBucketCounts) / sizeof(kBucketCounts[0]));
static_assert(kBucketCounts[0] == VolumeObject::kCellBuckets, "an empty table has the first bucket count");

// h % kBucketCounts[step] by two multiplications instead of a division (exact for every 32-bit
// h and count): every lookup of a cell pays for this.
unsigned int BucketOf(int step, unsigned int h) {
    struct Divisors {
        unsigned long long Inverse[kBucketSteps];  // 2^64 / count, rounded up
        constexpr Divisors() : Inverse() {
            for (int i = 0; i < kBucketSteps; ++i) Inverse[i] = ~0ull / kBucketCounts[i] + 1;
        }
    };
    static constexpr Divisors kDivisors;
    const unsigned long long low = kDivisors.Inverse[step] * h;
    // The top 64 bits of low x count, in two 32 x 32 products so that 32-bit builds have it too:
    // the high half's product is below 2^63 and the carry from the low half below 2^32.
    const unsigned long long count = kBucketCounts[step];
    const unsigned long long carry = ((low & 0xffffffffull) * count) >> 32;
    return static_cast<unsigned int>(((low >> 32) * count + carry) >> 32);
}

// Gives the whole pages of an outgrown bucket array back to the system; they read as zero
// afterwards, which to a reader still walking the array is a miss that the move count makes it
// look up again.
void ReleasePages(void* block, std::size_t bytes) {
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (std::uintptr_t(block) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (std::uintptr_t(block) + bytes) & ~(page - 1);
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

bool Crowded(long long cells, int step) {
    const long long buckets = kBucketCounts[step];
    return step + 1 < kBucketSteps && cells > buckets + buckets / 2;
}

using Node = VolumeObject::CellTable::temp_s;

// The first node with this key in the chain from `node` on; null when there is none.
Node* InChain(Node* node, const tri_DWORD& key) {
    for (; node != nullptr; node = __atomic_load_n(&node->next, __ATOMIC_ACQUIRE)) {
        if (node->key == key) return node;
    }
    return nullptr;
}

// Keys looked up per call of `FindNodes` by the batch lookups of cells.
constexpr int kNodeBatch = 128;

// A table element: record pointers and tags are published with release stores, so that a reader
// sees a record only after it is filled.
VolumeCell* LoadElement(VolumeCell* const* slot) { return __atomic_load_n(slot, __ATOMIC_ACQUIRE); }

} // namespace

// Chain heads and chain links are published with release stores and read with acquire loads,
// so that readers on worker threads see a node only after its key and cell are written.
VolumeObject::CellTable::temp_s** VolumeObject::Heads() const {
    return __atomic_load_n(&Cells.Heads, __ATOMIC_ACQUIRE);
}

// The first chain heads are made on the first access, zeroed.
VolumeObject::CellTable::temp_s** VolumeObject::EnsureHeads() {
    CellTable::temp_s** heads = Heads();
    if (heads != nullptr) return heads;
    auto* fresh = static_cast<CellTable::temp_s**>(_ExCalloc(Cells.NBuckets, static_cast<int>(sizeof(CellTable::temp_s*))));
    if (fresh == nullptr) return nullptr;
    CellTable::temp_s** expected = nullptr;
    if (__atomic_compare_exchange_n(&Cells.Heads, &expected, fresh, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
        return fresh;
    }
    _ExFree(fresh);
    return expected;
}

void VolumeObject::ResetCells() {
    _ExFree(Cells.Heads);
    Cells.Heads = nullptr;
    for (int i = 0; i < m_OldHeads.NValues; ++i) _ExFree(m_OldHeads[i]);
    m_OldHeads.Clear();
    Cells.reset();
    CellTableStep = 0;
    Cells.NBuckets = kCellBuckets;
}

void VolumeObject::GrowCellTable() {
    CellTable::temp_s** heads = Heads();
    const long long cells = GetCellCount();
    const int step0 = CellTableStep;
    int step = step0;
    while (Crowded(cells, step)) ++step;
    if (heads == nullptr || step == step0) return;
    // Without memory for the larger array the table stays as it is: slower, still right.
    auto* fresh = static_cast<CellTable::temp_s**>(_ExCalloc(int(kBucketCounts[step]), int(sizeof(CellTable::temp_s*))));
    if (fresh == nullptr) return;
    if (m_OldHeads.Add(heads) < 0) {
        _ExFree(fresh);
        return;
    }
    // A reader that follows a moved node lands in a chain of the new array, which ends as every
    // chain does, but may miss its cell there: the odd count tells it to look again.
    const unsigned int moves = CellTableMoves;
    __atomic_store_n(&CellTableMoves, moves + 1, __ATOMIC_RELAXED);
    __atomic_thread_fence(__ATOMIC_RELEASE);
    for (int b = 0; b < Cells.Blocks.NValues; ++b) {
        for (int s = 0; s < 512; ++s) {
            CellTable::temp_s* node = &Cells.Blocks[b][s];
            if (node->index < 0) continue;
            CellTable::temp_s*& head = fresh[BucketOf(step, uni_hash_value(node->key))];
            __atomic_store_n(&node->next, head, __ATOMIC_RELEASE);
            head = node;
        }
    }
    // The array before its size: a reader that sees the new size sees the new array.
    __atomic_store_n(&Cells.Heads, fresh, __ATOMIC_RELEASE);
    Cells.NBuckets = int(kBucketCounts[step]);
    __atomic_store_n(&CellTableStep, step, __ATOMIC_RELEASE);
    __atomic_store_n(&CellTableMoves, moves + 2, __ATOMIC_RELEASE);
    ReleasePages(heads, std::size_t(kBucketCounts[step0]) * sizeof(CellTable::temp_s*));
}

bool VolumeObject::CellTableSettled(unsigned int moves) const {
    __atomic_thread_fence(__ATOMIC_ACQUIRE);
    return (moves & 1) == 0 && __atomic_load_n(&CellTableMoves, __ATOMIC_RELAXED) == moves;
}

VolumeObject::CellTable::temp_s* VolumeObject::FindNode(int x, int y, int z) const {
    const tri_DWORD key{x, y, z};
    const unsigned int h = uni_hash_value(key);
    while (true) {
        const unsigned int moves = __atomic_load_n(&CellTableMoves, __ATOMIC_ACQUIRE);
        const int step = __atomic_load_n(&CellTableStep, __ATOMIC_ACQUIRE);
        // A lookup of an empty volume is its first access: the bucket array is made then.
        CellTable::temp_s** heads = const_cast<VolumeObject*>(this)->EnsureHeads();
        if (heads == nullptr) return nullptr;
        if (Node* node = InChain(__atomic_load_n(&heads[BucketOf(step, h)], __ATOMIC_ACQUIRE), key)) return node;
        if (CellTableSettled(moves)) return nullptr;
    }
}

const VolumeCell* VolumeObject::FindCell(int x, int y, int z) const {
    const Node* node = FindNode(x, y, z);
    return node != nullptr ? ReadSlot(&node->elem) : nullptr;
}

const VolumeCell* VolumeObject::SharedCell(const VolumeCell* tag) const {
    const std::uintptr_t index = reinterpret_cast<std::uintptr_t>(tag) >> 1;
    return m_Shared[index / kSharedPage][index % kSharedPage];
}

const VolumeCell* VolumeObject::ReadSlot(VolumeCell* const* slot) const {
    const VolumeCell* element = LoadElement(slot);
    return IsUniformTag(element) ? SharedCell(element) : element;
}

VolumeCell* VolumeObject::WriteSlot(VolumeCell** slot) {
    VolumeCell* element = LoadElement(slot);
    if (!IsUniformTag(element)) return element;
    // Two writers may meet on one uniform cell: the second finds the record the first made.
    OptionalCellLock guard(!vc_CellLockHeld);
    element = LoadElement(slot);
    if (!IsUniformTag(element)) return element;
    VolumeCell* cell = AllocCell();
    if (cell == nullptr) return nullptr;
    cell->Edge = kCellEdge;
    cell->Uniform = TagDensity(element);
    cell->Flags.store(TagSides(element), std::memory_order_relaxed);
    __atomic_store_n(slot, cell, __ATOMIC_RELEASE);
    return cell;
}

VolumeCell* VolumeObject::EnsureSharedCell(unsigned short density, unsigned char sides) {
    const std::uintptr_t index = reinterpret_cast<std::uintptr_t>(UniformTag(density, sides)) >> 1;
    VolumeCell**& page = m_Shared[index / kSharedPage];
    if (page == nullptr) {
        page = new (std::nothrow) VolumeCell*[kSharedPage]();
        if (page == nullptr) return nullptr;
    }
    VolumeCell*& shared = page[index % kSharedPage];
    if (shared == nullptr) {
        shared = new (std::nothrow) VolumeCell(this);
        if (shared == nullptr) return nullptr;
        shared->Edge = kCellEdge;
        shared->Uniform = density;
        shared->Flags.store(sides, std::memory_order_relaxed);
        shared->Shared = true;
    }
    return shared;
}

void VolumeObject::FreeSharedCells() {
    for (VolumeCell**& page : m_Shared) {
        if (page == nullptr) continue;
        for (int i = 0; i < kSharedPage; ++i) delete page[i];
        delete[] page;
        page = nullptr;
    }
}

int VolumeObject::TagUniformCells() {
    // The background meshing job reads its source and writes its copy on a worker thread.
    if (PVB.Busy && (PVB.Source == this || PVB.Working == this)) return 0;
    constexpr unsigned char kSides = VCF_OUTSIDE | VCF_INSIDE;
    int tagged = 0;
    for (int b = 0; b < Cells.Blocks.NValues; ++b) {
        for (int s = 0; s < 512; ++s) {
            Node& node = Cells.Blocks[b][s];
            VolumeCell* cell = node.elem;
            if (node.index < 0 || cell == nullptr || IsUniformTag(cell)) continue;
            if (cell->Vox != nullptr || cell->Attrib != nullptr || cell->Backup != nullptr || cell->TempVox != nullptr ||
                (cell->GetFlags() & ~kSides) != 0 || cell->Edge != kCellEdge) {
                continue;
            }
            const unsigned char sides = cell->GetFlags();
            if (EnsureSharedCell(cell->Uniform, sides) == nullptr) continue;
            node.elem = UniformTag(cell->Uniform, sides);
            FreeCell(cell);
            ++tagged;
        }
    }
    return tagged;
}

void VolumeObject::FindNodes(const tri_DWORD* keys, int count, CellTable::temp_s** out) const {
    const unsigned int moves = __atomic_load_n(&CellTableMoves, __ATOMIC_ACQUIRE);
    const int step = __atomic_load_n(&CellTableStep, __ATOMIC_ACQUIRE);
    CellTable::temp_s** heads = const_cast<VolumeObject*>(this)->EnsureHeads();
    if (heads == nullptr) {
        std::fill_n(out, std::max(count, 0), nullptr);
        return;
    }
    // Each step asks for the next reads of the whole batch before it waits for any of them:
    // the buckets, then the first node of each chain, then the cell.
    constexpr int kBatch = 32;
    unsigned int bucket[kBatch];
    Node* first[kBatch];
    for (int start = 0; start < count; start += kBatch) {
        const int n = std::min(kBatch, count - start);
        const tri_DWORD* k = keys + start;
        for (int i = 0; i < n; ++i) {
            bucket[i] = BucketOf(step, uni_hash_value(k[i]));
            __builtin_prefetch(&heads[bucket[i]]);
        }
        for (int i = 0; i < n; ++i) {
            first[i] = __atomic_load_n(&heads[bucket[i]], __ATOMIC_ACQUIRE);
            if (first[i] != nullptr) __builtin_prefetch(first[i]);
        }
        for (int i = 0; i < n; ++i) {
            Node* found = out[start + i] = InChain(first[i], k[i]);
            if (found == nullptr) continue;
            const VolumeCell* element = LoadElement(&found->elem);
            if (!IsUniformTag(element)) __builtin_prefetch(element);
        }
    }
    // Misses while the table moved its nodes are looked up again.
    if (CellTableSettled(moves)) return;
    for (int i = 0; i < count; ++i)
        if (out[i] == nullptr) out[i] = FindNode(keys[i].x, keys[i].y, keys[i].z);
}

void VolumeObject::FindCells(const tri_DWORD* keys, int count, const VolumeCell** out) const {
    Node* nodes[kNodeBatch];
    for (int start = 0; start < count; start += kNodeBatch) {
        const int n = std::min(kNodeBatch, count - start);
        FindNodes(keys + start, n, nodes);
        for (int i = 0; i < n; ++i) out[start + i] = nodes[i] != nullptr ? ReadSlot(&nodes[i]->elem) : nullptr;
    }
}

void VolumeObject::GetCells(const tri_DWORD* keys, int count, VolumeCell** out) {
    Node* nodes[kNodeBatch];
    for (int start = 0; start < count; start += kNodeBatch) {
        const int n = std::min(kNodeBatch, count - start);
        FindNodes(keys + start, n, nodes);
        for (int i = 0; i < n; ++i) out[start + i] = nodes[i] != nullptr ? WriteSlot(&nodes[i]->elem) : nullptr;
    }
}

VolumeCell* VolumeObject::InsertCell(int x, int y, int z) {
    CellTable::temp_s** heads = EnsureHeads();
    if (heads == nullptr) return nullptr;
    VolumeCell* cell = AllocCell();
    if (cell == nullptr) return nullptr;
    CellTable::temp_s* node = Cells._get_temp_s();
    if (node == nullptr) {
        FreeCell(cell);
        return nullptr;
    }
    cell->Edge = kCellEdge;
    cell->Flags.store(VCF_OUTSIDE | VCF_DIRTY, std::memory_order_relaxed);
    node->key = tri_DWORD{x, y, z};
    node->elem = cell;
    CellTable::temp_s*& head = heads[BucketOf(CellTableStep, uni_hash_value(node->key))];
    node->next = __atomic_load_n(&head, __ATOMIC_ACQUIRE);
    __atomic_store_n(&head, node, __ATOMIC_RELEASE);
    GrowCellTable();
    MinX = std::min(MinX, x);
    MinY = std::min(MinY, y);
    MinZ = std::min(MinZ, z);
    MaxX = std::max(MaxX, x);
    MaxY = std::max(MaxY, y);
    MaxZ = std::max(MaxZ, z);
    return cell;
}

VolumeCell* VolumeObject::GetCell(int x, int y, int z, bool create, bool backup, bool lock) {
    OptionalCellLock guard(lock);
    VolumeCell* cell = nullptr;
    if (Node* node = FindNode(x, y, z)) {
        // A uniform cell whose record cannot be had is there all the same: nothing is inserted.
        cell = WriteSlot(&node->elem);
        if (cell == nullptr) return nullptr;
    } else {
        if (!create) return nullptr;
        cell = InsertCell(x, y, z);
        if (cell == nullptr) return nullptr;
    }
    if (backup && cell->Backup == nullptr) CreateBackup(x, y, z);
    return cell;
}

void VolumeObject::DeleteCell(int x, int y, int z) {
    if (Heads() == nullptr) return;
    const tri_DWORD key{x, y, z};
    hash_context ctx;
    Cells.start_scan(key, ctx);
    while (VolumeCell** cell = Cells.next(ctx)) {
        if (!IsUniformTag(*cell)) FreeCell(*cell);
        *cell = nullptr;
    }
    Cells.del(key, -1);
}

VolumeCell* VolumeObject::AllocCell() {
    void* memory = CellPool.Allocate();
    if (memory == nullptr) return nullptr;
    VolumeCell* cell = new (memory) VolumeCell(this);
    cell->Flags.store(0, std::memory_order_relaxed);
    return cell;
}

void VolumeObject::FreeCell(VolumeCell* cell) {
    if (cell == nullptr) return;
    cell->~VolumeCell();
    CellPool.Free(cell);
}

unsigned short* VolumeObject::AllocVox() {
    unsigned char* memory = VoxPool.Allocate();
    if (memory == nullptr) return nullptr;
    std::memset(memory, 0, sizeof(unsigned short) * kCellSamples);
    return reinterpret_cast<unsigned short*>(memory);
}

void VolumeObject::FreeVox(unsigned short* block) { VoxPool.Free(block); }

VolumeCellAttrib* VolumeObject::AllocAttrib() {
    void* memory = AttrPool.Allocate();
    return memory != nullptr ? new (memory) VolumeCellAttrib() : nullptr;
}

void VolumeObject::FreeAttrib(VolumeCellAttrib* attrib) {
    if (attrib == nullptr) return;
    delete attrib->MeshLink;
    attrib->~VolumeCellAttrib();
    AttrPool.Free(attrib);
}

void VolumeObject::Perform_MT_Operation(DynArray<tri_DWORD, 15>& cells, VolumeCell* (VolumeObject::*op)(int, int, int), int) {
    if (cells.NValues == 0 || op == nullptr) return;
    g_MTVolume = this;
    g_MTCells = &cells;
    g_MTOp = op;
    tbb::parallel_for(0, cells.NValues, [](int i) {
        const tri_DWORD& c = (*g_MTCells)[i];
        (g_MTVolume->*g_MTOp)(c.x, c.y, c.z);
    });
}

void VolumeObject::MarkDirtyCell(int x, int y, int z, bool surface) {
    if (VolumeCell* cell = GetCell(x, y, z, false, false, false)) {
        cell->SetFlags(VCF_DIRTY);
        // Moving the stamp away makes the cell's screen rectangle be computed again.
        cell->Stamp = static_cast<unsigned short>(cell->Stamp - 1234);
        if (cell->Attrib != nullptr) {
            const short* r = cell->Attrib->Rect;  // x, y, width, height
            if (r[2] > 0) DirtRect.Union(Rct{float(r[0]), float(r[1]), float(r[2]), float(r[3])});
        }
    }
    const tri_DWORD key{x, y, z};
    if (DirtyCells.get(key, 0, false) == nullptr) DirtyCells.add(key, surface ? 2u : 1u);
    // Mesh cells group MeshCellSide cells per axis, rounding towards minus infinity.
    auto meshCoord = [this](int a) { return a >= 0 ? a / MeshCellSide : (a - (MeshCellSide - 1)) / MeshCellSide; };
    const tri_DWORD mesh{meshCoord(x), meshCoord(y), meshCoord(z)};
    if (DirtyMeshCells.get(mesh, 0, false) == nullptr) DirtyMeshCells.add(mesh, 1u);
    ChangedCells.add_once(key, 1u);
}
