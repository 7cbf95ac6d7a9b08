// The integer-grid parametrisation: which arm of the cross is u and which v on every face, the
// texture vertices of the cut-open mesh, and the sequence of least-squares solves that scales,
// rounds singular points and makes the seams integer.
#include "retopo/quad/Parametrization.h"

#include "framework/platform/cLog.h"
#include "retopo/quad/CrossField.h"
#include "retopo/quad/solver/SparseMartixD.h"
#include "ui/tools/BasicTool.h"

#include <cmath>
#include <vector>

namespace {

// Gives every face corner a (u, v) position whose unit grid lines follow the cross field, by
// solving sparse least-squares systems. `AssignDUDV` picks the arms for u and v, `AssignTC` lets
// corners share a texture vertex unless a cut separates them, and `SolveTC` computes the
// coordinates through a `TCSolve`. All three read `faceCutFlags`, so the cuts must exist first,
// and `SolveTC` needs the results of the other two. After its second pass the system is kept:
// later stages lock variables or add terms, judged by the last solution, and solve again.
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kQuarterPi = 0.7853982f;
constexpr int kMaxSeams = 1250001;

// A cut edge seen from both its faces: `tcOrigin` and `tcOriginOther` belong to the same mesh
// vertex, and so do the two ends. `turns` counts the quarter turns from the first face's u arm to
// the second's.
struct SeamTransition {
    int tcOrigin, tcEnd, tcOriginOther, tcEndOther;
    int turns;
};

bool Open(CrossField& cf, heEdge* e) {
    return (cf.faceCutFlags[e->face->index] >> CrossField::EdgeIndex(e)) & 1;
}

// Brings an angle into [-pi, pi), so that arms a full turn apart compare as equal: 3/2 pi becomes
// -1/2 pi.
float Wrap(float d) {
    while (d >= kPi) d -= 2 * kPi;
    while (d < -kPi) d += 2 * kPi;
    return d;
}

// The sum of squared differences between candidate turns `e` of face f and the neighbours'
// assigned turns (`turnsOf` picks uTurns or vTurns).
template <class TurnsOf>
float TurnScore(CrossField& cf, int f, int e, TurnsOf turnsOf) {
    const CrossFieldFace& r = cf.faces[f];
    float sum = 0;
    for (int k = 0; k < 3; ++k) {
        heEdge* h = cf.FaceEdge(f, k);
        if (h->twin == nullptr || !Open(cf, h)) continue;
        const CrossFieldFace& g = cf.faces[h->twin->face->index];
        // 255 is an untouched face and 254 a queued one; neither has turns to compare with yet.
        if (g.uTurns > 253) continue;
        const float d = Wrap((e * kHalfPi + r.angle) - (turnsOf(g) * kHalfPi + g.angle + r.transport[k]));
        sum += d * d;
    }
    return sum;
}

bool RunSolve(SparseMartixD& m) {
    return ParametrizationSeams::Solve != nullptr ? ParametrizationSeams::Solve(m) : m.solve_mkl2();
}

}  // namespace

bool NotInt(float x, float tolerance) {
    const int n = static_cast<int>(std::floor(x + 0.5f));
    return std::fabs(x - static_cast<float>(n)) > tolerance;
}

bool AlmostInt(float x) { return std::fabs(x - std::floor(x + 0.5f)) < 0.01f; }

// Rounds h to the nearest quarter turn, modulo 4: 3.0 comes down in two steps to -0.14 and gives
// 2, while -1.6 gives -1, which the mask turns into 3.
int QuarterTurns(float h) {
    int count = 0;
    while (h >= kQuarterPi) h -= kHalfPi, ++count;
    while (h <= -kQuarterPi) h += kHalfPi, --count;
    return count & 3;
}

