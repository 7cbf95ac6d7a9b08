// The generated meshes of the container: the segmented plane and the hexagonal plane.
#include "framework/core/cMath.h"
#include "framework/meshes/cMeshConatainer.h"

#include <new>

namespace comms {

// Builds one grid of shared positions, row by row from the +b edge to the -b edge. Validate runs
// first because the segment counts are divisors below. The arguments are a copy, so the caller's
// values stay unchanged.
cMeshConatainer* cMeshConatainer::GenPlane(PlaneArgs args) {
    args.Validate();
    cVec3 t, b;
    args.Normal.ToPerps(t, b);
    t.FixDenormals();
    b.FixDenormals();
    const int w = args.WidthSegs, h = args.HeightSegs;
    const int count = (w + 1) * (h + 1);

    cMeshConatainer* mesh = new (std::nothrow) cMeshConatainer;
    if (mesh == nullptr) return nullptr;
    mesh->Name = "Plane";
    for (int k = 0; k <= h; ++k) {
        for (int l = 0; l <= w; ++l) {
            const float x = -args.Width / 2 + l * args.Width / w;
            const float y = args.Height / 2 - k * args.Height / h;
            mesh->Positions.Add(x * t + y * b);
            mesh->TexCoords.Add(cVec2(static_cast<float>(l) / w, static_cast<float>(k) / h));
        }
    }
    // One normal and one frame per grid point let a corner use its position index for them too.
    mesh->Normals.Add(args.Normal, count);
    mesh->Tangents.Add(TangentFrame{t, b}, count);
    if (args.TwoSided) {
        // The back side reuses the positions but has its own normals, starting at index count.
        // Negating b along with the normal keeps the handedness of the frame.
        mesh->Normals.Add(-args.Normal, count);
        mesh->Tangents.Add(TangentFrame{t, -b}, count);
    }
    auto corner = [&](int v, int normalShift) {
        mesh->Raw.Add(cVec<int, 3>(v, v, v + normalShift));
    };
    for (int k = 0; k < h; ++k) {
        for (int l = 0; l < w; ++l) {
            // Here a is the cell's corner on row k and c the one on the next row. With w = 2, k =
            // 0, l = 1 they are 1 and 4, so the front quad is 1 4 5 2 and the back one 1 2 5 4,
            // the reverse winding.
            const int a = k * (w + 1) + l, c = (k + 1) * (w + 1) + l;
            mesh->Raw.Add(cVec<int, 3>(4, 0, 0));
            corner(a, 0);
            corner(c, 0);
            corner(c + 1, 0);
            corner(a + 1, 0);
            if (!args.TwoSided) continue;
            mesh->Raw.Add(cVec<int, 3>(4, 0, 0));
            corner(a, count);
            corner(a + 1, count);
            corner(c + 1, count);
            corner(c, count);
        }
    }
    return mesh;
}

cMeshConatainer* cMeshConatainer::GenPlaneHexagonal(float width, float height, float step, bool jitter) {
    cMeshConatainer* mesh = new (std::nothrow) cMeshConatainer;
    if (mesh == nullptr) return nullptr;
    mesh->Name = "HexagonalPlane";
    // A step that is zero, negative or NaN, or one too large for a single cell, returns a named
    // but empty mesh rather than null. Cell counts are truncated: width 2.5 with step 1 gives 2
    // cells.
    if (!(step > 0.0f)) return mesh;
    const int nx = static_cast<int>(width / step), ny = static_cast<int>(height / step);
    if (nx <= 0 || ny <= 0) return mesh;
    for (int k = 0; k <= ny; ++k)
        for (int l = 0; l <= nx; ++l) mesh->Positions.Add(cVec3(l * step, k * step, 0.0f));
    for (int k = 0; k < ny; ++k)
        for (int l = 0; l < nx; ++l)
            mesh->Positions.Add(cVec3(l * step + step / 2, k * step + step / 2, 0.0f));
    // Cell centres are stored after all grid corners, so this count is the index of the first
    // centre.
    const int centres = (nx + 1) * (ny + 1);
    auto tri = [&](int a, int b, int c) {
        mesh->Raw.Add(cVec<int, 3>(3, 0, 0));
        // The texture coordinate and normal indices stay 0 because those lists are empty, which
        // IsValid accepts.
        mesh->Raw.Add(cVec<int, 3>(a, 0, 0));
        mesh->Raw.Add(cVec<int, 3>(b, 0, 0));
        mesh->Raw.Add(cVec<int, 3>(c, 0, 0));
    };
    for (int k = 0; k < ny; ++k) {
        for (int l = 0; l < nx; ++l) {
            const int a = centres + k * nx + l;
            const int bl = k * (nx + 1) + l, br = bl + 1;
            const int tl = (k + 1) * (nx + 1) + l, tr = tl + 1;
            tri(a, tl, bl);
            tri(a, br, tr);
            if (k == 0) {
                tri(a, bl, br);
            } else {
                // Across the edge shared with the row below, two triangles join both centres
                // instead of each cell closing its own side. With nx = ny = 2, cell l = 1, k = 1
                // has a = 12 and d = 10, giving 12 4 10 and 12 10 5. Only the first and last rows
                // close against the border.
                const int d = a - nx;
                tri(a, bl, d);
                tri(a, d, br);
            }
            if (k == ny - 1) tri(a, tr, tl);
        }
    }
    if (jitter) {
        // Triangles refer to positions by index, so moving a point keeps its neighbours joined.
        // The z coordinate moves too, and the plane is no longer flat.
        for (int i = 0; i < mesh->Positions.Count(); ++i)
            for (int c = 0; c < 3; ++c) mesh->Positions[i][c] += cMath::RandRange1() * 0.18f * step;
    }
    return mesh;
}

} // namespace comms
