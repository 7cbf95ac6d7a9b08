// Averaging of tensors and normals over a sphere, the breadth-first expansion of trusted
// directions, the extrapolation passes and the detection of singular vertices.
#include "framework/core/Threader.h"
#include "retopo/quad/CrossField.h"

#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kQuarterPi = 0.7853982f;

// `Average_int` receives only its part number through the pointer argument, so the stride has to
// reach it through this global.
int gCFParts = 1;  // parts of the running `Average`

// The value is 1 when kMin is 0, and 0 when both curvatures are equal and positive. With both at 0
// it is NaN, which fails every comparison, so callers choose the form of their tests with that in
// mind.
float Anisotropy(const CrossFieldFace& r) { return (std::fabs(r.kMax) - std::fabs(r.kMin)) / r.kMax; }

class AverageJob : public Threader {
public:
    void maker(int part, int parts) override {
        (void)parts;
        CrossField::Average_int(reinterpret_cast<void*>(static_cast<intptr_t>(part)));
    }
};

}  // namespace

void CrossField::Average(float radius) {
    // The radius and the field pass to the workers through shared statics, so two `Average` calls
    // must not overlap.
    gCFR = radius;
    gCF = this;
    const int nf = FaceCount();
    // The workers overwrite tensors and normals in place, so they read neighbours from these
    // copies; otherwise the result would depend on thread timing.
    for (int f = 0; f < nf; ++f) {
        avgTensors.Add(faces[f].tensor);
        avgNormals.Add(faces[f].normal);
    }
    gCFParts = Threader::GetParts();
    AverageJob job;
    job.run();
    // Clearing here relies on `run` returning only after the parts have finished reading the
    // copies.
    avgTensors.Clear();
    avgNormals.Clear();
}

void CrossField::Average_int(void* part) {
    CrossField& cf = *gCF;
    const float radius = gCFR;
    const int n = gCFParts;
    const int nf = cf.FaceCount();
    FSearchStruct s;
    // Parts take interleaved faces: part 1 of 4 handles faces 1, 5, 9 and so on, so no two parts
    // write the same face.
    for (int f = static_cast<int>(reinterpret_cast<intptr_t>(part)); f < nf; f += n) {
        s.center = cf.faces[f].center;
        s.radius2 = radius * radius;
        s.found.NValues = 0;
        cf.CreateRList(f, s);
        s.found.Add(f);
        comms::cMat3 T = comms::cMat3::Zero;
        comms::cVec3 nrm(0, 0, 0);
        for (int i = 0; i < s.found.NValues; ++i) {
            const int g = s.found[i];
            // The weight falls smoothly to 0 at the radius: at half the radius q is 0.75 and the
            // weight 0.5625 times the face area.
            const float q = 1 - comms::cVec3::DistanceSq(cf.faces[f].center, cf.faces[g].center) / (radius * radius);
            const float w = q * q * cf.faces[g].area;
            for (int k = 0; k < 9; ++k) T.m[k] += w * cf.avgTensors[g].m[k];
            nrm += cf.avgNormals[g] * w;
            // Only the bits that were set are cleared, so the visited set can be reused for the
            // next face without wiping it whole.
            s.visited.set(g, false);
        }
        cf.faces[f].tensor = T;
        const float l = nrm.Length();
        // Opposing normals can cancel out; a zero normal is stored then instead of dividing by
        // zero.
        cf.faces[f].normal = l > 0 ? nrm / l : comms::cVec3(0, 0, 0);
    }
}

void CrossField::CreateRList(int face, FSearchStruct& s) {
    // Depth first, as a recursion would go, on an explicit stack of (face, next edge).
    std::vector<std::pair<int, int>> stack{{face, 0}};
    while (!stack.empty()) {
        auto& top = stack.back();
        if (top.second >= 3) {
            stack.pop_back();
            continue;
        }
        // The edge counter moves on before the push below, because push_back may reallocate the
        // stack and leave `top` dangling.
        heEdge* e = FaceEdge(top.first, top.second++);
        if (e->twin == nullptr) continue;
        const int g = e->twin->face->index;
        // The search spreads only across shared edges and inside the sphere, so a nearby but
        // unconnected sheet of the surface is not mixed in.
        if (s.visited.get(g) || !(comms::cVec3::DistanceSq(s.center, faces[g].center) < s.radius2)) continue;
        s.visited.set(g, true);
        s.found.Add(g);
        stack.push_back({g, 0});
    }
}

