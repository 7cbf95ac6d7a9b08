// Thickening an open surface into a closed layer: the two sheets and the side quads of the
// border edges.
#include "MC/primitives/MeshLayer.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "framework/meshes/cMeshConatainer.h"

using comms::cVec3;
using Record = comms::cVec<int, 3>;

// Turns a surface into a closed shell by rewriting its position, normal and polygon lists in
// place. The old positions shift one way and their copies, at old index plus n, shift the other. A
// first walk counts how many polygons use each edge; a second appends a quad for every edge used
// once and a reversed copy of each polygon. A lone quad thus ends as six polygons over eight
// positions.
void CreateMeshLayer(comms::cMeshConatainer* mesh, float t) {
    if (mesh == nullptr) return;
    mesh->CalcNormals();
    const int n = mesh->Positions.Count(), m = mesh->Normals.Count();
    for (int k = 0; k < n; k++) {
        const cVec3 normal = k < m ? mesh->Normals[k] : cVec3::Zero;
        mesh->Positions.Add(mesh->Positions[k] + normal * t);
        mesh->Normals.Add(cVec3(1, 0, 0));
        mesh->Positions[k] = mesh->Positions[k] - normal * t;
    }
    // The polygons on entry (header index, corner count), their edges and, per position, the
    // polygons that use it.
    std::vector<std::pair<int, int>> polygons;
    std::map<std::pair<int, int>, int> edges;
    std::vector<std::set<int>> users(static_cast<size_t>(n));
    const int length = mesh->Raw.Count();
    for (int i = 0; i < length;) {
        const int count = mesh->Raw[i][0];
        // The last corner sits at i + count, so that index must still lie inside the list: a quad
        // at 0 needs a length of at least 5.
        if (count <= 0 || i + count >= length) break;  // a damaged list ends the walk
        const int polygon = int(polygons.size());
        polygons.emplace_back(i, count);
        for (int c = 0; c < count; c++) {
            const int a = mesh->Raw[i + 1 + c][0], b = mesh->Raw[i + 1 + (c + 1) % count][0];
            ++edges[std::minmax(a, b)];
            if (a >= 0 && a < n) users[size_t(a)].insert(polygon);
        }
        i += count + 1;
    }
    std::map<int, int> sideNormals;  // position index -> the normal its side corners share
    const auto sideNormal = [&](int position, int sheetPosition) {
        // A position used by one polygon is a corner where two side quads meet, so each gets its
        // own normal there; elsewhere neighbouring quads share one.
        const bool lone = sheetPosition >= 0 && sheetPosition < n && users[size_t(sheetPosition)].size() == 1;
        const auto found = sideNormals.find(position);
        if (!lone && found != sideNormals.end()) return found->second;
        const int index = mesh->Normals.Add(cVec3(0, 1, 0));
        if (!lone) sideNormals[position] = index;
        return index;
    };
    for (const auto& [at, count] : polygons) {
        const Record head = mesh->Raw[at];
        for (int c = 0; c < count; c++) {
            const int e = mesh->Raw[at + 1 + c][0], d = mesh->Raw[at + 1 + (c + 1) % count][0];
            if (edges[std::minmax(d, e)] != 1) continue;
            mesh->Raw.Add(Record(4, head[1], head[2]));
            // Runs the edge against the polygon's own direction, which keeps the winding
            // consistent across it.
            const int corners[4][2] = {{d, d}, {e, e}, {e + n, e}, {d + n, d}};
            for (const auto& corner : corners) mesh->Raw.Add(Record(corner[0], -1, sideNormal(corner[0], corner[1])));
        }
        mesh->Raw.Add(head);
        for (int c = count - 1; c >= 0; c--) {
            const Record r = mesh->Raw[at + 1 + c];
            mesh->Raw.Add(Record(r[0] + n, r[1], r[2] >= 0 ? r[2] + m : r[2]));
        }
    }
}