// Spreads the choice breadth first across uncut edges, fitting each face to its already assigned
// neighbours. A root without such neighbours scores 0 for every candidate and so keeps u = 0, v =
// 1.
void CrossField::AssignDUDV() {
    const int nf = FaceCount();
    for (int f = 0; f < nf; ++f) faces[f].uTurns = faces[f].vTurns = 255;
    comms::cList<int> list;
    CollectRoots(list);
    for (int i = 0; i < list.Count(); ++i) faces[list[i]].uTurns = 0, faces[list[i]].vTurns = 1;
    for (int i = 0; i < list.Count(); ++i) {
        const int f = list[i];
        int bestU = 0;
        float best = 0;
        for (int e = 0; e < 4; ++e) {
            const float s = TurnScore(*this, f, e, [](const CrossFieldFace& g) { return g.uTurns; });
            if (e == 0 || s < best) best = s, bestU = e;
        }
        // v must be one of the two arms perpendicular to u, so for u = 3 only 0 and 2 are
        // compared; a tie takes the first.
        const int c1 = (bestU + 1) % 4, c3 = (bestU + 3) % 4;
        auto byV = [](const CrossFieldFace& g) { return g.vTurns; };
        const int bestV = TurnScore(*this, f, c3, byV) < TurnScore(*this, f, c1, byV) ? c3 : c1;
        faces[f].uTurns = static_cast<unsigned char>(bestU);
        faces[f].vTurns = static_cast<unsigned char>(bestV);
        for (int k = 0; k < 3; ++k) {
            heEdge* h = FaceEdge(f, k);
            if (h->twin == nullptr || !Open(*this, h)) continue;
            CrossFieldFace& g = faces[h->twin->face->index];
            if (g.uTurns != 255) continue;
            g.uTurns = 254;
            list.Add(h->twin->face->index);
        }
    }
}

// Corner e of a face is where its edge e starts. Walking round that vertex across uncut edges, one
// way and then the other, looks for an index that another corner already has; a new texture vertex
// is added only when neither walk finds one. `texVerts` is appended to, not cleared.
void CrossField::AssignTC() {
    const int nf = FaceCount();
    comms::cList<int> list;
    CollectRoots(list);
    std::vector<char> visited(nf, 0);
    for (int i = 0; i < list.Count(); ++i) visited[list[i]] = 1;
    for (int f = 0; f < nf; ++f) faces[f].tc[0] = faces[f].tc[1] = faces[f].tc[2] = -1;
    auto tcAt = [this](heEdge* g) { return faces[g->face->index].tc[EdgeIndex(g)]; };
    for (int i = 0; i < list.Count(); ++i) {
        const int d = list[i];
        for (int e = 0; e < 3; ++e) {
            heEdge* p = FaceEdge(d, e);
            const bool open = p->twin != nullptr && Open(*this, p);
            if (open && !visited[p->twin->face->index]) {
                visited[p->twin->face->index] = 1;
                list.Add(p->twin->face->index);
            }
            int found = -1;
            heEdge* second = p;
            bool searchSecond = true;
            if (open) {
                heEdge* first = p->twin->next;
                for (heEdge* g = first;;) {
                    if (tcAt(g) != -1) {
                        found = tcAt(g);
                        break;
                    }
                    if (g->twin == nullptr || !Open(*this, g)) {
                        // Blocked by a cut, so the second walk starts here and sweeps the fan the
                        // other way, back past the starting corner.
                        second = g;
                        break;
                    }
                    g = g->twin->next;
                    if (g == first) {
                        searchSecond = false;
                        break;
                    }
                }
            }
            if (found == -1 && searchSecond) {
                for (heEdge* q = second;;) {
                    if (tcAt(q) != -1) {
                        found = tcAt(q);
                        break;
                    }
                    if (!Open(*this, q->next->next)) break;
                    q = q->next->next->twin;
                    if (q == nullptr || q == second) break;
                }
            }
            if (found == -1) {
                found = texVerts.Count();
                texVerts.Add(CrossFieldTexVert{0, 0, static_cast<int>(p->vertex->index)});
            }
            faces[d].tc[e] = found;
        }
    }
}

namespace {

// The state of one `SolveTC` call.
struct TCSolve {
    CrossField& cf;
    SparseMartixD m;
    std::vector<SeamTransition> seams;
    std::vector<int> singular;
    std::vector<double> weight;
    // Side of a grid cell in mesh units for a face with `sizeWeight` 1; the first pass rescales it
    // towards the target.
    double s = 10;

    explicit TCSolve(CrossField& field) : cf(field), weight(field.FaceCount(), 1.0) {}

    comms::cVec3 P(int f, int k) { return cf.FaceEdge(f, k)->vertex->pos; }
    CrossFieldTexVert& T(int f, int k) { return cf.texVerts[cf.faces[f].tc[k]]; }
    void Lock(int var, double value) {
        m.SetVar(var, 0, value);
        m.LockVar(var, true);
    }
    void Copy() {
        for (int t = 0; t < cf.texVerts.Count(); ++t) {
            cf.texVerts[t].u = static_cast<float>(m.GetVar(2 * t, 0));
            cf.texVerts[t].v = static_cast<float>(m.GetVar(2 * t + 1, 0));
        }
    }
    bool Solve() {
        if (!RunSolve(m)) return false;
        Copy();
        return true;
    }

