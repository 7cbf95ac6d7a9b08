// The sculpt pool's handlers: points on mesh vertices whose relative topological distances make
// the soft selection that a handler drag moves, drawn as spheres and kept in "roi" files.
#include "retopo/polysculpt/SculptPool.h"

#include "framework/core/cSeg.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/cLog.h"
#include "framework/render/CoolSphere.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "retopo/polysculpt/SculptFiles.h"
#include "retopo/polysculpt/SculptMeshWalk.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds a soft selection from handlers that each own a map of edge-path distances over the mesh.
// Adding a handler activates it at once; activation fills the missing maps, compares the distances
// of the chosen handler with those of its rivals, and writes SelDegree, from which CreateSelLists
// makes the lists. Handler positions and radii are in mesh units, while callers, drawing and files
// use world units, so PMS.Scale is applied at those borders. Active handlers are kept as list
// indices, so removing one resets them.
comms::cSeg MouseRay() { return m_IRS.GetPickRay(comms::cVec2(float(Widgets::MouseX), float(Widgets::MouseY))); }

float DistanceToLineSq(const comms::cSeg& ray, const comms::cVec3& c) {
    return comms::cVec3::DistanceSq(ray.ProjectPoint(comms::cSeg::Line, c).point, c);
}

// A missing map and an unreached vertex both read as 0, which callers take to mean no path.
float MapAt(const SculptHandler& h, int v) {
    return h.DistMap != nullptr && v >= 0 && v < h.DistMap->NValues ? (*h.DistMap)[v] : 0.0f;
}

} // namespace

// World input is divided by the mesh scale: at scale 2 a radius of 6 is kept as 3. The handler is
// tied to the nearest vertex, found by a full scan, and its map stays null until activation.
void SculptPool::AddHandler(comms::cVec3 worldPos, float worldRadius) {
    PolyMesh& m = PMS;
    const comms::cVec3 p = worldPos / m.Scale;
    int best = -1;
    float bestD = 1e20f;
    for (int v = 0; v < m.Verts.NValues; ++v) {
        const float d = comms::cVec3::Distance(VertexPosition(m, v), p);
        if (d < bestD) best = v, bestD = d;
    }
    // A mesh without vertices has nowhere to put a handler.
    if (best < 0) return;
    HandlerList.Add(SculptHandler{p, worldRadius / m.Scale, best, nullptr});
    ActivateHandler(HandlerList.NValues - 1, _CTRL() || _SHIFT());
}

// Spreads from the start along edges in waves and lets a vertex rejoin the front only when its
// distance drops. With edges A-B of 5 and A-C and C-B of 1, B first gets 5 and is then lowered to
// 2 through C.
void SculptPool::CreateTopDistMap(int start, DynArray<float, 15>& map) {
    PolyMesh& m = PMS;
    const int nv = m.Verts.NValues;
    map.NValues = 0;
    map.Add(0.0f, nv);
    if (start < 0 || start >= nv) return;
    // Zero stands for unreached, so the start needs a tiny positive distance or a neighbour would
    // overwrite it.
    map[start] = 1e-10f;
    std::vector<int> front{start}, next;
    while (!front.empty()) {
        next.clear();
        for (int i : front) {
            const float di = map[i];
            const comms::cVec3 pi = VertexPosition(m, i);
            ForNeighbours(i, [&](int j) {
                if (j < 0 || j >= nv) return;
                const float nd = di + comms::cVec3::Distance(pi, VertexPosition(m, j));
                if (map[j] == 0 || map[j] > nd) {
                    map[j] = nd;
                    next.push_back(j);
                }
            });
        }
        front.swap(next);
    }
}

