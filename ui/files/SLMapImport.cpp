// The SL map object: its grid from the map, its shape points, faces and records, its per-texel
// store, and the command that asks for it.
#include "ui/files/SLMapImport.h"

#include "framework/core/cVec4.h"
#include "framework/images/cImage.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RgbaImages.h"
#include "paint/brush/TexturePattern.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "tools/io/TangentSpace.h"
#include "ui/files/GridObjects.h"
#include "ui/files/MapParamClasses.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Cells along an axis whose answer is "Auto", used when the map does not supply the grid.
constexpr int kAutoCells = 64;
// Caps only the width derived from the images; a chosen width is not cut to it.
constexpr int kLargestAutoWidth = 4096;
constexpr int kLargestHeight = 2048;
constexpr float kShapeScale = 50.0f;
constexpr float kPi = 3.14159265358979323846f;
// Largest first: both searches in SLGridFromMap stop at the first size that fits, and small blocks
// also fit inside larger ones.
const int kBlockSizes[] = {8, 4, 2, 1};

// True when the nine b x b squares at (b i + shift, b j + shift), i and j 1 to 3, each hold one
// pixel word throughout; a square reaching past the map does not fit.
bool BlocksFit(const TexturePattern& map, int b, int shift) {
    const int w = map.Width, h = map.Height;
    // A pixel array shorter than the stated size is refused here, which keeps the indexing below
    // in range.
    if (map.Pixels.size() < size_t(w) * size_t(h)) return false;
    for (int j = 1; j <= 3; ++j) {
        for (int i = 1; i <= 3; ++i) {
            // Counting from 1 passes over the first square at the edge. With b = 8 and no shift
            // the squares start at 8, 16 and 24, so the map must be at least 32 pixels each way.
            const int x0 = b * i + shift, y0 = b * j + shift;
            if (x0 + b > w || y0 + b > h) return false;
            const unsigned first = map.Pixels[size_t(x0) + size_t(w) * size_t(y0)];
            for (int y = y0; y < y0 + b; ++y)
                for (int x = x0; x < x0 + b; ++x)
                    if (map.Pixels[size_t(x) + size_t(w) * size_t(y)] != first) return false;
        }
    }
    return true;
}

// Gives a point on the unscaled shape: c runs around (across, for the plane) and r along from 0 to
// CY. On closed shapes c stays below C, so the last column stops one step short of a full turn and
// the seam is closed by the corners that BuildSLObject adds.
comms::cVec3 ShapePoint(SLTopology topology, int r, int c, int C, int CY) {
    const float a = 2 * kPi * float(c) / float(C), p = kPi * float(r) / float(CY);
    const float s = 2 * float(r) / float(CY) - 1;
    switch (topology) {
    case SLTopology::Cylinder: return comms::cVec3(std::sin(a), s, std::cos(a));
    case SLTopology::Sphere: return comms::cVec3(std::cos(a) * std::sin(p), std::cos(p), std::sin(a) * std::sin(p));
    case SLTopology::Torus: {
        // The tube's angle makes a full turn over the rows, so row CY falls back onto row 0. The
        // tube has radius 0.5 around a ring of radius 1, which puts k between 0.5 and 1.5.
        const float q = 2 * p, k = 1 - 0.5f * std::cos(q);
        return comms::cVec3(std::cos(a) * k, 0.5f * std::sin(q), std::sin(a) * k);
    }
    case SLTopology::Plane: break;
    }
    return comms::cVec3(0, 2 * float(c) / float(C) - 1, s);
}

// The position the map gives the point of row r and column c (S map pixels per cell).
comms::cVec3 MapPoint(const TexturePattern& map, int r, int c, int S) {
    // Samples lie half a cell before the grid line: with S = 8, column 3 reads x = 20. Column 0
    // would read -4 and is clamped to 0.
    const int x = std::clamp(c * S - S / 2, 0, std::max(map.Width - 1, 0));
    const int y = std::clamp(r * S - S / 2, 0, std::max(map.Height - 1, 0));
    const comms::cVec4 p = map.getPixelXY(x, y); // blue, green, red, alpha
    // The value 128 means zero and 255 means 1, which becomes 50 after scaling.
    return comms::cVec3(-(p.y - 128) / 127, (p.x - 128) / 127, (p.z - 128) / 127) * kShapeScale;
}

