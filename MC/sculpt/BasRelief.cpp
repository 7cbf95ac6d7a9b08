// The bas-relief: the surface beyond a plane is pressed onto it and written back into the densities.
#include "MC/sculpt/SurfaceVertexMath.h"
#include "MC/volume/CellScan.h"

#include <vector>

using comms::cVec3;

void VolumeObject::Barelief(cVec3 p, cVec3 d, float c) {
    std::vector<tri_DWORD> keys;
    ForEachCell(*this, [&](const tri_DWORD& k, const VolumeCell*) { keys.push_back(k); });
    for (const tri_DWORD& k : keys) {
        VolumeCell* cell = GetCell(k.x, k.y, k.z, false, true, false);
        if (cell == nullptr || cell->Attrib == nullptr || cell->Attrib->Vertices.NValues == 0) continue;
        VolumeCellAttrib& a = *cell->Attrib;
        TakeStrokeStartCopy(*this, k, a);
        for (int i = 0; i < a.Vertices.NValues; ++i) {
            MCVertex& v = a.Vertices[i];
            const float h = cVec3::Dot(v.Pos - p, d);
            if (!(h > 0)) continue;
            // Faces turned along the direction keep 0.5 % of their height, the others the fraction c.
            const float k2 = cVec3::Dot(v.N, d) > 0 ? 0.995f * h : (1 - c) * h;
            v.Pos -= d * k2;
        }
    }
    ApplyMeshChange(true);
}
