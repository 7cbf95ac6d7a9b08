// Hand-made volume records for the reader tests: any version from 3 on, either density width,
// cells with or without blocks and surface lists, vertices in either layout.
#pragma once

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/volume/MCVertex.h"
#include "MC/volume/RLE2.h"
#include "MC/volume/VolumeCell.h"

#include <cstring>
#include <vector>

namespace rectest {

// Plain descriptions of volumes and their cells, which Write turns into a byte stream in one fixed
// field order. Values go out as given and are not checked against each other, so the caller keeps
// flags, lists and widths consistent.
struct Cell {
    short x = 0, y = 0, z = 0;
    unsigned char Side = 9;
    unsigned char Flags = 0;                 // 1, 2 side bits, 4 hidden, 8 surface lists follow
    std::vector<unsigned short> Block;       // empty: no block
    unsigned short Uniform = 0;
    std::vector<MCVertex> Vertices, PreEdit;
    std::vector<unsigned short> Indices;
};

struct Entry {
    unsigned ID = 1;
    float M[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const char* Name = "v";
    unsigned Color = 0;
    // Stored from version 4 on, but a value from 1 to 255 selects the 24-byte vertices in every
    // version.
    unsigned SurfWord = 0;
    unsigned Companion = 0;
    unsigned Width = 2;
    std::vector<Cell> Cells;
};

// Writes the count, then the first 24 or 28 bytes of each vertex straight from memory, so the
// stream follows the member order of MCVertex.
inline void Vertices(MemoryBinStream& s, const std::vector<MCVertex>& list, bool old) {
    s.WriteDWORD(static_cast<unsigned>(list.size()));
    for (const MCVertex& v : list) s.Write(&v, old ? 24 : 28);
}

/// The record of `entries` (no layer tree follows).
inline void Write(MemoryBinStream& s, unsigned version, const std::vector<Entry>& entries) {
    s.WriteDWORD(version);
    s.WriteDWORD(static_cast<unsigned>(entries.size()));
    for (const Entry& e : entries) {
        s.WriteDWORD(e.ID);
        s.Write(e.M, 64);
        // The length counts the terminating zero: "v" is stored as 2, then two bytes.
        s.WriteDWORD(static_cast<unsigned>(std::strlen(e.Name) + 1));
        s.Write(e.Name, static_cast<long long>(std::strlen(e.Name) + 1));
        s.WriteDWORD(e.Color);
        if (version >= 4) s.WriteDWORD(e.SurfWord);
        if (version >= 5) s.WriteDWORD(e.Companion);
        s.WriteDWORD(1);
        s.WriteBYTE(0);  // empty shader name
        s.WriteDWORD(static_cast<unsigned>(e.Cells.size()));
        s.WriteDWORD(e.Width);
        const bool old = e.SurfWord >= 1 && e.SurfWord <= 255;
        for (const Cell& c : e.Cells) {
            s.WriteWORD(static_cast<unsigned short>(c.x));
            s.WriteWORD(static_cast<unsigned short>(c.y));
            s.WriteWORD(static_cast<unsigned short>(c.z));
            s.WriteBYTE(c.Side);
            s.WriteBYTE(c.Flags);
            s.WriteBYTE(c.Block.empty() ? 0 : 1);
            // Width 1 keeps only the high byte, so 40000 is stored as 156; any other width takes
            // the two-byte path.
            if (e.Width == 1) s.WriteBYTE(static_cast<unsigned char>(c.Uniform >> 8));
            else s.WriteWORD(c.Uniform);
            if (!c.Block.empty()) {
                if (e.Width == 1) {
                    // One raw byte per sample, with no count in front.
                    for (unsigned short d : c.Block) s.WriteBYTE(static_cast<unsigned char>(d >> 8));
                } else {
                    // The cell is const and StoreRLE2 is handed a mutable pointer, so it works on
                    // a copy.
                    std::vector<unsigned short> copy = c.Block;
                    StoreRLE2(&s, copy.data(), static_cast<int>(copy.size()));
                }
            }
            // Without bit 8 filled lists are skipped; with it even empty ones each write a zero
            // count.
            if (c.Flags & 8) {
                Vertices(s, c.Vertices, old);
                s.WriteDWORD(static_cast<unsigned>(c.Indices.size()));
                for (unsigned short i : c.Indices) s.WriteWORD(i);
                Vertices(s, c.PreEdit, old);
            }
        }
    }
}

} // namespace rectest
