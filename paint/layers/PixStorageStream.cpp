// The pixel storage's stored stream: a header (record count and version, the mesh scale) and
// the cells that hold planes, each with its layer identifiers and its planes as they lie in
// memory.
#include "paint/layers/PixStorage.h"

#include "ClassEngine/reflection/BinStream.h"
#include "framework/core/CoreHooks.h"
#include "paint/mesh/PolyMesh.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {
constexpr unsigned kVersion = 1;
// The header packs the record count into the low 24 bits and the version into the high 8: three
// cells in version 1 give 0x01000003.
constexpr unsigned kCountMask = 0x00FFFFFFu;
constexpr long long kPlaneBytes = static_cast<long long>(CellInfo::kCellPixels) * static_cast<long long>(sizeof(PixCell));

void WriteFloat(BinStream* s, float f) { s->Write(&f, 4); }

bool ReadExact(BinStream* s, void* data, long long n) { return s->Read(data, n) == n; }
} // namespace

void PixStorage::Store(BinStream* stream) {
    // The cells with planes in the table's node order.
    std::vector<int> nodes;
    hash_context ctx;
    Cells.start_scan(ctx);
    for (int i = Cells.next_i(ctx); i >= 0; i = Cells.next_i(ctx))
        if ((*Cells.elem(i))->Pixels != nullptr) nodes.push_back(i);
    std::sort(nodes.begin(), nodes.end());
    // A larger count would spill into the version bits.
    if (nodes.size() > kCountMask) nodes.resize(kCountMask);
    stream->WriteDWORD(unsigned(nodes.size()) | (kVersion << 24));
    // Lets `Restore` convert depths when the mesh scale differs by then.
    WriteFloat(stream, PMS.Scale);
    for (const int i : nodes) {
        const CellInfo& cell = **Cells.elem(i);
        const bi_DWORD& key = *Cells.key(i);
        stream->WriteDWORD(key.a);
        stream->WriteDWORD(key.b);
        stream->WriteDWORD(unsigned(cell.LayerIDs.NValues));
        for (int k = 0; k < cell.LayerIDs.NValues; ++k) stream->WriteDWORD(unsigned(cell.LayerIDs[k]));
        // Plane 0 comes first, then one plane per layer. With two layers a record takes 12 + 8 + 3
        // * 28672 = 86036 bytes.
        stream->Write(cell.Pixels, kPlaneBytes * (cell.LayerIDs.NValues + 1));
    }
}

bool PixStorage::Restore(BinStream* stream) {
    Clear();
    // Clearing again removes the cells already inserted, so a refusal never leaves half a storage.
    auto refuse = [&](const char* why) {
        comms::cCoreHooks::LogMessage("Pixel storage stream refused: %s; nothing restored", why);
        Clear();
        return false;
    };
    if (stream->BytesLeft() < 4) return refuse("no header");
    const unsigned head = stream->ReadDWORD();
    const unsigned count = head & kCountMask, version = head >> 24;
    if (version > kVersion) return refuse("unknown version");
    float storedScale = 1;
    if (stream->BytesLeft() >= 4) stream->Read(&storedScale, 4);
    // Version 0 records lack the layer count. The product below is 64-bit, so a huge count cannot
    // overflow before it is compared.
    const long long minRecord = 8 + (version >= 1 ? 4 : 0) + kPlaneBytes;
    if (static_cast<long long>(count) * minRecord > stream->BytesLeft())
        return refuse("more cell records than the stream holds");
    // Keeps depth times scale constant: depth 1 stored at scale 2 becomes 0.5 at scale 4. A zero
    // scale gives no finite factor, and depths then stay as stored.
    float factor = storedScale / PMS.Scale;
    if (!std::isfinite(factor)) factor = 1;
    CurPlane = 0;
    for (unsigned r = 0; r < count; ++r) {
        if (stream->BytesLeft() < minRecord) return refuse("a cell record is cut short");
        // Braces guarantee left-to-right evaluation, so `a` is read before `b`, as `Store` wrote
        // them.
        bi_DWORD key{stream->ReadDWORD(), stream->ReadDWORD()};
        auto cell = std::make_unique<CellInfo>();
        unsigned n = 0;
        if (version >= 1) {
            n = stream->ReadDWORD();
            // Checked before allocating, so a damaged count cannot request more memory than the
            // stream could fill.
            if (n > unsigned(kMaxStoredLayers) || static_cast<long long>(n) * (4 + kPlaneBytes) + kPlaneBytes > stream->BytesLeft())
                return refuse("more layers than the stream holds");
            for (unsigned k = 0; k < n; ++k) {
                cell->LayerIDs.Add(int(stream->ReadDWORD()));
                UseLayers = true;
            }
        }
        cell->Pixels = new PixCell[size_t(n + 1) * CellInfo::kCellPixels];
        if (!ReadExact(stream, cell->Pixels, kPlaneBytes * (n + 1))) return refuse("a plane is cut short");
        for (unsigned i = 0; i < (n + 1) * unsigned(CellInfo::kCellPixels); ++i) cell->Pixels[i].Depth *= factor;
        if (FindCell(key) != nullptr) return refuse("a cell is stored twice");
        cell->Valid = true;
        // The table takes ownership only here; on any earlier refusal the `unique_ptr` frees the
        // cell.
        Cells.add(key, cell.release());
    }
    return true;
}
