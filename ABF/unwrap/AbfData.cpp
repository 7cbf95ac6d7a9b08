// Angle-based flattening: Newton steps on the triangle angles with Lagrange multipliers, the
// per-triangle blocks eliminated so only the interior-vertex multipliers reach the sparse solver.
#include "ABF/unwrap/AbfData.h"

#include "ABF/unwrap/LeastSquaresSolver.h"
#include "ABF/unwrap/UnwrapCluster.h"

#include <cmath>

namespace {

// Adjusts the corner angles of one triangle island until it can lie flat: triangles sum to pi,
// fans round interior vertices sum to two pi, and edge lengths agree round those vertices. Prepare
// numbers the island and sets the starting angles; SolveAbf then repeats CalcGradient,
// InvertMatrix and CalcSinus until the squared residual is small. CalcGradient leaves negated
// residuals in the grad lists, which InvertMatrix takes as its right-hand side. The sine and
// cosine tables must match the current angles, so CalcSinus follows each change of them.
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

// Visits the edges that leave v: next->next is the triangle's edge back to v, and its twin leaves
// v in the neighbouring triangle. The walk goes one way and ends at a missing twin or at the
// start, so it covers the full fan of an interior vertex but perhaps part of a border one. v->edge
// must not be null.
template <class F>
void ForFan(const UnwVertex* v, F&& visit) {
    const UnwEdge* start = v->edge;
    const UnwEdge* e = start;
    do {
        visit(e);
        e = e->next->next->twin;
    } while (e != nullptr && e != start);
}

} // namespace

AbfData::AbfData() = default;
AbfData::~AbfData() = default;

void AbfData::Setup() {
    const std::size_t a = static_cast<std::size_t>(angleCount), f = static_cast<std::size_t>(faceCount),
                      i = static_cast<std::size_t>(interiorCount);
    for (std::vector<float>* list : {&angle, &optimalAngle, &sinAngle, &cosAngle, &weight, &gradAngle}) list->assign(a, 0.0f);
    for (std::vector<float>* list : {&gradTriangle, &multTriangle, &reducedRhs, &reducedScale}) list->assign(f, 0.0f);
    // The first half holds the angle-sum residuals, the second the edge-length residuals. With 4
    // interior vertices, vertex 1 uses entries 1 and 5.
    gradInterior.assign(2 * i, 0.0f);
    multPlanar.assign(i, 0.0f);
    multLength.assign(i, 1.0f);
    jacobianRows.assign(3 * a, 0.0f);
    // About 5 and 175 degrees. They limit the starting angles; the Newton step clamps to 0 and pi
    // instead.
    minAngle = 0.08726647f;
    maxAngle = 3.0543263f;
}

void AbfData::CalcSinus() {
    for (int i = 0; i < angleCount; ++i) {
        sinAngle[static_cast<std::size_t>(i)] = std::sin(angle[static_cast<std::size_t>(i)]);
        cosAngle[static_cast<std::size_t>(i)] = std::cos(angle[static_cast<std::size_t>(i)]);
    }
}

// Multiplies the sines of the angles after v in its triangles, and separately those before v. By
// the law of sines the difference is zero when edge lengths close up round v. Passing -1 matches
// no id and gives that difference; passing an angle of the ring gives its derivative by that
// angle.
float AbfData::CalcSinProduct(const UnwVertex* v, int a) const {
    float P1 = 1.0f, P2 = 1.0f;
    ForFan(v, [&](const UnwEdge* e) {
        const int e1 = e->next->id, e2 = e->next->next->id;
        // The product holding the angle takes its cosine instead of its sine; the other does not
        // depend on it and becomes zero, which later multiplications keep.
        if (e1 == a) {
            P1 *= cosAngle[static_cast<std::size_t>(e1)];
            P2 = 0.0f;
        } else {
            P1 *= sinAngle[static_cast<std::size_t>(e1)];
        }
        if (e2 == a) {
            P1 = 0.0f;
            P2 *= cosAngle[static_cast<std::size_t>(e2)];
        } else {
            P2 *= sinAngle[static_cast<std::size_t>(e2)];
        }
    });
    return P1 - P2;
}