    void BuildSeams();
    void FaceTerms(int f);
    void SeamTerms();
    void SymmetryTerms();
    void Pins();
    bool Pass(int pass, int target);
    bool ConstrainedEdges();
    bool RoundSingular();
    bool Seamless();
    // Faces with exactly two corners on fixed vertices: calls f(p, q) with their texture vertices.
    template <class F>
    void ForFixedPairs(F f);
};

void TCSolve::BuildSeams() {
    for (int i = 0; i < cf.FaceCount(); ++i)
        for (int k = 0; k < 3; ++k) {
            heEdge* e = cf.FaceEdge(i, k);
            if (e->twin == nullptr || Open(cf, e)) continue;
            const int j = e->twin->face->index;
            if (j <= i || static_cast<int>(seams.size()) >= kMaxSeams) continue;
            const int kk = CrossField::EdgeIndex(e->twin);
            const CrossFieldFace &a = cf.faces[i], &b = cf.faces[j];
            const float h = (b.uTurns * kHalfPi + b.angle + a.transport[k]) - (a.uTurns * kHalfPi + a.angle);
            // The twin runs the opposite way, so the start of edge k matches corner kk + 1 of the
            // other face.
            seams.push_back({a.tc[k], a.tc[(k + 1) % 3], b.tc[(kk + 1) % 3], b.tc[kk], QuarterTurns(h)});
        }
}

// Asks the gradients of u and v to point along their chosen arms with length 1 / sf. The triangle
// is laid flat with corner 0 at the origin and corner 1 on the x axis, so `angle` must be measured
// from edge 0. A triangle without length or area has no gradient and adds nothing.
void TCSolve::FaceTerms(int f) {
    const CrossFieldFace& r = cf.faces[f];
    const comms::cVec3 p0 = P(f, 0), e1 = P(f, 1) - p0, e2 = P(f, 2) - p0;
    const float x1 = e1.Length();
    if (!(x1 > 0)) return;
    const comms::cVec3 xa = e1 / x1;
    const double x2 = comms::cVec3::Dot(e2, xa);
    const double y1 = 0, y2 = (e2 - xa * static_cast<float>(x2)).Length();
    const double D = x1 * y2 - y1 * x2;
    if (!(D > 0)) return;
    // Gradients of the functions that are 1 at one corner and 0 at the others. Corners (0,0),
    // (2,0), (0,2) give D = 4, gx = {-0.5, 0.5, 0} and gy = {-0.5, 0, 0.5}.
    const double gx[3] = {(y1 - y2) / D, y2 / D, -y1 / D};
    const double gy[3] = {(x2 - x1) / D, -x2 / D, x1 / D};
    const double sf = r.sizeWeight > 0 ? s / r.sizeWeight : s;
    const double alpha[2] = {r.uTurns * kHalfPi + r.angle, r.vTurns * kHalfPi + r.angle};
    // A face where `kMax` clearly outweighs `kMin` counts tenfold: 1 against 0.05 gives about
    // 0.95, but 1 against 0.5 only about 0.5.
    const double trusted = (std::fabs(r.kMax) - std::fabs(r.kMin)) / (r.kMax + 0.001f) > 0.9f ? 10 : 1;
    const double w = comms::cVec3::Cross(e1, e2).Length() * weight[f] * trusted;
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 2; ++c) {
            const int row = 2 * r.tc[i] + c;
            for (int jj = 0; jj < 3; ++jj) {
                const int j = (i + jj) % 3;
                m.elem(row, 2 * r.tc[j] + c) += w * (gx[i] * gx[j] + gy[i] * gy[j]);
            }
            m.rhs(row, 0) += w * (gx[i] * std::cos(alpha[c]) + gy[i] * std::sin(alpha[c])) / sf;
        }
}

// Asks the edge vector of one side, turned by the transition, to equal that of the other: with c =
// 0 and n = 1, (du, dv) must become (dv, -du). Only differences enter, so the shift between the
// sides stays free until `Seamless`.
void TCSolve::SeamTerms() {
    for (const SeamTransition& t : seams) {
        const double c = rcos[t.turns], n = rsin[t.turns];
        const int a = 2 * t.tcOrigin, b = 2 * t.tcEnd, a2 = 2 * t.tcOriginOther, b2 = 2 * t.tcEndOther;
        const ELD first[] = {{a, c}, {b, -c}, {a + 1, n}, {b + 1, -n}, {a2, -1}, {b2, 1}, ELD::END};
        const ELD second[] = {{a, -n}, {b, n}, {a + 1, c}, {b + 1, -c}, {a2 + 1, -1}, {b2 + 1, 1}, ELD::END};
        m.AddMinTerm(first, 30000);
        m.AddMinTerm(second, 30000);
    }
}