// Joins new corners whose shape points coincide where the shape closes on itself (the poles of
// the sphere, the seams): a corner on y = 0 or on the y axis takes the vertex and normal of the
// first earlier new corner at its place.
void MergeClosingCorners(PolyMesh& mesh, int firstCorner, const std::vector<comms::cVec3>& shape, int firstVertex) {
    // Looks up the bare shape rather than the map's position, so what is joined depends on the
    // topology alone. PosIndex counts over the whole mesh, hence the subtraction.
    auto at = [&](int corner) { return shape[size_t(mesh.UVVerts[corner].PosIndex - firstVertex)]; };
    for (int t = firstCorner; t < mesh.UVVerts.NValues; ++t) {
        const comms::cVec3 p = at(t);
        if (!(std::fabs(p.y) < 0.0001f || (std::fabs(p.x) < 0.0001f && std::fabs(p.z) < 0.0001f))) continue;
        for (int e = firstCorner; e < t; ++e) {
            // The limit is a squared distance, so points closer than 0.001 count as one. On the
            // torus the outer middle row also has y = 0 but lies elsewhere and stays apart.
            if ((at(e) - p).LengthSq() >= 0.000001f) continue;
            // Only the vertex and normal are shared; the corner keeps its own texture coordinates,
            // so the texture does not collapse at a pole or seam.
            mesh.UVVerts[t].PosIndex = mesh.UVVerts[e].PosIndex;
            mesh.UVVerts[t].NormalIndex = mesh.UVVerts[e].NormalIndex;
            break;
        }
    }
}

// Takes the lowest gap: with "SL_RT0" and "SL_RT2" present the result is 1. The loop ends because
// the mesh has finitely many textures.
int FreeSLNumber(const PolyMesh& mesh) {
    for (int n = 0;; ++n) {
        const std::string name = "SL_RT" + std::to_string(n);
        bool used = false;
        for (int k = 0; k < mesh.RenderTargets.NValues && !used; ++k)
            used = mesh.RenderTargets[k] != nullptr && name == mesh.RenderTargets[k]->Name.GetText();
        if (!used) return n;
    }
}

// A fresh per-texel store for texture k, painted with the colour image when one is given.
void FillSLTexture(PolyMesh& mesh, int k, const SLTextureSize& size, const char* colourFile) {
    MRenderTarget& rt = *mesh.RenderTargets[k];
    rt.UseExternalTexture = true;
    // The old store is deleted before its replacement is made, and both texture fields are then
    // pointed at the new store, so they do not keep the old one's textures.
    delete rt.Store;
    rt.Store = new ModelPointsScope;
    rt.Store->CreateTextures(size.TW, size.TH);
    rt.Store->CreateFromMesh(&mesh, k, true);
    rt.ColorTexture = rt.Store->ColorRT;
    rt.NormalTexture = rt.Store->NormalRT;
    if (colourFile == nullptr || colourFile[0] == 0) return;
    comms::cImage image;
    if (!LoadRgbaImage(image, colourFile) || !image.Flip()) return;
    // ApplyTexture is given no texture index, so texture k is made current first; it stays current
    // afterwards.
    mesh.CurrRT = k;
    mesh.ApplyTexture(image, true);
}

} // namespace

// Answer 1 gives 4 cells and answer 7 gives 256.
int SLCellsFor(unsigned wireRes) { return wireRes == 0 ? kAutoCells : 2 << wireRes; }

SLGrid SLGridFromMap(const TexturePattern& map) {
    // One pixel per cell is the fallback when even the smallest test fails, as on a map under 4
    // pixels wide.
    int found = 1;
    for (int b : kBlockSizes) {
        if (!BlocksFit(map, b, 0)) continue;
        found = b;
        break;
    }
    SLGrid g{std::max(map.Width / found, 1), std::max(map.Height / found, 1)};
    for (int b : kBlockSizes) {
        if (b <= found || b == 1) break;
        // Tries larger blocks that begin half a block off the edge. A map 128 pixels wide with 2 x
        // 2 blocks starting at odd pixels generally fails the unshifted test for 2 but passes here
        // with shift 1, giving 64 cells instead of 128.
        if (!BlocksFit(map, b, b / 2)) continue;
        g = SLGrid{std::max(map.Width / b, 1), std::max(map.Height / b, 1)};
        break;
    }
    return g;
}