float AbfData::CalcAlphaGradient(const UnwFace* f, const UnwEdge* e) const {
    const std::size_t i = static_cast<std::size_t>(e->id);
    float g = (angle[i] - optimalAngle[i]) * weight[i];
    g += multTriangle[static_cast<std::size_t>(f->id)];
    // Border vertices have id 0, as the first interior vertex does, so the interior test must come
    // before the lookup.
    if (e->vertex->interior) g += multPlanar[static_cast<std::size_t>(e->vertex->id)];
    const UnwVertex* v1 = e->next->vertex;
    if (v1->interior) g += multLength[static_cast<std::size_t>(v1->id)] * CalcSinProduct(v1, e->id);
    const UnwVertex* v2 = e->next->next->vertex;
    if (v2->interior) g += multLength[static_cast<std::size_t>(v2->id)] * CalcSinProduct(v2, e->id);
    return g;
}

float AbfData::CalcGradient(UnwrapCluster* island) {
    float norm = 0.0f;
    for (UnwFace& f : island->faces) {
        const UnwEdge* e[3] = {f.edge, f.edge->next, f.edge->next->next};
        float sum = 0.0f;
        for (const UnwEdge* edge : e) {
            const float g = CalcAlphaGradient(&f, edge);
            gradAngle[static_cast<std::size_t>(edge->id)] = -g;
            norm += g * g;
            sum += angle[static_cast<std::size_t>(edge->id)];
        }
        const float r = sum - kPi;
        gradTriangle[static_cast<std::size_t>(f.id)] = -r;
        norm += r * r;
    }
    for (const UnwVertex& v : island->verts) {
        if (!v.interior) continue;
        float sum = 0.0f;
        ForFan(&v, [&](const UnwEdge* e) { sum += angle[static_cast<std::size_t>(e->id)]; });
        const float p = sum - kTwoPi;
        gradInterior[static_cast<std::size_t>(v.id)] = -p;
        norm += p * p;
        const float q = CalcSinProduct(&v, -1);
        gradInterior[static_cast<std::size_t>(interiorCount + v.id)] = -q;
        norm += q * q;
    }
    return norm;
}