void CrossField::Expand() {
    const int nf = FaceCount();
    // `known` marks faces whose angle may be read by others, `queued` those already placed in a
    // generation, so a face enters the front only once.
    std::vector<char> known(nf, 0), queued(nf, 0);
    std::vector<int> generation;
    for (int f = 0; f < nf; ++f) {
        CrossFieldFace& r = faces[f];
        // Seeds need a clear direction and enough curvature: kMax 1 with kMin 0.05 gives 0.95 and
        // passes. A NaN anisotropy from kMax 0 fails and the face is reset.
        if (static_cast<double>(Anisotropy(r)) > 0.9 && static_cast<double>(r.kMax) > 0.05) {
            known[f] = queued[f] = 1;
            generation.push_back(f);
        } else {
            r.kMin = r.kMax = 0;
        }
    }
    for (int number = 0; number <= 241 && !generation.empty(); ++number) {
        std::vector<int> next;
        for (int g : generation) {
            CrossFieldFace& r = faces[g];
            // Equal curvatures give anisotropy 0: the face counts as reached but not trusted, so
            // `ExtrapolateField` goes on adjusting it.
            if (!known[g]) r.kMin = r.kMax = 1;
            bool first = true;
            float sum = 0;
            int counter = 0;
            for (int k = 0; k < 3; ++k) {
                heEdge* e = FaceEdge(g, k);
                if (e->twin == nullptr) continue;
                const int h = e->twin->face->index;
                if (!queued[h]) {
                    next.push_back(h);
                    queued[h] = 1;
                }
                // Seeds keep their own angle. Other faces listen only to earlier generations, so
                // the order within a generation does not affect the angles.
                if (!known[h] || known[g]) continue;
                if (first) {
                    r.angle = faces[h].angle + r.transport[k];
                    first = false;
                }
                // The field repeats every quarter turn, so each neighbour is folded to within 45
                // degrees of the first. With a reference of 10 degrees, a neighbour at 95 differs
                // by 85, folds to -5 with a count of -1, and the average becomes 7.5.
                float x = faces[h].angle + r.transport[k] - r.angle;
                int count = 0;
                while (x > kQuarterPi) x -= kHalfPi, --count;
                while (x < -kQuarterPi) x += kHalfPi, ++count;
                r.periodJump[k] = count;
                sum += x;
                ++counter;
            }
            if (counter > 0) r.angle += sum / counter;
            queued[g] = 1;
        }
        // The marks are set only after the whole generation is done, so its members do not read
        // each other's fresh angles.
        for (int g : generation) known[g] = 1;
        generation.swap(next);
    }
}

void CrossField::ExtrapolateField(bool longTrust) {
    const int t = longTrust ? 3 : 1;
    const int nf = FaceCount();
    for (int r = 0; r < 10; ++r) {
        for (int f = 0; f < nf; ++f) {
            CrossFieldFace& face = faces[f];
            const float a = Anisotropy(face);
            // Trusted faces stop being processed from pass t on. Together with the test before the
            // assignment below, they stay fixed when longTrust is false and move only in passes 1
            // and 2 when it is true.
            if (!(a < 0.9f) && r >= t) continue;
            int best = -100;
            for (int k = 0; k < 3; ++k) {
                heEdge* e = FaceEdge(f, k);
                if (e->twin != nullptr) best = std::max(best, static_cast<int>(faces[e->twin->face->index].level));
            }
            float seen[3];
            int c = 0;
            for (int k = 0; k < 3; ++k) {
                heEdge* e = FaceEdge(f, k);
                if (e->twin == nullptr) continue;
                const CrossFieldFace& g = faces[e->twin->face->index];
                // Only neighbours of the highest level count, which steers the field by faces away
                // from singular vertices: with levels 10, 10 and 8 the third is ignored.
                if (g.level >= best) seen[c++] = g.angle + face.transport[k];
            }
            if (c == 0) continue;
            float m = 0;
            for (int i = 0; i < c; ++i) m += seen[i];
            m /= c;
            while (m > kHalfPi) m -= kHalfPi;
            while (m < 0) m += kHalfPi;
            float bestE = 0, winner = m;
            for (int i = 0; i < c; ++i) {
                // A plain mean fails when angles differ by quarter turns, and shifting one of c
                // angles by 90 degrees moves the mean by 90 / c, so those candidates are tried.
                // For 0 and 90 degrees the mean 45 fits badly, while the candidate 90 has no
                // error.
                const float A = i * kPi * 0.5f / c + m;
                float E = 0;
                for (int j = 0; j < c; ++j) {
                    float x = seen[j] - A;
                    while (x < -kQuarterPi) x += kHalfPi;
                    while (x >= kQuarterPi) x -= kHalfPi;
                    E += x * x;
                }
                if (i == 0 || E < bestE) {
                    bestE = E;
                    winner = A;
                }
            }
            if (a <= 0.9f || r > 0) face.angle = winner;
        }
        // This refreshes the levels and singular vertices from the new angles before the next pass
        // reads them.
        SeekForSpecialVerts(r);
    }
}