SLTextureSize SLTextureSizeFor(int largestWidth, unsigned texRes, const SLGrid& grid) {
    SLTextureSize s{};
    s.TW = texRes != 0 ? 16 << texRes : std::min(TextureSideFor(largestWidth), kLargestAutoWidth);
    // The height follows the grid's proportions: answer 5 gives a width of 512, and a 64 x 32 grid
    // then a height of 256. The product is taken in 64 bits so that it cannot overflow.
    s.TH = int((long long)s.TW * grid.CY / std::max(grid.CX, 1));
    // Too great a height makes the texture 2048 square, whatever the grid's proportions.
    if (s.TH > kLargestHeight) s.TW = s.TH = kLargestHeight;
    return s;
}

// Appends points row by row, then one seam corner per row, then the faces, all addressed from the
// counts taken at the start, so nothing else may add to these arrays meanwhile. Faces are built on
// the bare shape; the map's positions replace it only afterwards, before normals, tangents and the
// texel store are computed from the mesh.
int BuildSLObject(PolyMesh& mesh, SLTopology topology, const SLGrid& grid, const SLTextureSize& size,
                  const TexturePattern* map, const char* colourFile) {
    const bool closed = topology != SLTopology::Plane;
    // A closed shape has as many point columns as cells, because the last cell returns to column
    // 0; the plane needs one more.
    const int CX = grid.CX, CY = grid.CY, C = CX + (closed ? 0 : 1), R = CY + 1;
    const bool hadFaces = mesh.Faces.NValues > 0;
    const int firstVertex = mesh.Verts.NValues, firstCorner = mesh.UVVerts.NValues, firstFace = mesh.Faces.NValues;
    const int S = map != nullptr ? map->Width / std::max(CX, 1) : 0;
    std::vector<comms::cVec3> shape, final;
    shape.reserve(size_t(C) * size_t(R));
    for (int r = 0; r <= CY; ++r) {
        for (int c = 0; c < C; ++c) {
            const comms::cVec3 p = ShapePoint(topology, r, c, C, CY) * kShapeScale;
            shape.push_back(p);
            final.push_back(map != nullptr ? MapPoint(*map, r, c, S) : p);
            const unsigned v = mesh.AddVertexPos(p);
            mesh.Verts[int(v)].Touched = false;
            VertexUV corner{};
            corner.PosIndex = int(v);
            corner.NormalIndex = int(mesh.AddVertexN(comms::cVec3(0, 0, 1)));
            corner.u = corner.U0 = float(c) / float(CX);
            corner.v = corner.V0 = 1 - float(r) / float(CY);
            mesh.AddVertexUV(&corner);
        }
    }
    for (int r = 0; r <= CY; ++r) {
        // The seam corner copies column 0's vertex and normal but has u = 1. Without it the last
        // of 64 cells would run from u = 63/64 back to 0. The plane gets these corners too, but
        // its faces do not use them.
        VertexUV seam = mesh.UVVerts[firstCorner + r * C];
        seam.u = seam.U0 = 1;
        seam.v = seam.V0 = 1 - float(r) / float(CY);
        mesh.AddVertexUV(&seam);
    }
    MergeClosingCorners(mesh, firstCorner, shape, firstVertex);

    mesh.AddLayer(false, -1, -1);
    mesh.AddLayer(true, -1, -1);
    mesh.TexWidth = size.TW;
    mesh.TexHeight = size.TH;
    const int n = FreeSLNumber(mesh);
    const std::string suffix = std::to_string(n);
    const PaintRecords records = AppendPaintRecords(mesh, ("SL_RT" + suffix).c_str(), ("SL_UVSet" + suffix).c_str(),
                                                    ("SL_Mtl" + suffix).c_str(), ("SL_Object" + suffix).c_str(),
                                                    size.TW, size.TH);
    const unsigned none = 0xFFFFFFFFu;
    const bool wrapRows = topology == SLTopology::Torus;
    auto corner = [&](int r, int c) {
        // Column C exists only on closed shapes and leads to the seam corners stored behind the C
        // * R grid corners.
        return unsigned(c == C ? firstCorner + C * R + r : firstCorner + r * C + c);
    };
    // Relies on the quads being appended one per cell in row order, which also lets a cell name
    // neighbours that are not added yet.
    auto face = [&](int r, int c) { return unsigned(firstFace + r * CX + c); };
    for (int r = 0; r < CY; ++r) {
        if (r % 4 == 0) BasicTool::ShowProgress(r, CY, "LOAD_PROGRESS");
        for (int c = 0; c < CX; ++c) {
            const unsigned corners[4] = {corner(r, c), corner(r, c + 1), corner(r + 1, c + 1), corner(r + 1, c)};
            // Only the torus wraps from row 0 to the last row, while every closed shape wraps from
            // column 0 to the last column; other borders get none.
            const unsigned down = r > 0 ? face(r - 1, c) : wrapRows ? face(CY - 1, c) : none;
            const unsigned up = r + 1 < CY ? face(r + 1, c) : wrapRows ? face(0, c) : none;
            const unsigned left = c > 0 ? face(r, c - 1) : closed ? face(r, CX - 1) : none;
            const unsigned right = c + 1 < CX ? face(r, c + 1) : closed ? face(r, 0) : none;
            const unsigned neighbours[4] = {down, up, left, right};
            AddGridQuad(mesh, corners, records, neighbours);
        }
    }
    // Point k of the grid is vertex firstVertex + k. Where corners were joined, the shared vertex
    // takes the map position of the earliest one.
    for (size_t k = 0; k < final.size(); ++k) {
        VertexPos& v = mesh.Verts[firstVertex + int(k)];
        v.x = final[k].x;
        v.y = final[k].y;
        v.z = final[k].z;
    }
    mesh.CalcNormals();
    CreateTangentSpace(mesh);
    FillSLTexture(mesh, records.Texture, size, colourFile);
    mesh.CreateUVEdgesInfo();
    mesh.CalcNormals();
    CreateTangentSpace(mesh);
    // The scene is framed only when the mesh was empty before, so an import into existing work
    // keeps its frame.
    if (!hadFaces) SetGridSceneFrame(mesh);
    mesh.PutFacesInCells();
    mesh.SetAllDirty();
    mesh.CreateMeshes();
    mesh.RefineObjectsVisibility();
    PenInterface::NeedRecreate = true;
    mesh.ClearRT();
    mesh.ParentList.Clear();
    mesh.InvParentList.Clear();
    return n;
}