// One Newton step. The angle changes and the triangle multiplier are eliminated inside each
// triangle, leaving a square system of 2 * interiorCount unknowns: angle-sum multipliers first,
// length multipliers after. The rest follows by back-substitution. The gradients and sines must
// belong to the current angles. A failed solve returns false and leaves angles and multipliers as
// they were.
bool AbfData::InvertMatrix(UnwrapCluster* island) {
    NLContext context = nlNewContext();
    nlSolverParameteri(NL_PARAM_VARIABLE_COUNT, 2 * interiorCount);
    nlSolverParameteri(NL_PARAM_LEAST_SQUARES, 0);
    nlBegin(NL_PRIM_SYSTEM);
    nlBegin(NL_PRIM_MATRIX);
    for (int i = 0; i < 2 * interiorCount; ++i) nlRightHandSideAdd(static_cast<NLuint>(i), gradInterior[static_cast<std::size_t>(i)]);
    for (UnwFace& f : island->faces) {
        const UnwEdge* e[3] = {f.edge, f.edge->next, f.edge->next->next};
        int idx[3];
        const UnwVertex* q[3];
        float w[3];
        for (int k = 0; k < 3; ++k) {
            idx[k] = e[k]->id;
            q[k] = e[k]->vertex;
            w[k] = 1.0f / weight[static_cast<std::size_t>(idx[k])];
        }
        const std::size_t fi = static_cast<std::size_t>(f.id);
        const float b = gradAngle[static_cast<std::size_t>(idx[0])] * w[0] + gradAngle[static_cast<std::size_t>(idx[1])] * w[1] +
                        gradAngle[static_cast<std::size_t>(idx[2])] * w[2] - gradTriangle[fi];
        const float si = 1.0f / (w[0] + w[1] + w[2]);
        reducedRhs[fi] = b;
        reducedScale[fi] = si;
        float c[3], W[3][3];
        for (int k = 0; k < 3; ++k) c[k] = si * b - gradAngle[static_cast<std::size_t>(idx[k])];
        // W is the triangle block with its angle sum eliminated. Weights of 2 give w = 0.5 and si
        // = 1 / 1.5 = 0.667, so the diagonal is -1.333 and the rest 0.667; each row multiplied by
        // w sums to zero.
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) W[r][k] = r == k ? si - weight[static_cast<std::size_t>(idx[k])] : si;
        // Slots 0 to 2 are the corners' sum unknowns, 3 to 5 their length unknowns; -1 marks a
        // border corner, which has neither.
        int slot[6] = {-1, -1, -1, -1, -1, -1};
        for (int k = 0; k < 3; ++k)
            if (q[k]->interior) {
                slot[k] = q[k]->id;
                slot[k + 3] = interiorCount + q[k]->id;
            }
        // J[j][k]: the derivative of corner k's constraints by angle j, w on the diagonal.
        float J[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        float rhs[6] = {0, 0, 0, 0, 0, 0};
        for (int k = 0; k < 3; ++k) {
            if (!q[k]->interior) continue;
            for (int j = 0; j < 3; ++j) {
                J[j][k] = j == k ? w[j] : CalcSinProduct(q[k], idx[j]) * w[j];
                jacobianRows[3 * static_cast<std::size_t>(idx[j]) + static_cast<std::size_t>(k)] = J[j][k];
            }
            rhs[k] += J[k][k] * c[k];
            for (int j = 0; j < 3; ++j)
                if (j != k) rhs[k + 3] += J[j][k] * c[j];
        }
        for (int s = 0; s < 6; ++s)
            if (slot[s] >= 0) nlRightHandSideAdd(static_cast<NLuint>(slot[s]), rhs[s]);
        float row[3][6] = {};
        for (int k = 0; k < 3; ++k) {
            if (!q[k]->interior) continue;
            for (int r = 0; r < 3; ++r) {
                row[r][k] = J[k][k] * W[r][k];
                float sum = 0.0f;
                for (int j = 0; j < 3; ++j)
                    if (j != k) sum += J[j][k] * W[r][j];
                row[r][k + 3] = sum;
            }
        }
        for (int k = 0; k < 3; ++k) {
            if (!q[k]->interior) continue;
            for (int col = 0; col < 6; ++col) {
                if (slot[col] < 0) continue;
                for (int r = 0; r < 3; ++r) {
                    // The diagonal entry of J belongs to the corner's sum equation, the other two
                    // to its length equation.
                    const int target = r == k ? slot[k] : slot[k + 3];
                    nlMatrixAdd(static_cast<NLuint>(target), static_cast<NLuint>(slot[col]), J[r][k] * row[r][col]);
                }
            }
        }
    }
    nlEnd(NL_PRIM_MATRIX);
    nlEnd(NL_PRIM_SYSTEM);
    if (!nlSolve()) {
        nlDeleteContext(context);
        return false;
    }
    for (UnwFace& f : island->faces) {
        const UnwEdge* e[3] = {f.edge, f.edge->next, f.edge->next->next};
        float pre[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k) {
            const UnwVertex* v = e[k]->vertex;
            if (!v->interior) continue;
            const float x = nlGetVariable(static_cast<NLuint>(v->id));
            const float y = nlGetVariable(static_cast<NLuint>(interiorCount + v->id));
            for (int j = 0; j < 3; ++j)
                pre[j] += jacobianRows[3 * static_cast<std::size_t>(e[j]->id) + static_cast<std::size_t>(k)] * (j == k ? x : y);
        }
        const std::size_t fi = static_cast<std::size_t>(f.id);
        // The triangle multiplier's change needs the solved vertex multipliers, whose effect on
        // the three angles is in pre. The angle update below needs d in turn.
        const float d = reducedScale[fi] * (reducedRhs[fi] - (pre[0] + pre[1] + pre[2]));
        multTriangle[fi] += d;
        for (int k = 0; k < 3; ++k) {
            const std::size_t i = static_cast<std::size_t>(e[k]->id);
            float a = angle[i] + (gradAngle[i] - d) / weight[i] - pre[k];
            angle[i] = a < 0.0f ? 0.0f : (a > kPi ? kPi : a);
        }
    }
    for (int i = 0; i < interiorCount; ++i) {
        multPlanar[static_cast<std::size_t>(i)] += nlGetVariable(static_cast<NLuint>(i));
        multLength[static_cast<std::size_t>(i)] += nlGetVariable(static_cast<NLuint>(interiorCount + i));
    }
    nlDeleteContext(context);
    return true;
}