void SculptPool::ActivateHandler(int a, bool additive) {
    if (a < 0 || a >= HandlerList.NValues) return;
    std::vector<float> saved;
    if (additive) {
        if (ActiveHandlers.find(a) < 0) ActiveHandlers.Add(a);
        saved.assign(SelDegree.Values, SelDegree.Values + SelDegree.NValues);
    } else {
        ActiveHandlers.NValues = 0;
        ActiveHandlers.Add(a);
    }
    const int nh = HandlerList.NValues;
    for (int l = 0; l < nh; ++l) {
        // Handlers that are not active need maps too, since the selection weighs the chosen one
        // against them.
        if (HandlerList[l].DistMap != nullptr) continue;
        HandlerList[l].DistMap = new DynArray<float, 15>;
        CreateTopDistMap(HandlerList[l].Vertex, *HandlerList[l].DistMap);
    }
    std::vector<float> ratio(static_cast<size_t>(nh));
    for (int l = 0; l < nh; ++l) {
        // A lone handler keeps 1e6 here and 1e30 as its rival distance below; with Hardness 1 and
        // radius 1 the result is about 1e24, so the whole mesh is selected.
        float c = 1e6f;
        bool other = false;
        for (int b = 0; b < nh; ++b) {
            if (b == l) continue;
            const float d = MapAt(HandlerList[b], HandlerList[l].Vertex);
            c = other ? std::min(c, d) : d;
            other = true;
        }
        ratio[size_t(l)] = c / HandlerList[l].Radius;
    }
    CurrHandler = a;
    const float ra = ratio[size_t(a)];
    PolyMesh& m = PMS;
    const int nv = std::min(m.Verts.NValues, SelDegree.NValues);
    for (int k = 0; k < nv; ++k) {
        const float nda = MapAt(HandlerList[a], k) / HandlerList[a].Radius;
        float o = 1e30f;
        for (int l = 0; l < nh; ++l)
            if (l != a) o = std::min(o, MapAt(HandlerList[l], k) / HandlerList[l].Radius);
        float i;
        if (ra > 0 && std::isfinite(ra)) {
            // Two handlers of radius 1 at distance 10 with Hardness 1: at the chosen one i is 10 /
            // 10 + 0.5, cut to 1; halfway it is 0.5; at the other it is -0.5, cut to 0.
            i = (o - nda) * Hardness / ra + 0.5f;
        } else {
            // No other handler reaches this one (its distance to them is 0/0): the handler moves
            // the vertices it reaches and nothing else.
            i = MapAt(HandlerList[a], k) > 0 ? 1.0f : 0.0f;
        }
        // The square of i(2 - i) is flat at both 0 and 1, so the selection fades without a crease;
        // 0.5 becomes 0.5625.
        SelDegree[k] = i < 0 ? 0.0f : i > 1 ? 1.0f : i * i * (2 - i) * (2 - i);
    }
    SmoothSelection(4, false);
    // Merging after the smoothing keeps the earlier selection from being blurred again with each
    // added handler.
    if (additive)
        for (int k = 0; k < SelDegree.NValues && k < int(saved.size()); ++k)
            SelDegree[k] = std::max(SelDegree[k], saved[size_t(k)]);
    CreateSelLists();
}

void SculptPool::RemoveHandler(int a) {
    if (a < 0 || a >= HandlerList.NValues) return;
    delete HandlerList[a].DistMap;
    HandlerList.Del(a, 1);
    CurrHandler = -1;
    // Deleting an entry shifts the later indices down, so stored ones would name the wrong
    // handlers. SelDegree is not changed here.
    ActiveHandlers.NValues = 0;
}

void SculptPool::DrawHandlers(comms::cVec3) {
    PolyMesh& m = PMS;
    rsEnableZ(true);
    const comms::cSeg ray = MouseRay();
    for (int k = 0; k < HandlerList.NValues; ++k) {
        SculptHandler& h = HandlerList[k];
        // Drawing also makes the handler follow its vertex; the active colour wins over the one
        // for a handler under the mouse.
        if (h.Vertex >= 0 && h.Vertex < m.Verts.NValues) h.Pos = VertexPosition(m, h.Vertex);
        const comms::cVec3 c = h.Pos * m.Scale;
        const float r = h.Radius * m.Scale;
        unsigned colour = 0xFF00FF00u;
        if (ActiveHandlers.find(k) >= 0) colour = 0xFFFF0000u;
        else if (DistanceToLineSq(ray, c) < r * r) colour = 0xFFFFFF00u;
        DrawCoolSphere(c, r, colour, false);
    }
    rsFlush(true, true, true, true);
    rsRestoreShader();
}

// Radii are written in world units, so a radius of 3 at scale 2 is stored as 6 and comes back as
// 1.5 on a mesh of scale 4.
bool SculptPool::StoreHandlers(const char* path) {
    PolyMesh& m = PMS;
    std::vector<StoredHandler> out;
    for (int k = 0; k < HandlerList.NValues; ++k)
        out.push_back(StoredHandler{HandlerList[k].Vertex, HandlerList[k].Radius * m.Scale});
    return WriteSculptFile(path, EncodeHandlers(unsigned(m.Verts.NValues), out));
}

bool SculptPool::RestorHandlers(const char* path) {
    PolyMesh& m = PMS;
    std::vector<unsigned char> bytes;
    std::vector<StoredHandler> read;
    std::string why;
    // The file is decoded in full before the list is touched, so a failed load leaves the present
    // handlers and the active state alone.
    if (!ReadSculptFile(path, bytes, why) ||
        !ParseHandlers(bytes.data(), bytes.size(), unsigned(m.Verts.NValues), read, why)) {
        comms::cLog::Warning("Can't load handlers \"%s\": %s", path != nullptr ? path : "", why.c_str());
        return false;
    }
    for (const StoredHandler& r : read) {
        bool present = false;
        for (int k = 0; k < HandlerList.NValues && !present; ++k) present = HandlerList[k].Vertex == r.Vertex;
        // A handler already on that vertex keeps its own radius; this also drops a vertex named
        // twice in the file.
        if (present) continue;
        auto* map = new DynArray<float, 15>;
        CreateTopDistMap(r.Vertex, *map);
        HandlerList.Add(SculptHandler{VertexPosition(m, r.Vertex), r.WorldRadius / m.Scale, r.Vertex, map});
    }
    ActiveHandlers.NValues = 0;
    CurrHandler = -1;
    return true;
}
