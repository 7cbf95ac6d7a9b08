// Rebuilds the mirrored half of the retopology mesh from the kept half: vertices near the mirror
// plane move onto it and are shared by both halves, the old mirrored half is erased, and every
// kept face gets a mirror face listing its corners in reverse order.
#include "retopo/mesh/ClusteredMesh.h"

#include "paint/brush/GeneralPen.h"
#include "ui/options/AppOptions.h"

#include <vector>

// With no symmetry active, the rebuild is skipped but the lists, cleanup and normals at the end
// still run. With `currentOnly`, faces outside the current group or UV set are neither mirrored
// nor erased.
void ClusteredMesh::ApplySymmetry(bool currentOnly) {
    if (GeneralPen::SymmetryMask != 0) {
        const float s = AppOptions::SymmSnapValue;
        const bool side = false;
        // -1 means no mirror has been made; a vertex shared by both halves maps to itself.
        std::vector<int> mirror(size_t(Verts.NValues), -1), uvMirror(size_t(UVVerts.NValues), -1);
        std::vector<char> marked(size_t(Verts.NValues), 0), uvMarked(size_t(UVVerts.NValues), 0);
        // `source` marks faces with at least one corner on the kept side; `takesPart` marks all
        // faces examined. Those in the second set but not the first are erased later.
        std::vector<char> source(size_t(Faces.NValues), 0), takesPart(size_t(Faces.NValues), 0);
        DynArray<unsigned int, 15> V, U;
        for (int f = 0; f < Faces.NValues; ++f) {
            if (!Faces[f].Visible) continue;
            if (currentOnly && (Faces[f].Group != CurGroup || Faces[f].UVSet != CurUVSet)) continue;
            takesPart[size_t(f)] = 1;
            const int n = ToDA(unsigned(f), V);
            for (int i = 0; i < n && !source[size_t(f)]; ++i) {
                comms::cVec3 p = Verts[int(V[i])];
                if (CheckPointSymm(p, side, s, nullptr) == 1) source[size_t(f)] = 1;
            }
            if (!source[size_t(f)]) continue;
            // All corners are marked, including those of a straddling face that failed the side
            // test, because the mirror face needs a counterpart for each.
            for (int i = 0; i < n; ++i) marked[V[i]] = 1;
            const int nu = ToDAUV(unsigned(f), U);
            for (int i = 0; i < nu; ++i)
                if (U[i] < uvMarked.size()) uvMarked[U[i]] = 1;
        }
        // Mirror vertices added in the loop must not be mirrored themselves, so the count is taken
        // first.
        const int vertCount = Verts.NValues;
        for (int v = 0; v < vertCount; ++v) {
            if (!marked[size_t(v)] || mirror[size_t(v)] != -1) continue;
            comms::cVec3 p = Verts[v];
            comms::cVec3 n = v < VertNormals.NValues ? VertNormals[v] : comms::cVec3(0, 0, 1);
            if (CheckPointSymm(p, side, s, &n) == 1) {
                ApplySymmToPoint(p, side, s);
                mirror[size_t(v)] = int(GetNewVert(p, comms::cVec3(0, 0, 1)));
                if (size_t(Verts.NValues) > mirror.size()) {
                    mirror.resize(size_t(Verts.NValues), -1);
                    marked.resize(size_t(Verts.NValues), 0);
                }
            } else {
                // A marked vertex not on the kept side becomes its own mirror, which joins the two
                // halves without a gap.
                ApplySymmToPoint(p, side, s);
                unsigned int hit = 0;
                Verts[v] = Snap(p, n, hit, false);
                mirror[size_t(v)] = v;
            }
        }
        const int uvCount = UVVerts.NValues;
        for (int u = 0; u < uvCount; ++u) {
            if (!uvMarked[size_t(u)] || uvMirror[size_t(u)] != -1) continue;
            UVVert copy = UVVerts[u];
            const int from = copy.Vert;
            // The copy keeps the UV position, so both halves overlap in UV space; only the vertex
            // it refers to changes.
            copy.Vert = from >= 0 && from < int(mirror.size()) ? mirror[size_t(from)] : -1;
            uvMirror[size_t(u)] = UVVerts.Add(copy);
        }
        auto mirrorOf = [&](unsigned int v) { return v < mirror.size() ? mirror[v] : -1; };
        // The keys are copied out first because the next loop adds to the table being scanned.
        std::vector<DWORDS2> seams;
        hash_context ctx;
        SeamEdges.start_scan(ctx);
        for (int i = SeamEdges.next_i(ctx); i >= 0; i = SeamEdges.next_i(ctx)) seams.push_back(*SeamEdges.key(i));
        for (const DWORDS2& e : seams) {
            const int a = mirrorOf(e.a), b = mirrorOf(e.b);
            // A seam is mirrored only when both of its ends have a mirror.
            if (a < 0 || b < 0) continue;
            const DWORDS2 key = EdgeKey(unsigned(a), unsigned(b));
            if (unsigned int* value = SeamEdges.get(key, 0, false))
                *value = 1;
            else
                SeamEdges.add(key, 1);
        }
        const int faceCount = Faces.NValues;
        // The old mirrored half goes before new faces are made, so the erasure cannot hit a new
        // face.
        for (int f = 0; f < faceCount; ++f)
            if (takesPart[size_t(f)] && !source[size_t(f)]) EraseFace(unsigned(f));
        DynArray<unsigned int, 15> ring;
        for (int f = 0; f < faceCount; ++f) {
            if (!source[size_t(f)]) continue;
            const int n = ToDA(unsigned(f), V);
            if (n == 0) continue;
            const int nu = ToDAUV(unsigned(f), U);
            const unsigned int q = GetNewFace(Faces[f].Group, Faces[f].UVSet);
            ring.NValues = 0;
            // Mirroring turns a face inside out, so corners 1, 2, 3, 4 become the mirrors of 4, 3,
            // 2, 1 to keep it facing outwards.
            for (int i = n - 1; i >= 0; --i) ring.Add(unsigned(mirrorOf(V[i])));
            FromDA(q, ring);
            if (nu > 0) {
                ring.NValues = 0;
                // The UV corners are reversed in the same way, so that they stay paired with the
                // vertex corners.
                for (int i = nu - 1; i >= 0; --i) ring.Add(U[i] < uvMirror.size() ? unsigned(uvMirror[U[i]]) : U[i]);
                FromDAUV(q, ring);
            }
        }
    }
    // The connectivity is rebuilt after all faces are in place.
    CreateTopoLists();
    Cleanup(false);
    CalcFacesNormals();
}