void AbfData::Prepare(UnwrapCluster* island) {
    interiorCount = 0;
    // Interior ids run without gaps because they index both the multiplier lists and the solver's
    // unknowns.
    for (UnwVertex& v : island->verts) v.id = v.interior ? interiorCount++ : 0;
    faceCount = 0;
    for (UnwFace& f : island->faces) {
        f.id = faceCount;
        UnwEdge* e = f.edge;
        for (int k = 0; k < 3; ++k, e = e->next) e->id = 3 * faceCount + k;
        ++faceCount;
    }
    angleCount = 3 * faceCount;
    Setup();
    for (const UnwFace& f : island->faces) {
        float a[3];
        GetFaceAngles(&f, a[0], a[1], a[2]);
        for (int k = 0; k < 3; ++k) {
            const float clamped = a[k] < minAngle ? minAngle : (a[k] > maxAngle ? maxAngle : a[k]);
            const std::size_t i = static_cast<std::size_t>(3 * f.id + k);
            angle[i] = optimalAngle[i] = clamped;
            // The weight comes from the angle before the fan is scaled, so small angles resist
            // change more: 1 radian gives 2, half a radian gives 8.
            weight[i] = 2.0f / (clamped * clamped);
        }
    }
    for (const UnwVertex& v : island->verts) {
        if (!v.interior) continue;
        float s = 0.0f;
        ForFan(&v, [&](const UnwEdge* e) { s += optimalAngle[static_cast<std::size_t>(e->id)]; });
        // Six angles of 50 degrees sum to 300, so the factor is 1.2 and the targets become 60. An
        // angle lies at one vertex and is scaled at most once.
        const float factor = s != 0.0f ? kTwoPi / s : 0.0f;
        ForFan(&v, [&](const UnwEdge* e) {
            const std::size_t i = static_cast<std::size_t>(e->id);
            optimalAngle[i] *= factor;
            angle[i] = optimalAngle[i];
        });
    }
}

bool UnwrapCluster::SolveAbf() {
    // The limit applies to a sum of squares and stays at 0.01 up to 9980 vertices; 50000 vertices
    // give 0.05002.
    float tolerance = static_cast<float>((vertexCount + 20) * 0.000001);
    if (tolerance < 0.01f) tolerance = 0.01f;
    AbfData abf;
    abf.Prepare(this);
    if (abf.interiorCount > 0) {
        abf.CalcSinus();
        bool converged = false;
        for (int step = 0; step < 15 && !converged; ++step) {
            // Testing before the step means that angles which already fit cost no solve.
            converged = abf.CalcGradient(this) < tolerance;
            if (converged) break;
            if (!abf.InvertMatrix(this)) return false;
            abf.CalcSinus();
        }
        if (!converged) return false;
    }
    // Reached after convergence, or with no interior vertex, when the clamped 3D angles pass
    // through. A false return leaves abfAngles untouched.
    abfAngles = abf.angle;
    return true;
}