template <class F>
void TCSolve::ForFixedPairs(F f) {
    for (int face = 0; face < cf.FaceCount(); ++face) {
        int tcs[3], n = 0;
        for (int k = 0; k < 3; ++k)
            if (cf.fixedVerts.get(static_cast<int>(cf.FaceEdge(face, k)->vertex->index))) tcs[n++] = cf.faces[face].tc[k];
        if (n == 2) f(tcs[0], tcs[1]);
    }
}

// Reads the coordinates of the previous solve, so it can't serve the first pass. The coordinate
// that differs less is pulled equal at both ends: du = 3 and dv = 0.2 tie v.
void TCSolve::SymmetryTerms() {
    ForFixedPairs([this](int p, int q) {
        const CrossFieldTexVert &a = cf.texVerts[p], &b = cf.texVerts[q];
        const float du = a.u - b.u, dv = a.v - b.v;
        const int c = dv * dv <= du * du ? 1 : 0;
        const ELD term[] = {{2 * p + c, 1}, {2 * q + c, -1}, ELD::END};
        m.AddMinTerm(term, 10000);
    });
}

// The other terms hold only differences, so the solution could slide freely; fixing one texture
// vertex per cluster at (0, 0) stops that. Singular ones go first, so that a pin lands on a point
// that has to be an integer anyway.
void TCSolve::Pins() {
    UnlimitedBitset pinned;
    auto clusterOf = [this](int t) {
        const int v = cf.texVerts[t].vert;
        return v < cf.vertCluster.Count() && cf.vertCluster[v] >= 0 ? cf.vertCluster[v] : 0;
    };
    auto pin = [&](int t) {
        if (pinned.get(clusterOf(t))) return;
        Lock(2 * t, 0);
        Lock(2 * t + 1, 0);
        pinned.set(clusterOf(t), true);
    };
    for (int t : singular) pin(t);
    for (int t = 0; t < cf.texVerts.Count(); ++t) pin(t);
}

bool TCSolve::Pass(int pass, int target) {
    m.Init(2 * cf.texVerts.Count(), 1);
    for (int f = 0; f < cf.FaceCount(); ++f) FaceTerms(f);
    SeamTerms();
    if (pass == 1 && cf.symmAxis >= 0) SymmetryTerms();
    Pins();
    if (!Solve()) return false;
    double sGeo = 0, uvS = 0;
    std::vector<double> K(cf.FaceCount());
    for (int f = 0; f < cf.FaceCount(); ++f) {
        sGeo += comms::cVec3::Cross(P(f, 1) - P(f, 0), P(f, 2) - P(f, 0)).Length();
        const CrossFieldTexVert &t0 = T(f, 0), &t1 = T(f, 1), &t2 = T(f, 2);
        K[f] = static_cast<double>(t1.v - t0.v) * (t2.u - t0.u) - static_cast<double>(t1.u - t0.u) * (t2.v - t0.v);
        uvS += K[f];
    }
    comms::cLog::Message("uvS=%f sGeo=%f", uvS / sGeo, sGeo);
    const double rho = uvS / sGeo;
    double E = 0;
    for (int f = 0; f < cf.FaceCount(); ++f) {
        const double area = comms::cVec3::Cross(P(f, 1) - P(f, 0), P(f, 2) - P(f, 0)).Length();
        // The quotient is 1 for a face of average scale. Below 0.3 the weight grows for the next
        // pass: 0.1 gives a factor of exp(0.2), about 1.22, and a flipped face at -1 gets the
        // maximum, e.
        const double r = K[f] / (area * rho) - 0.3;
        if (r < 0) weight[f] *= r < -1 ? std::exp(1.0) : std::exp(-r);
        // E is the grid area in unit cells. With E = 400 and a target of 1600, the scale below
        // goes from 10 to 5, which doubles the lines in both directions.
        E += std::fabs(K[f]) / 2;
    }
    // A parametrisation without area (everything pinned, or nothing to solve) keeps the scale
    // instead of turning it into infinity.
    if (pass == 0 && E > 0 && target > 0) s = s / std::sqrt(target / E);
    return true;
}

