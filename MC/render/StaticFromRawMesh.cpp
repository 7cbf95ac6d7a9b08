/*
 * Turns a polygon stream into a triangle mesh in two walks. The first picks the polygons to draw,
 * which gives the exact vertex and index counts needed to create the buffers; the second fills
 * them. In the stream a head record holds the corner count in [0] and the object index in [2], and
 * one record per corner follows with the position index in [0].
 */
#include "MC/render/StaticFromRawMesh.h"

#include "framework/meshes/cMeshConatainer.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cVertex.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kMaxStreamRecords = 2800000;
// The highest index is then 59,998, which fits an unsigned short.
constexpr int kMaxShortIndexVertices = 59999;

// Objects whose name contains "_negative" are the parts a placement subtracts.
std::vector<bool> NegativeGroups(const comms::cMeshConatainer& mesh) {
    std::vector<bool> negative(static_cast<std::size_t>(mesh.Objects.Count()));
    for (int i = 0; i < mesh.Objects.Count(); ++i) {
        const char* name = mesh.Objects[i].Name.ToCharPtr();
        negative[static_cast<std::size_t>(i)] = name != nullptr && std::strstr(name, "_negative") != nullptr;
    }
    return negative;
}

// The stream positions of the polygon heads drawn: every k-th head position with three corners
// or more, all of them present and naming existing positions.
std::vector<int> UsedPolygons(const comms::cMeshConatainer& mesh) {
    const int length = mesh.Raw.Count();
    // Thins out long streams: 6,000,000 records give 2 + 1 = 3. The step is tested against the
    // head's position and not a polygon count, so of triangles starting at 0, 4, 8 and 12 those at
    // 0 and 12 stay.
    const int stride = length / kMaxStreamRecords + 1;
    std::vector<int> used;
    for (int at = 0; at < length;) {
        const int corners = mesh.Raw[at][0];
        // This also keeps the corner reads below inside the stream, as the last one is at `at +
        // corners`.
        if (corners < 0 || corners >= length - at) break;  // a polygon running past the stream ends it
        bool valid = corners >= 3 && at % stride == 0;
        for (int k = 1; valid && k <= corners; ++k) {
            const int p = mesh.Raw[at + k][0];
            valid = p >= 0 && p < mesh.Positions.Count();
        }
        if (valid) used.push_back(at);
        // Moves on by at least one record, even for a head with zero corners, so the walk ends.
        at += corners + 1;
    }
    return used;
}

} // namespace

StaticMesh* CreateStaticFromRawMesh2(comms::cMeshConatainer* mesh) {
    static const int shader = IRS->GetShaderID("mpreview", comms::cVertex::PositionNormalTextured::FormatID, nullptr);
    if (mesh == nullptr) return nullptr;
    const std::vector<int> used = UsedPolygons(*mesh);
    int vertices = 0, triangles = 0;
    for (int at : used) {
        vertices += mesh->Raw[at][0];
        triangles += mesh->Raw[at][0] - 2;
    }
    // Each kept polygon gives at least one triangle, so zero means none was kept; leaving here
    // avoids creating an empty mesh.
    if (triangles == 0) return nullptr;
    const std::vector<bool> negative = NegativeGroups(*mesh);

    auto* out = new StaticMesh;
    out->create(vertices, triangles * 3, comms::cVertex::PositionNormalTextured::FormatID);
    auto* v = reinterpret_cast<comms::cVertex::PositionNormalTextured*>(out->getVertexData());
    const bool shortIndices = vertices <= kMaxShortIndexVertices;
    unsigned short* i16 = shortIndices ? out->getIndices() : nullptr;
    unsigned int* i32 = shortIndices ? nullptr : out->getIndices4();
    int nv = 0, ni = 0;
    const auto index = [&](int value) {
        if (shortIndices) {
            i16[ni++] = static_cast<unsigned short>(value);
        } else {
            i32[ni++] = static_cast<unsigned int>(value);
        }
    };
    for (int at : used) {
        const int corners = mesh->Raw[at][0];
        const int group = mesh->Raw[at][2];
        // An object index outside the container's list counts as not negative.
        const bool isNegative = group >= 0 && group < static_cast<int>(negative.size()) && negative[group];
        comms::cVec3 centre(0, 0, 0);
        for (int k = 1; k <= corners; ++k) centre += mesh->Positions[mesh->Raw[at + k][0]];
        centre /= static_cast<float>(corners);
        comms::cVec3 normal(0, 0, 0);
        for (int k = 0; k < corners; ++k) {
            const comms::cVec3 a = mesh->Positions[mesh->Raw[at + 1 + k][0]] - centre;
            const comms::cVec3 b = mesh->Positions[mesh->Raw[at + 1 + (k + 1) % corners][0]] - centre;
            // Adding the cross products of all neighbouring corner pairs around the centre lets
            // every corner weigh in, so a bent polygon gets an averaged normal. The modulo above
            // pairs the last corner with the first.
            normal += comms::cVec3::Cross(a, b);
        }
        normal.Normalize();
        const int first = nv;
        for (int k = 1; k <= corners; ++k, ++nv) {
            v[nv].Pos = mesh->Positions[mesh->Raw[at + k][0]];
            v[nv].Normal = normal;
            v[nv].TexCoord = comms::cVec2(isNegative ? 1.0f : 0.0f, 0.0f);
        }
        // A fan around the first corner: four corners starting at vertex 8 give 8, 9, 10 and 8,
        // 10, 11.
        for (int k = 2; k < corners; ++k) {
            index(first);
            index(first + k - 1);
            index(first + k);
        }
    }
    out->setNVert(nv);
    out->setNInd(ni);
    out->setNPri(ni / 3);
    out->setShader(shader);
    out->unlock();
    return out;
}
