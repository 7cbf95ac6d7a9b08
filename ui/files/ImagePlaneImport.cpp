// The image plane: its sizes, its vertices, faces and texels, and the command that asks for it.
#include "ui/files/ImagePlaneImport.h"

#include "framework/core/cVec4.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/TexturePattern.h"
#include "paint/mesh/Bilinear.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/files/GridObjects.h"
#include "ui/files/MapParamClasses.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>

namespace {

// Caps only the side derived from the images; the largest explicit answer, 128 << 4 = 2048, stays
// below it.
constexpr int kLargestAutoSide = 4096;
constexpr int kAutoGrid = 256;
// Keeps a face paintable when the grid is as fine as the texture or finer.
constexpr int kFewestTexels = 2;
constexpr unsigned kGrey = 0x00808080u;
// The plane spans 100 units in x and z at this height.
constexpr float kPlaneSide = 100.0f;
// Must agree with the top of the box in SetGridSceneFrame.
constexpr float kPlaneHeight = 2.0f;

// The texels of face (r, c): a base grid, a layer-0 block and, with images, a layer-1 block.
void FillPlaneTexels(PolyMesh& mesh, unsigned face, const unsigned (&corners)[4], int J, int layer0, int layer1,
                     const TexturePattern& colour, const TexturePattern& depth, bool withImages, float depthScale) {
    OneFace& f = mesh.Faces[int(face)];
    f.TexW = f.TexH = short(J);
    // The trailing parentheses zero the points, so fields not set below start from zero.
    f.Points = new SurfPoint3D[size_t(J) * size_t(J)]();
    // Without images top stays null, and that null selects the plain grey branch for the whole
    // face.
    OneFaceLayer* top = withImages ? mesh.GetSomeLayer(int(face), layer1, true) : nullptr;
    OneFaceLayer* base = mesh.GetSomeLayer(int(face), layer0, true);
    // A corner is an index into the UV vertices; its position is one step further, through
    // PosIndex.
    auto pos = [&](int k) {
        const VertexPos& v = mesh.Verts[mesh.UVVerts[int(corners[k])].PosIndex];
        return comms::cVec3(v.x, v.y, v.z);
    };
    auto uv = [&](int k) {
        const VertexUV& c = mesh.UVVerts[int(corners[k])];
        return comms::cVec2(c.u, c.v);
    };
    // corners: (r, c), (r, c + 1), (r + 1, c + 1), (r + 1, c)
    for (int i = 0; i < J; ++i) {
        for (int j = 0; j < J; ++j) {
            // Samples lie at texel centres: with J = 4 they are 0.125, 0.375, 0.625 and 0.875.
            // Rows give a and columns give b, and b is passed first because corner 0 to corner 1
            // runs along a row.
            const float a = (float(i) + 0.5f) / float(J), b = (float(j) + 0.5f) / float(J);
            const comms::cVec3 p = Bilinear(pos(0), pos(1), pos(2), pos(3), b, a);
            comms::cVec2 t = Bilinear(uv(0), uv(1), uv(2), uv(3), b, a);
            // Only the sampling coordinate is flipped; the UVs stored in the mesh keep v growing
            // with the row.
            t.y = 1.0f - t.y;
            // The same row-by-row index is used for the face's points and for both layer blocks,
            // so the three must have equal dimensions.
            const int k = j + J * i;
            SurfPoint3D& sp = f.Points[k];
            sp.Pos = p;
            sp.Color = kGrey;
            sp.Opacity = 1.0f;
            OneLayerPoint& lp = base->Points[k];
            // The base layer stores the full position, the top layer only an offset from it. With
            // images the base gets opacity 0, leaving the visible colour to the top layer.
            lp.Disp = p;
            lp.Color = kGrey;
            lp.Opacity = top == nullptr ? 1.0f : 0.0f;
            if (top == nullptr) continue;
            const comms::cVec4 c = colour.getPixelUV(t.x, t.y);
            // The mask removes the packed top byte, since alpha is kept separately as opacity: 255
            // becomes 1 and 51 becomes 0.2.
            const unsigned rgb = V4D2DW(c) & 0x00FFFFFFu;
            const float opacity = c.w / 255.0f;
            sp.Color = rgb;
            sp.Opacity = opacity;
            // Depth goes only into this layer's offset, while sp.Pos stays on the flat plane.
            // Green 255 with a depthScale of 2 gives an offset of 2 units.
            OneLayerPoint& tp = top->Points[k];
            tp.Color = rgb;
            tp.Opacity = opacity;
            // The plane faces +y: depth lifts the texel along it.
            tp.Disp = comms::cVec3(0, depth.getPixelUV(t.x, t.y).y * depthScale / 255.0f, 0);
        }
    }
}

} // namespace

// With both answers on automatic, a largest side of 3000 gives D = 4096, E = 256 and J = 16;
// without images D is 512 and J is 2.
ImagePlaneSizes ImagePlaneSizesFor(int largestSide, unsigned meshResolution, unsigned wireframeResolution) {
    ImagePlaneSizes s{};
    s.D = meshResolution != 0 ? 128 << meshResolution : std::min(TextureSideFor(largestSide), kLargestAutoSide);
    s.E = wireframeResolution != 0 ? 64 << wireframeResolution : kAutoGrid;
    // The product E x J can exceed D: answers 1 and 4 give D = 256 and E = 1024, the quotient is
    // 0, and J becomes 2.
    s.J = std::max(s.D / s.E, kFewestTexels);
    return s;
}

