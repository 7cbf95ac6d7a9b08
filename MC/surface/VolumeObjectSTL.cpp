// Binary STL straight from the cell meshes: an 80-byte header, the facet count, then 50 bytes
// per facet (normal, three corners, attribute word 2), little-endian.
#include "ClassEngine/reflection/BinStream.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/cMeshIO.h"
#include "ui/tools/BasicTool.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kFacetBytes = 50;
// 4096 facets of 50 bytes make a buffer of 204800 bytes. Because the size is a whole number of
// facets, the buffer fills exactly at the end of one, which the equality test before flushing
// relies on.
constexpr int kFacetsPerWrite = 4096;

struct Source {
    VolumeObject* Volume;
    comms::cMat4 M;
};

// The triangles of a cell mesh that name three of its vertices (all of them in a sound mesh).
template <class Fn>
void ForEachCellTriangle(const VolumeCellAttrib& a, const Fn& fn) {
    // Drops a trailing partial triple: 8 indices give n = 6, so the reads at t + 1 and t + 2 stay
    // inside the list.
    const int n = a.Indices.NValues - a.Indices.NValues % 3;
    for (int t = 0; t < n; t += 3) {
        const int i0 = a.Indices[t], i1 = a.Indices[t + 1], i2 = a.Indices[t + 2];
        if (i0 < a.Vertices.NValues && i1 < a.Vertices.NValues && i2 < a.Vertices.NValues)
            fn(a.Vertices[i0], a.Vertices[i1], a.Vertices[i2]);
    }
}

// With the swap on, (1, 2, 3) becomes (1, -3, 2). This is a quarter turn about x, not a mirroring,
// so the corner order keeps its winding.
comms::cVec3 Swapped(const comms::cVec3& v) { return comms::cMeshIO::m_SwapYZ ? comms::cVec3(v.x, -v.z, v.y) : v; }

void PutVector(unsigned char*& at, const comms::cVec3& v) {
    const float f[3] = {v.x, v.y, v.z};
    std::memcpy(at, f, sizeof f);
    at += sizeof f;
}

} // namespace

bool VolumeObject::ToSTL(bool onlyThis, BinStream& out, comms::cMat4 m) {
    char header[80];
    std::memset(header, '.', sizeof header);
    static const char title[] = "BINARY STL WITH VOXEL DATA EXPORTD FROM MORVANE";
    std::memcpy(header, title, sizeof title - 1);
    header[78] = '\n';
    header[79] = 0;
    out.Write(header, sizeof header);

    std::vector<Source> sources;
    // One volume exports in its own transform, as the mesh export does, so both agree in size.
    if (onlyThis) sources.push_back(Source{this, Transform});
    else if (CurVTree != nullptr)
        for (int i = 0; i < CurVTree->NValues; ++i)
            if ((*CurVTree)[i] != nullptr) sources.push_back(Source{(*CurVTree)[i], (*CurVTree)[i]->Transform});

    // The facet count precedes the facets in the file, so a first pass counts them. Both passes
    // must use the same cell and triangle filters, or the count would disagree with the records
    // that follow.
    long long total = 0;
    for (const Source& s : sources)
        ForEachCell(*s.Volume, [&](const tri_DWORD&, const VolumeCell* cell) {
            if (cell->Attrib != nullptr) ForEachCellTriangle(*cell->Attrib, [&](auto&, auto&, auto&) { ++total; });
        });
    out.WriteDWORD(static_cast<unsigned int>(total));

    std::vector<unsigned char> buffer(static_cast<std::size_t>(kFacetBytes) * kFacetsPerWrite);
    unsigned char* at = buffer.data();
    long long written = 0, reported = 0;
    const auto flush = [&] {
        out.Write(buffer.data(), at - buffer.data());
        at = buffer.data();
    };
    for (const Source& s : sources) {
        // The volume's own transform applies first, then the export matrix.
        const comms::cMat4 M = s.M * m;
        ForEachCell(*s.Volume, [&](const tri_DWORD&, const VolumeCell* cell) {
            if (cell->Attrib == nullptr) return;
            ForEachCellTriangle(*cell->Attrib, [&](const MCVertex& a, const MCVertex& b, const MCVertex& c) {
                // The facet normal is the negated sum of the corner normals, not a cross product
                // of the edges. A zero sum skips the scaling and stays a zero vector.
                comms::cVec3 n = -(a.N + b.N + c.N);
                const float sq = n.LengthSq();
                if (sq > 0) n *= FastInvSqrt(sq);
                n.TransformNormal(M);
                PutVector(at, Swapped(n));
                for (const MCVertex* v : {&a, &b, &c}) {
                    comms::cVec3 p = v->Pos;
                    p.TransformCoordinate(M);
                    PutVector(at, Swapped(p));
                }
                const unsigned char attribute[2] = {2, 0};
                std::memcpy(at, attribute, 2);
                at += 2;
                if (at == buffer.data() + buffer.size()) flush();
                ++written;
                // Reports after more than 30000 further facets, in units of 4096: 1000000 written
                // facets show as 244.
                if (written - reported > 30000) {
                    BasicTool::ShowProgress(static_cast<int>(written >> 12), static_cast<int>(total >> 12), nullptr);
                    reported = written;
                }
            });
        });
    }
    // Writes the last, partly filled buffer; without it up to 4095 facets would be lost.
    flush();
    return true;
}
