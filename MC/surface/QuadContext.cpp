/*
 * Moves the points of a quad surface toward the smooth iso surface and exports the result. Relax
 * and Snap change Points in place and leave Quads alone, so corner indices stay valid throughout.
 * ToMesh only reads both arrays and transforms copies, so it has to run after the steps whose
 * result is to be exported.
 */
#include "MC/surface/QuadContext.h"

#include "MC/volume/VolumeObject.h"
#include "framework/meshes/cMeshConatainer.h"

#include <cmath>
#include <cstring>
#include <vector>

void QuadContext::Relax(int passes) {
    std::vector<comms::cVec3> scratch;
    std::vector<float> weight;
    for (int pass = 0; pass < passes; ++pass) {
        // Sums read this snapshot, so the result of a pass does not depend on quad order.
        scratch.assign(Points.GetValues(), Points.GetValues() + Points.NValues);
        weight.assign(static_cast<std::size_t>(Points.NValues), 1.0f);
        for (int q = 0; q + 3 < Quads.NValues; q += 4) {
            const comms::cVec3 sum = scratch[Quads[q]] + scratch[Quads[q + 1]] + scratch[Quads[q + 2]] + scratch[Quads[q + 3]];
            for (int k = 0; k < 4; ++k) {
                Points[Quads[q + k]] += sum;
                // A corner of four quads ends with weight 1 + 4 * 4 = 17; a point in no quad keeps
                // weight 1 and stays put.
                weight[static_cast<std::size_t>(Quads[q + k])] += 4;
            }
        }
        for (int i = 0; i < Points.NValues; ++i) Points[i] /= weight[static_cast<std::size_t>(i)];
    }
}

comms::cVec3 QuadContext::SnapVertex(comms::cVec3 p, VolumeObject* volume) {
    // Floor, not a cast, keeps the fractions in 0 to 1 below zero: -0.25 gives voxel -1 and
    // fraction 0.75.
    const int ix = static_cast<int>(std::floor(p.x)), iy = static_cast<int>(std::floor(p.y)), iz = static_cast<int>(std::floor(p.z));
    const float fx = p.x - ix, fy = p.y - iy, fz = p.z - iz;
    VOCellCash cache;
    float d[2][2][2];  // [w][v][u]
    for (int w = 0; w < 2; ++w)
        for (int v = 0; v < 2; ++v)
            for (int u = 0; u < 2; ++u) d[w][v][u] = volume->GetPreciseValue(ix + u, iy + v, iz + w, &cache, false);
    comms::cVec3 g = comms::cVec3::Zero;
    for (int w = 0; w < 2; ++w)
        for (int v = 0; v < 2; ++v) {
            // Each axis sums the four parallel cube edges, with w and v standing for the two other
            // axes; the factor 0.25 makes it a mean.
            g.x += d[w][v][1] - d[w][v][0];
            g.y += d[w][1][v] - d[w][0][v];
            g.z += d[1][w][v] - d[0][w][v];
        }
    g *= 0.25f;
    float layer[2];
    for (int w = 0; w < 2; ++w) {
        const float lo = d[w][0][0] + (d[w][0][1] - d[w][0][0]) * fx;
        const float hi = d[w][1][0] + (d[w][1][1] - d[w][1][0]) * fx;
        layer[w] = lo + (hi - lo) * fy;
    }
    const float t = layer[0] + (layer[1] - layer[0]) * fz - 32768.0f;
    const float length = g.Length();
    // Written as a negation so that a NaN length also returns p unchanged.
    if (!(length > 0)) return p;  // flat field: no direction to step in
    // With g = (1000, 0, 0) and t = 500 the point moves by -0.5 in x.
    return p - g * (t / (length * length));
}

void QuadContext::Snap(VolumeObject* volume) {
    for (int i = 0; i < Points.NValues; ++i) Points[i] = SnapVertex(Points[i], volume);
}

void QuadContext::ToMesh(comms::cMeshConatainer* mesh, const char* objectName, const char* surfaceName, comms::cMat4 m) {
    comms::cMeshConatainer::Object object;
    object.Name = objectName != nullptr ? objectName : "";
    object.Transform = comms::cMat4::Identity;
    const int o = mesh->Objects.Count();
    mesh->Objects.Add(object);
    const char* surfaceText = surfaceName != nullptr ? surfaceName : "";
    int s = -1;
    for (int i = 0; i < mesh->Materials.Count() && s < 0; ++i)
        if (std::strcmp(mesh->Materials[i].Name.ToCharPtr(), surfaceText) == 0) s = i;
    if (s < 0) {
        comms::cSurface surface;
        surface.Name = surfaceText;
        s = mesh->Materials.Count();
        mesh->Materials.Add(surface);
    }
    // Quad indices count from 0, so they are shifted past the positions already in the container.
    const int base = mesh->Positions.Count();
    for (int i = 0; i < Points.NValues; ++i) {
        comms::cVec3 p = Points[i];
        p.TransformCoordinate(m);
        mesh->Positions.Add(p);
    }
    const bool mirrored = CheckInv(m);
    for (int q = 0; q + 3 < Quads.NValues; q += 4) {
        // A header entry with corner count, surface and object precedes the four corner entries.
        mesh->Raw.Add(comms::cVec<int, 3>(4, s, o));
        for (int k = 0; k < 4; ++k) mesh->Raw.Add(comms::cVec<int, 3>(base + Quads[q + (mirrored ? 3 - k : k)], -1, -1));
    }
}