void BuildImagePlane(PolyMesh& mesh, const ImagePlaneSizes& sizes, const TexturePattern& colour,
                     const TexturePattern& depth, bool withImages, float depthScale) {
    const int E = sizes.E, J = sizes.J, half = E / 2;
    // Vertex and face indices below are computed from row and column, not read back, so the mesh
    // must start out empty.
    mesh.Clear(false);
    for (int r = 0; r <= E; ++r) {
        for (int c = 0; c <= E; ++c) {
            // With E = 256, column 0 lies at x = -50 and column 256 at x = 50, while z runs the
            // other way, from 50 at row 0 to -50.
            const unsigned v = mesh.AddVertexPos(comms::cVec3(float(c - half) * kPlaneSide / float(E), kPlaneHeight,
                                                              float(r - half) * -kPlaneSide / float(E)));
            // Set for the duration of the build and cleared in the vertex loop near the end.
            mesh.Verts[int(v)].Touched = true;
            const unsigned n = mesh.AddVertexN(comms::cVec3(0, 0, 1));
            VertexUV corner{};
            corner.PosIndex = int(v);
            corner.NormalIndex = int(n);
            corner.u = corner.U0 = float(c) / float(E);
            corner.v = corner.V0 = float(r) / float(E);
            mesh.AddVertexUV(&corner);
        }
    }
    // Both layers are created even without images; then no face gets a block in layer1.
    const int layer0 = mesh.AddLayer(false, -1, -1);
    const int layer1 = mesh.AddLayer(true, -1, -1);
    mesh.TexWidth = mesh.TexHeight = sizes.D;
    const PaintRecords records = AppendPaintRecords(mesh, "Plane", "Plane", "PlaneMtl", "Plane", sizes.D, sizes.D);
    const unsigned none = 0xFFFFFFFFu;
    for (int r = 0; r < E; ++r) {
        if (r % 4 == 0) BasicTool::ShowProgress(r, E, "LOAD_PROGRESS");
        for (int c = 0; c < E; ++c) {
            // A row has E + 1 vertices. With E = 256, face (1, 0) starts at 257 and has the
            // corners 257, 258, 515 and 514.
            const unsigned at = unsigned(r * (E + 1) + c);
            const unsigned corners[4] = {at, at + 1, at + unsigned(E) + 2, at + unsigned(E) + 1};
            // Must equal the index AddGridQuad assigns, which holds because the faces are added
            // row by row from zero.
            const unsigned face = unsigned(r * E + c);
            // The order follows the slots of AddGridQuad: previous row, next row, previous column,
            // next column. Border sides get none, and an index may name a face that is added only
            // later.
            const unsigned neighbours[4] = {r > 0 ? face - unsigned(E) : none, r + 1 < E ? face + unsigned(E) : none,
                                            c > 0 ? face - 1 : none, c + 1 < E ? face + 1 : none};
            AddGridQuad(mesh, corners, records, neighbours);
            FillPlaneTexels(mesh, face, corners, J, layer0, layer1, colour, depth, withImages, depthScale);
        }
    }
    // E x J is at most 4096 for the sizes that ImagePlaneSizesFor gives, so the product reaches at
    // most 16,777,216 and fits an int.
    mesh.TotalPoints = E * E * J * J;
    for (int f = 0; f < mesh.Faces.NValues; ++f) {
        mesh.CalcFaceAttributesWithLayers(f);
        mesh.CreateFaceNormals(f, false);
    }
    for (int i = 0; i < mesh.Verts.NValues; ++i) {
        VertexPos& v = mesh.Verts[i];
        // Divides out the weight W and then sets it to 1, so a later division would leave the
        // position unchanged. W must not be zero here.
        v.x /= v.W;
        v.y /= v.W;
        v.z /= v.W;
        v.W = 1.0f;
        v.Touched = false;
    }
    for (int i = 0; i < mesh.Normals.NValues; ++i) mesh.Normals[i].Normalize();
    // Comes before the faces are put in cells, because the mesh's cell size is set here.
    SetGridSceneFrame(mesh);
    mesh.PutFacesInCells();
    mesh.CalcNormals();
    mesh.CreateMeshes();
    mesh.SetAllDirty();
    PenInterface::NeedRecreate = true;
    mesh.ClearRT();
}

int PenInterface::ImportImagePlane() {
    // Static, so the next import starts from the previous answers, including the chosen images.
    static ImagePlaneParams params;
    FillMapParamEnums();
    // Results other than 1 leave the scene untouched. The return value is still 1, as the command
    // has been dealt with.
    if (ShowModalMessageBox(TextManager::GetText("IMAGE_PLANE_DESC"), TextManager::GetText("IMAGE_PLANE_HDR"),
                            OkCancel, 0, &params, nullptr, nullptr) != 1)
        return 1;
    // An unset image contributes -1 and drops out of the maximum. If only a 1024 x 512 depth image
    // is set, the result is 1024.
    const int largest = std::max({ImageSide(params.DepthTexture, &IRenderSystem::GetTextureWidth),
                                  ImageSide(params.DepthTexture, &IRenderSystem::GetTextureHeight),
                                  ImageSide(params.ColorTexture, &IRenderSystem::GetTextureWidth),
                                  ImageSide(params.ColorTexture, &IRenderSystem::GetTextureHeight)});
    const ImagePlaneSizes sizes = ImagePlaneSizesFor(largest, params.MeshResolution, params.WireframeResolution);
    TexturePattern colour, depth;
    // A depth image alone still needs a colour to sample, so the grey texture stands in for the
    // missing colour image.
    colour.LoadTexture(params.ColorTexture >= 0 ? IRS->GetTextureName(params.ColorTexture) : "textures\\grey.dds",
                       false);
    if (params.DepthTexture >= 0) depth.LoadTexture(IRS->GetTextureName(params.DepthTexture), false);
    // One image of either kind is enough to use the top layer.
    BuildImagePlane(PMS, sizes, colour, depth, params.ColorTexture >= 0 || params.DepthTexture >= 0,
                    params.DepthScale);
    return 1;
}