// Puts edges between fixed vertices on grid lines by locking the coordinate that varies less along
// the edge to its nearest integer. Without a symmetry axis or feature edges there is nothing to
// lock, so the solve is skipped.
bool TCSolve::ConstrainedEdges() {
    if (cf.symmAxis < 0 && cf.featureEdges.NValues == 0) return true;
    ForFixedPairs([this](int p, int q) {
        const CrossFieldTexVert &a = cf.texVerts[p], &b = cf.texVerts[q];
        const float du = a.u - b.u, dv = a.v - b.v;
        const int c = dv * dv > du * du ? 0 : 1;
        for (int t : {p, q}) {
            const float x = c == 0 ? cf.texVerts[t].u : cf.texVerts[t].v;
            Lock(2 * t + c, std::floor(x + 0.5f));
        }
    });
    return Solve();
}

bool TCSolve::RoundSingular() {
    int rounded = 0;
    const int total = 2 * static_cast<int>(singular.size());
    for (int r = 0; r < 10; ++r) {
        BasicTool::ShowProgress(rounded, total, "Rounding_Singular_Points");
        // Values closest to an integer are locked first, and each solve lets the rest adapt. The
        // threshold climbs from 0.1 to 0.55; no value is more than 0.5 from an integer, so the
        // last round takes all that remain.
        const float threshold = r * 0.05f + 0.1f;
        std::vector<int> listed;
        for (int t : singular)
            for (int c = 0; c < 2; ++c) {
                const float x = static_cast<float>(m.GetVar(2 * t + c, 0));
                const float f = std::fabs(x - std::floor(x + 0.5f));
                if (f > 0.0001f && f < threshold) listed.push_back(2 * t + c);
            }
        if (listed.empty()) continue;
        for (int var : listed) {
            Lock(var, std::floor(m.GetVar(var, 0) + 0.5));
            ++rounded;
        }
        if (!Solve()) return false;
    }
    return true;
}

// Grid lines continue across a cut only if the shift between its sides is an integer, so other
// shifts get a term pulling them to the nearest one. Each solve also moves the other seams, hence
// up to three rounds.
bool TCSolve::Seamless() {
    for (int k = 0; k < 3; ++k) {
        BasicTool::ShowProgress(k, 3, "Making_seamless_edges");
        if (seams.empty()) return true;
        bool added = false;
        for (const SeamTransition& t : seams) {
            const double c = rcos[t.turns], n = rsin[t.turns];
            const int a = 2 * t.tcOrigin, b = 2 * t.tcEnd, a2 = 2 * t.tcOriginOther, b2 = 2 * t.tcEndOther;
            // The u translations at both ends, then the v translations.
            ELD terms[4][5] = {{{a, c}, {a + 1, n}, {a2, -1}, ELD::END, ELD::END},
                               {{b, c}, {b + 1, n}, {b2, -1}, ELD::END, ELD::END},
                               {{a, -n}, {a + 1, c}, {a2 + 1, -1}, ELD::END, ELD::END},
                               {{b, -n}, {b + 1, c}, {b2 + 1, -1}, ELD::END, ELD::END}};
            for (int pair = 0; pair < 4; pair += 2) {
                const double A = m.CalcTerm(terms[pair], 0), B = m.CalcTerm(terms[pair + 1], 0);
                if (!NotInt(static_cast<float>(A), 0.05f) && !NotInt(static_cast<float>(B), 0.05f)) continue;
                // Index -2 carries the constant: A = 3.2 stores -3, asking for a shift of 3. It
                // overwrites the first END, and the fifth entry still closes the list.
                terms[pair][3] = {-2, -std::floor(A + 0.5)};
                terms[pair + 1][3] = {-2, -std::floor(B + 0.5)};
                m.AddMinTerm(terms[pair], 10000);
                m.AddMinTerm(terms[pair + 1], 10000);
                added = true;
            }
        }
        if (!added) return true;
        if (!Solve()) return false;
    }
    return true;
}

}  // namespace

// Scale and face weights settle in two passes before anything is rounded, because the nearest
// integers depend on the scale. When a later solve fails, `texVerts` keeps the last successful
// solution.
bool CrossField::SolveTC(int target) {
    BasicTool::ShowProgress(0, 1, "Creating_Approximate_Parametrisation");
    TCSolve job(*this);
    job.BuildSeams();
    UnlimitedBitset singular;
    for (int i = 0; i < singularVerts.NValues; ++i) singular.set(singularVerts[i], true);
    for (int t = 0; t < texVerts.Count(); ++t)
        if (singular.get(texVerts[t].vert)) job.singular.push_back(t);
    for (int pass = 0; pass < 2; ++pass)
        if (!job.Pass(pass, target)) return false;
    if (!job.ConstrainedEdges() || !job.RoundSingular() || !job.Seamless()) return false;
    job.Copy();
    return true;
}
