// The numerical derivation of a limit stencil: a closed double cone whose apex has the asked
// valence, subdivided five times with K = -1 in weights mode; moving one base vertex at a time
// shows how much of it reaches the apex's limit position.
#include "retopo/polysculpt/limit/LimitSurface.h"

#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/CompatFiles.h"
#include "retopo/polysculpt/subdiv/SubdWeights.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kLevels = 5;

void AddQuad(comms::cMeshConatainer& m, int a, int b, int c, int d) {
    m.Raw.Add(comms::cVec<int, 3>(4, 0, 0));
    for (int v : {a, b, c, d}) m.Raw.Add(comms::cVec<int, 3>(v, -1, v));
}

} // namespace

comms::cVec3 CreateLimitWeights(int valence) {
    const int n = valence;
    comms::cMeshConatainer cone;
    // The file writer writes the polygons of the container's objects: the cone is one.
    comms::cMeshConatainer::Object object;
    object.Name = "mesh0";
    cone.Objects.Add(object);
    cone.Positions.Add(comms::cVec3(0.0f, 1.0f, 0.0f));
    cone.Positions.Add(comms::cVec3(0.0f, -1.0f, 0.0f));
    for (int i = 0; i < n; ++i) {
        const double even = 2.0 * M_PI * i / n, odd = M_PI * (2 * i + 1) / n;
        cone.Positions.Add(comms::cVec3(static_cast<float>(std::cos(even)), 0.0f, static_cast<float>(std::sin(even))));
        cone.Positions.Add(comms::cVec3(static_cast<float>(std::cos(odd)), 0.0f, static_cast<float>(std::sin(odd))));
    }
    cone.Normals.Add(comms::cVec3(0.0f, 0.0f, 0.0f), 2 * n + 2);
    for (int i = 0; i < n; ++i) {
        const int next = 2 + 2 * ((i + 1) % n);
        AddQuad(cone, 0, 2 + 2 * i, 3 + 2 * i, next);
        AddQuad(cone, 1, next, 3 + 2 * i, 2 + 2 * i);
    }
    comms::cMeshIO::SaveMesh(cone, GetSafeUserFolder("Temp/mesh0.obj"));

    const float savedK = ctclK;
    ctclK = -1.0f;
    std::vector<std::unique_ptr<comms::cMeshConatainer>> meshes;
    std::vector<std::unique_ptr<SubdWeights>> levels;
    comms::cMeshConatainer* source = &cone;
    for (int j = 0; j < kLevels; ++j) {
        meshes.push_back(std::make_unique<comms::cMeshConatainer>());
        levels.push_back(std::make_unique<SubdWeights>());
        levels.back()->Subdivide(source, meshes.back().get(), nullptr, j == 0, true);
        source = meshes.back().get();
    }
    ctclK = savedK;

    float weight[3];
    const int probes[3] = {0, 2, 3};  // centre, an edge neighbour, a diagonal neighbour
    for (int p = 0; p < 3; ++p) {
        for (int v = 0; v < cone.Positions.Count(); ++v) cone.Positions[v] = comms::cVec3(0.0f, 0.0f, 0.0f);
        cone.Positions[probes[p]] = comms::cVec3(0.0f, 1.0f, 0.0f);
        levels[0]->CalcNewPositions(&cone);
        for (int j = 1; j < kLevels; ++j) levels[j]->CalcNewPositions(levels[j - 1].get());
        weight[p] = levels.back()->Positions[0].y;
    }
    return comms::cVec3(weight[2], weight[1], weight[0]);
}

void TestSubdW() {}

void TestSolveEq() {}