float CrossField::CalcP() {
    float x = 0;
    for (int f = 0; f < FaceCount(); ++f) {
        CrossFieldFace& r = faces[f];
        // The levels restart at 10 here, so `DecVertPriory` must run after this method, not
        // before.
        r.level = 10;
        for (int k = 0; k < 3; ++k) {
            heEdge* e = FaceEdge(f, k);
            if (e->twin == nullptr) continue;
            x = faces[e->twin->face->index].angle + r.transport[k] - r.angle;
            int count = 0;
            while (x > kQuarterPi) x -= kHalfPi, --count;
            while (x <= -kQuarterPi) x += kHalfPi, ++count;
            // The count is the number of quarter turns added to bring the difference into the 90
            // degree range: a difference of 100 degrees becomes 10 with a count of -1.
            r.periodJump[k] = count;
        }
    }
    return x;
}

float CrossField::TurnsAround(int v) {
    heVertex& vert = mesh.vertices[v];
    double angleSum = 0, transportSum = 0;
    int jumpSum = 0;
    const bool boundary = ForEachOutEdge(vert, [&](heEdge* e) {
        const int k = EdgeIndex(e);
        const CrossFieldFace& r = faces[e->face->index];
        const comms::cVec3 u = (e->next->vertex->pos - vert.pos).ToNormal();
        const comms::cVec3 w = (e->next->next->vertex->pos - vert.pos).ToNormal();
        // atan2 of the cross length and the dot product stays accurate for very thin and nearly
        // flat corners, where acos would lose precision.
        angleSum += std::atan2(comms::cVec3::Cross(u, w).Length(), comms::cVec3::Dot(u, w));
        transportSum += r.transport[k];
        jumpSum += r.periodJump[k];
    });
    if (boundary || vert.outEdge == nullptr) return 0;
    // The factor 2 / pi turns radians into quarter turns. A flat fan with parallel frames sums to
    // 2 pi with zero transport, so only its jumps remain: a jump sum of 1 gives 1.
    return static_cast<float>((angleSum - 6.2831855 + transportSum) * 0.63661975 + jumpSum);
}

void CrossField::SeekForSpecialVerts(int pass) {
    singularVerts.NValues = 0;
    // `CalcP` has to come first: `TurnsAround` reads its period jumps, and the levels lowered
    // below start from its reset.
    CalcP();
    const int nv = VertCount();
    for (int v = 0; v < nv; ++v) {
        const float I = TurnsAround(v);
        vertType[v] = 4;
        if (I < -0.5f) vertType[v] = 3;
        if (I > 0.5f) vertType[v] = 5;
        if (vertType[v] != 4) {
            singularVerts.Add(v);
            // Passes 0 to 2 lower only the faces around the vertex; from pass 3 on the fans of its
            // neighbours are lowered too.
            DecVertPriory(v, std::min(pass / 3, 1));
        }
    }
}

void CrossField::DecVertPriory(int vertex, int depth) {
    std::vector<int> ends;
    ForEachOutEdge(mesh.vertices[vertex], [&](heEdge* e) {
        unsigned char& level = faces[e->face->index].level;
        if (level > 0) --level;  // saturates: a face near many singular vertices stays lowest
        if (depth > 0) ends.push_back(static_cast<int>(e->next->vertex->index));
    });
    // Fans overlap, so nearer faces lose more: at depth 1 in a closed fan, a triangle at the
    // vertex is lowered once for each of its three corners, from 10 to 7.
    for (int w : ends) DecVertPriory(w, depth - 1);
}

void CrossField::Smooth(int passes) {
    const int nf = FaceCount();
    float s = 1;
    std::vector<comms::cMat3> copy(nf);
    for (int pass = 0; pass < passes; ++pass) {
        // Tensors are averaged from this copy, so faces already updated in this pass do not feed
        // into the ones after them.
        for (int f = 0; f < nf; ++f)
            for (int k = 0; k < 9; ++k) copy[f].m[k] = faces[f].tensor.m[k] * s;
        float largest = 0;
        for (int f = 0; f < nf; ++f) {
            comms::cMat3 T;
            // The face itself weighs as much as three neighbours of equal area together.
            for (int k = 0; k < 9; ++k) T.m[k] = 3 * faces[f].area * copy[f].m[k];
            comms::cVec3 n(0, 0, 0);
            for (int k = 0; k < 3; ++k) {
                heEdge* e = FaceEdge(f, k);
                if (e->twin == nullptr) continue;
                const int g = e->twin->face->index;
                for (int i = 0; i < 9; ++i) T.m[i] += faces[g].area * copy[g].m[i];
                n += faces[g].normal * faces[g].area;
            }
            faces[f].tensor = T;
            const float l = n.Length();
            faces[f].normal = l > 0 ? n / l : comms::cVec3(0, 0, 0);
            float norm = 0;
            for (int i = 0; i < 9; ++i) norm += T.m[i] * T.m[i];
            largest = std::max(largest, std::sqrt(norm));
        }
        // The largest norm scales the next pass's copy, keeping repeated sums from growing or
        // shrinking out of range: a norm of 50 gives 0.02. All-zero tensors use 1 to avoid a
        // division by zero.
        s = largest > 0 ? 1 / largest : 1;
    }
}
