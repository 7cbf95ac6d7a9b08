// Faces of the retopology mesh given by their UV corners, for the UV-space tests.
#pragma once

#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/tools/UVView.h"
#include "tests/retopo/mesh/MeshFixtures.h"
#include "tests/support/Restored.h"

#include <initializer_list>

namespace uvtest {

/// The UV view of a program just started (no window rectangle yet, unzoomed, unpanned) for as
/// long as it lives; then the view is put back as it was, so that a zoom or a pan a test leaves
/// does not move the clicks of the tests after it.
class FreshUVView {
public:
    FreshUVView() {
        UV_rect = UVRect{};
        UVLX = UVLY = 0;
        UV_scale = 1;
        UV_Shift = comms::cVec2(0, 0);
    }

private:
    Restored<UVRect> m_Rect{UV_rect};
    Restored<float> m_LX{UVLX}, m_LY{UVLY}, m_Scale{UV_scale};
    Restored<comms::cVec2> m_Shift{UV_Shift};
};

/// A face whose corners get UV vertices of their own (in `uvSet`) on new 3D vertices placed at
/// the UVs, so only the UV side matters; its index.
inline unsigned UVFace(ClusteredMesh& m, std::initializer_list<comms::cVec2> uvs, int uvSet = 0) {
    DynArray<unsigned int, 15> verts, ring;
    for (const comms::cVec2& uv : uvs) {
        verts.Add(retopotest::AddVert(m, uv.x, uv.y, 0));
        ring.Add(unsigned(m.UVVerts.NValues));
        m.UVVerts.Add(UVVert{int(verts[verts.NValues - 1]), uvSet, uv});
    }
    const unsigned f = m.GetNewFace(0, uvSet);
    m.FromDA(f, verts);
    m.FromDAUV(f, ring);
    return f;
}

/// An n x n grid of unit quads (`retopotest::Grid`) whose UV vertex i sits on 3D vertex i at
/// (x, y) / n.
inline void UVGrid(ClusteredMesh& m, int n) {
    retopotest::Grid(m, n);
    for (int v = 0; v < m.Verts.NValues; ++v)
        m.UVVerts.Add(UVVert{v, 0, comms::cVec2(float(v % (n + 1)) / float(n), float(v / (n + 1)) / float(n))});
    for (int f = 0; f < m.Faces.NValues; ++f) {
        DynArray<unsigned int, 15> ring;
        m.ToDA(unsigned(f), ring);
        m.FromDAUV(unsigned(f), ring);
    }
    m.CreateTopoLists();
}

/// The unit UV square spans a 100-pixel window at the origin, unzoomed and unpanned.
inline void UnitWindow() {
    UV_rect = UVRect{0, 0, 100, 100};
    UVLX = UVLY = 100;
    UV_scale = 1;
    UV_Shift = comms::cVec2(0, 0);
}

} // namespace uvtest