int PenInterface::ImportSLMap() {
    // Static, so the next import opens with the previous answers.
    static SLMapParams params;
    FillMapParamEnums();
    if (ShowModalMessageBox(TextManager::GetText("SLMAP_DESC"), TextManager::GetText("SLMAP_HDR"), OkCancel, 0,
                            &params, nullptr, nullptr) != 1)
        return 1;
    if (BasicTool::CurrentPage == 1) BasicTool::ActivateTool("StdPen");
    const int widest = std::max(ImageSide(params.SL_MapName, &IRenderSystem::GetTextureWidth),
                                ImageSide(params.SL_ColorTex, &IRenderSystem::GetTextureWidth));
    SLGrid grid{SLCellsFor(params.SL_WireResX), SLCellsFor(params.SL_WireResY)};
    TexturePattern map;
    const bool withMap = params.SL_MapName >= 0 && map.LoadTexture(IRS->GetTextureName(params.SL_MapName), false);
    // An automatic X answer takes both counts from the map, whatever Y says. With X chosen and Y
    // automatic, Y is 64 cells.
    if (withMap && params.SL_WireResX == 0) grid = SLGridFromMap(map);
    const SLTextureSize size = SLTextureSizeFor(widest, params.SL_TexResX, grid);
    // A map that is not chosen or fails to load yields the bare shape.
    BuildSLObject(PMS, SLTopology(std::clamp(params.SL_Topology, 0, 3)), grid, size, withMap ? &map : nullptr,
                  params.SL_ColorTex >= 0 ? IRS->GetTextureName(params.SL_ColorTex) : "");
    return 1;
}
