/// `comms::cIsoSurface<Model>` extracts the zero surface of a scalar field sampled on a regular
/// grid (marching cubes) into the one mesh of its output model; a metaball field is built in.
/// Call `Init` once per grid, then `Update` (or `UpdateMetaballs`) whenever the field changes.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/MCTris.h"
#include "framework/core/cVec3.h"

#include <type_traits>
#include <utility>

namespace comms {

/// One ball of the metaball field.
struct cIsoSurface_Metaball {
    cVec3 center;
    float radius;
};

/// The metaball list `cIsoSurface_FieldFPU` reads; `UpdateMetaballs` points it at its list.
extern const cList<cIsoSurface_Metaball>* cIsoSurface_MetaballsFPU;

/// -1 + sum of r^2 / |centre - p|^2 over the metaballs: positive near the balls, 0 on their
/// blended surface, +infinity at a centre; -1 when the list is empty or not set.
float cIsoSurface_FieldFPU(const cVec3& p);

/// The sampled grid of an iso-surface and the extraction steps that do not depend on the
/// output model's type.
class cIsoSurfaceGrid {
public:
    using Field = float (*)(const cVec3&);

    struct Point {
        cVec3 Pos;
        float Value;
    };
    /// A grid edge, shared by the cells around it; `Vertex` is the index of the surface vertex
    /// made on it by the last update, -1 when the surface does not cross it.
    struct Edge {
        int Points[2];
        int Vertex;
    };
    /// Corner k at offset (k & 1, (k >> 1) & 1, (k >> 2) & 1); edges numbered as in `MCTris`.
    struct Cell {
        int Corners[8];
        int Edges[12];
    };

    cVec3 m_Min = cVec3::Zero, m_Max = cVec3::Zero;
    int m_nx = 0, m_ny = 0, m_nz = 0;
    /// (nx + 1)(ny + 1)(nz + 1) points, x varying fastest, then y, then z.
    cList<Point> m_Points;
    cList<Edge> m_Edges;
    cList<Cell> m_Cells;
    /// The offsets of the gradient samples: an eighth of a cell along x, y and z.
    cVec3 m_Steps[3] = {cVec3::Zero, cVec3::Zero, cVec3::Zero};

    /// Builds the points, the shared edges, the cells and the gradient steps. False, with the
    /// grid left empty and the reason logged, for a count below 1 or when memory runs out.
    bool Init(const cVec3& minimum, const cVec3& maximum, int nx, int ny, int nz);

protected:
    // Sets every point's value to field(position).
    void Sample(Field field);
    // Whether the surface crosses the edge: its two values differ in their sign bit.
    bool Crosses(const Edge& e) const;
    // The surface vertex on a crossing edge and its unit normal (down the field's slope).
    void EdgeVertex(const Edge& e, Field field, cVec3& pos, cVec3& normal) const;
    // The cell's row of `MCTris`: bit k set when corner k's value has its sign bit set.
    int Case(const Cell& c) const;
    static void ReportNoMemory();

private:
    void Free();
};

template <class Model>
class cIsoSurface : public cIsoSurfaceGrid {
public:
    using Metaball = cIsoSurface_Metaball;

    /// Receives the surface in its only mesh. The model type supplies `Meshes`, each mesh
    /// `StaticVertices` (records that start with the position `Pos` and the normal `Normal`) and
    /// `Indices`.
    Model m_Model;

    /// Gives the model exactly one (empty) mesh and builds the grid; false as for the grid, or
    /// when the mesh cannot be had.
    bool Init(const cVec3& minimum, const cVec3& maximum, int nx, int ny, int nz);
    /// Samples the field and rebuilds the mesh: one vertex per crossed edge, three indices per
    /// triangle. False, with the mesh left empty, before a successful `Init` or when memory
    /// runs out.
    bool Update(Field field);
    /// `Update` with the metaball field of `balls`.
    bool UpdateMetaballs(const cList<Metaball>& balls, bool);

private:
    using Mesh = std::remove_reference_t<decltype(std::declval<Model&>().Meshes[0])>;
    using Vertex = std::remove_reference_t<decltype(std::declval<Mesh&>().StaticVertices[0])>;

    static void Empty(Mesh& mesh) {
        mesh.StaticVertices.SetCount(0);
        mesh.Indices.SetCount(0);
    }
};

template <class Model>
bool cIsoSurface<Model>::Init(const cVec3& minimum, const cVec3& maximum, int nx, int ny, int nz) {
    m_Model.Meshes.Free();
    if (m_Model.Meshes.Add(Mesh()) < 0) {
        ReportNoMemory();
        return false;
    }
    return cIsoSurfaceGrid::Init(minimum, maximum, nx, ny, nz);
}

template <class Model>
bool cIsoSurface<Model>::Update(Field field) {
    if (m_Model.Meshes.Count() == 0) return false;
    Mesh& mesh = m_Model.Meshes[0];
    Empty(mesh);
    if (m_Cells.Count() == 0) return false;
    Sample(field);
    for (int i = 0; i < m_Edges.Count(); ++i) {
        Edge& e = m_Edges[i];
        e.Vertex = -1;
        if (!Crosses(e)) continue;
        Vertex v{};
        EdgeVertex(e, field, v.Pos, v.Normal);
        e.Vertex = mesh.StaticVertices.Add(v);
        if (e.Vertex < 0) {
            Empty(mesh);
            ReportNoMemory();
            return false;
        }
    }
    for (int i = 0; i < m_Cells.Count(); ++i) {
        const Cell& cell = m_Cells[i];
        const int* row = MCTris[Case(cell)];
        for (int k = 1; k <= row[0]; ++k) {
            if (mesh.Indices.Add(m_Edges[cell.Edges[row[k]]].Vertex) < 0) {
                Empty(mesh);
                ReportNoMemory();
                return false;
            }
        }
    }
    return true;
}

template <class Model>
bool cIsoSurface<Model>::UpdateMetaballs(const cList<Metaball>& balls, bool) {
    cIsoSurface_MetaballsFPU = &balls;
    return Update(cIsoSurface_FieldFPU);
}

} // namespace comms
