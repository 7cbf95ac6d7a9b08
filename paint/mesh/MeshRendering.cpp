// Drawing the paint mesh every frame: its block render meshes back to front in three passes,
// the shader of each pass for the display mode with the standard variables that every lit
// drawing path sets, the wireframe and the tangent-frame overlay.
#include "paint/mesh/MeshDrawing.h"

#include "MC/render/RenderGlobals.h"
#include "MC/volume/VolumeObject.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/cTimer.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cFreeViewer.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "framework/render/cVertex.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/Bilinear.h"
#include "paint/mesh/MeshInCell.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/OptionsState.h"
#include "ui/tools/PaintToolsFrameState.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

namespace {

using Options = AppOptionsFrameState;
using UI = PenInterfaceFrameState;

// The limit applies to each pass separately, since Render restarts its count for every pass.
constexpr int kMaxDrawnMeshes = 1000000;

// The seven shader tables, three variants each (0, 1 for positions with normals, 2 for frames).
enum Table { kSel, kSky, kNoShade, kRelief, kSpecular, kShadow, kRend, kTables };

// Name serves variants 0 and 1 and TbnName variant 2, while Defines is indexed by the variant
// itself.
struct TableSource {
    const char *Name, *TbnName, *Defines[3];
};

// The rows are looked up by Table value, so their order must follow the enumeration; a row out of
// place would give a display mode another mode's shader.
constexpr TableSource kSources[kTables] = {
    {"obj_sel", "obj_tbn", {"#define VIEW_ALL", "#define VIEW_ALL\n#define VERT_NORMAL", "#define VIEW_ALL"}},
    {"obj_sel", "obj_tbn", {"#define VIEW_ENV", "#define VIEW_ENV\n#define VERT_NORMAL", "#define VIEW_ENV"}},
    {"obj_sel", "obj_tbn", {"#define VIEW_COLOR", "#define VIEW_COLOR", "#define VIEW_COLOR"}},
    {"obj_sel", "obj_tbn", {"#define VIEW_RELIEF", "#define VIEW_RELIEF\n#define VERT_NORMAL", "#define VIEW_RELIEF"}},
    {"obj_sel", "obj_tbn", {"#define VIEW_SPECULAR", "#define VIEW_SPECULAR\n#define VERT_NORMAL", "#define VIEW_SPECULAR"}},
    {"shadow_sel", "shadow_tbn", {nullptr, nullptr, nullptr}},
    {"obj_sel", "obj_tbn",
     {"#define VIEW_ALL\n#define SHADOW", "#define VIEW_ALL\n#define VERT_NORMAL\n#define SHADOW", "#define VIEW_ALL\n#define SHADOW"}},
};

// Each variant is asked of the device when a pass first needs it, so a frame builds only the
// shaders it draws with; a variant that fails keeps its -1 until the device changes.
int Variant(Table table, int index) {
    // This has to differ from -1, the result of a failed request, or a failing shader would be
    // asked for again on each use.
    constexpr int kNotAsked = -2;
    static int ids[kTables][3];
    static int generation = -1;
    // The ids are static and start as zeros, which could pass for real shader ids, so the table is
    // filled with kNotAsked before its first use. The same refill drops ids that belong to an
    // earlier device.
    if (generation != comms::cRender::GetDeviceGeneration()) {
        generation = comms::cRender::GetDeviceGeneration();
        for (auto& row : ids) std::fill(std::begin(row), std::end(row), kNotAsked);
    }
    int& id = ids[table][index];
    if (id == kNotAsked) {
        const TableSource& s = kSources[table];
        // The vertex format goes with the variant: variant 2 reads vertices with a packed tangent
        // frame, the other two read position, normal and texture coordinates. A mesh drawn with
        // the wrong variant would have its bytes misread.
        id = index == 2 ? IRS->GetShaderID(s.TbnName, comms::VertexTBN::FormatID, s.Defines[2])
                        : IRS->GetShaderID(s.Name, comms::cVertex::PositionNormalTextured::FormatID, s.Defines[index]);
    }
    return id;
}

// The block's depth along the view direction.
float Depth(const tri_DWORD& k, const comms::cVec3& V) {
    // Adding one half takes the block's centre, and the result is in blocks, not world units,
    // which is enough for comparing. Block (2, 0, 1) seen along (0, 0, 1) has depth 1.5.
    return (float(k.x) + 0.5f) * V.x + (float(k.y) + 0.5f) * V.y + (float(k.z) + 0.5f) * V.z;
}

// A variable that the shader does not have is skipped, so the same full set can be offered to
// every shader. The overloads below differ only in the type of the value.
void SetVar(int shader, const char* name, float value) {
    const int v = IRS->GetShaderVarID(shader, name);
    if (v != -1) IRS->SetShaderVar(shader, v, value);
}
void SetVar(int shader, const char* name, const comms::cVec3& value) {
    const int v = IRS->GetShaderVarID(shader, name);
    if (v != -1) IRS->SetShaderVar(shader, v, value);
}
void SetVar(int shader, const char* name, const comms::cVec4& value) {
    const int v = IRS->GetShaderVarID(shader, name);
    if (v != -1) IRS->SetShaderVar(shader, v, value);
}
void SetVar(int shader, const char* name, const comms::cMat4& value) {
    const int v = IRS->GetShaderVarID(shader, name);
    if (v != -1) IRS->SetShaderVar(shader, v, value);
}

// Goes from the corner to its vertex and applies the mesh scale, since stored positions are
// unscaled. Neither index is checked here; callers must pass a corner that exists and has a
// vertex.
comms::cVec3 CornerPos(const PolyMesh& m, unsigned c) {
    const VertexPos& p = m.Verts[m.UVVerts[int(c)].PosIndex];
    return comms::cVec3(p.x, p.y, p.z) * m.Scale;
}

void DrawWireframe(PolyMesh& m) {
    rsRestoreShader();
    rsEnableZ(true);
    // The mask keeps only the highest bit of the top byte, so that byte becomes 0x80 or 0:
    // 0xFF336699 turns into 0x80336699, and 0x40336699 into 0x00336699.
    const unsigned colour = Options::WireframeColor & 0x80FFFFFFu;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        if (!m.Faces[f].Visible) continue;
        hash_context ctx;
        m.FaceVerts.start_scan(unsigned(f), ctx);
        // The first corner only starts the walk. As the ring repeats it at the end, the closing
        // edge comes up without special handling.
        const unsigned* previous = m.FaceVerts.next(ctx);
        while (const unsigned* c = m.FaceVerts.next(ctx)) {
            // An edge is drawn only towards the higher corner index, so two faces that share its
            // corners and have the same winding do not draw it twice: ring 4, 7, 9, 4 draws 4-7
            // and 7-9 but not 9-4. Because the second index is the larger one, its bound check
            // covers both.
            if (*c > *previous && *c < unsigned(m.UVVerts.NValues)) ::rsLine(CornerPos(m, *previous), CornerPos(m, *c), colour);
            previous = c;
        }
    }
    rsFlush(false, false, false, true);
}

void DrawFrames(PolyMesh& m) {
    for (int i = 0; i < m.UVVerts.NValues; ++i) {
        const VertexUV& c = m.UVVerts[i];
        // CornerPos does not check the vertex index, so corners without a valid one are dropped
        // before it is called.
        if (c.PosIndex < 0 || c.PosIndex >= m.Verts.NValues) continue;
        const comms::cVec3 p = CornerPos(m, unsigned(i));
        // A corner without a normal gets the zero vector, which shrinks its normal line to a point
        // while the tangent and binormal are still drawn.
        const comms::cVec3 n = c.NormalIndex >= 0 && c.NormalIndex < m.Normals.NValues ? m.Normals[c.NormalIndex] : comms::cVec3::Zero;
        ::rsLine(p, p + Unit(c.Tangent) * 10, 0xFFFF0000u);
        ::rsLine(p, p + Unit(c.Binormal) * 10, 0xFF0000FFu);
        ::rsLine(p, p + n * 15, 0xFF00FF00u);
    }
    rsFlush(false, false, false, true);
}

} // namespace

// Binds the pattern chosen by FreezeViewMode to texture unit 2 and returns its id, which Render
// also hands to each block mesh. The six textures are requested once per device generation.
int SetChessTexture() {
    static int textures[6];
    static int generation = -1;
    static const char* const kFiles[6] = {"textures\\chess.dds",  "textures\\black.dds",   "textures\\white.dds",
                                          "textures\\dashes.dds", "textures\\dashes2.dds", "textures\\snow.dds"};
    if (generation != comms::cRender::GetDeviceGeneration()) {
        generation = comms::cRender::GetDeviceGeneration();
        for (int i = 0; i < 6; ++i) textures[i] = IRS->GetTextureID(kFiles[i], false);
        // Custom sampler textures belong to the old device too; -1 makes SetShaderDefaults load
        // each one again when a shader next uses it.
        for (int& id : UserSamplerTes) id = -1;
    }
    const int mode = Options::FreezeViewMode % 6;
    // The remainder of a negative number is negative in C++, so it is shifted back into range:
    // mode -1 selects texture 5, and mode 7 selects texture 1.
    const int id = textures[mode < 0 ? mode + 6 : mode];
    IRS->SetTexture(2, id);
    return id;
}

void SetFreezeParamsToShader(int shader) {
    // Time is counted from the first call, so the scroll starts at zero and the millisecond
    // difference stays small enough to convert to float with little loss.
    static const int start = comms::cTimer::GetTimeMs();
    const Rct vp = IRS->GetViewPort();
    // The pattern scale follows the viewport size: a width of 1920 gives 48.
    SetVar(shader, "ScaleX", vp.width / 40);
    SetVar(shader, "ScaleY", vp.height / 40);
    // At scroll speed 1 the shift grows by 1 every 2500 ms, so 5000 ms gives 2.
    SetVar(shader, "ShiftT", float(comms::cTimer::GetTimeMs() - start) * Options::FreezePScrollSpeed / 2500);
}

// Expects a shader id that is already chosen and fills in colours, textures, lighting, depth
// factors and freeze pattern from global state. The factor `s` scales the light vectors, and a
// negative value turns them round; SetShader passes 1.
void SetShaderDefaults(int shader, float s) {
    SetVar(shader, "CurrColor", GeneralPen::Color);
    SetVar(shader, "LightColor", VolumeObject::LightColor);
    SetVar(shader, "ShadowTM", ShdTransform);
    SetVar(shader, "BackColor", GeneralPen::Color2);
    for (int k = 1; k <= 8; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "CustomSampler%d", k);
        const int sampler = comms::cRender::GetSamplerID(shader, name);
        // The texture is loaded only once a shader really has the sampler, so unused custom files
        // are never opened.
        if (sampler == -1) continue;
        int& id = UserSamplerTes[k - 1];
        if (id == -1) {
            char file[64];
            std::snprintf(file, sizeof file, "Shaders/CustomSampler%d.dds", k);
            id = IRS->GetTextureID(file, false);
            // The value -2 records a failed load. Leaving -1 would make every call try the missing
            // file again; SetChessTexture clears the mark when the device changes.
            if (id == -1) id = -2;
        }
        if (id >= 0) comms::cRender::SetTexture(sampler, id);
    }
    const int shadow = comms::cRender::GetSamplerID(shader, "s_ShadowSampler");
    if (shadow != -1) comms::cRender::SetTexture(shadow, ShadowTextureID);
    const comms::cViewer* viewer = GetViewer();
    // Without a viewer the world axes stand in for the camera's, so the directions below are still
    // defined.
    const comms::cVec3 R = viewer != nullptr ? viewer->Right : comms::cVec3::AxisX;
    const comms::cVec3 U = viewer != nullptr ? viewer->Up : comms::cVec3::AxisY;
    const comms::cVec3 F = viewer != nullptr ? viewer->Forward : comms::cVec3::AxisZ;
    // An index outside 0 to 2 falls back to the first light. The light is given relative to the
    // camera, with x, y and z along right, up and forward, and its length carries its strength.
    const comms::cVec3 L = GlobalLightList[CurrLightIdx >= 0 && CurrLightIdx < 3 ? CurrLightIdx : 0];
    const comms::cVec3 Ln = Unit(L);
    // Turns the unit light direction from camera axes into world space and reverses it: a light of
    // (0, 0, 1) with `s` = 1 gives the opposite of the view direction. LDirScreen below keeps the
    // camera axes and the full length.
    SetVar(shader, "LDir", (R * Ln.x + U * Ln.y + F * Ln.z) * -s);
    // The second light is tied to the camera alone and does not change with the selected light.
    SetVar(shader, "LDir2", (R * 0.5f - F * 0.2f) * -s);
    SetVar(shader, "LDirScreen", L * -s);
    SetVar(shader, "VDir", Unit(F));
    // This mode halves the diffuse strength and pulls ambient towards one half: a light of length
    // 2 gives 1 instead of 2, and an ambient of 0.3 becomes 0.4.
    const bool soft = UI::ShadeMode == 2;
    SetVar(shader, "LDiffuse", soft ? (L * s).Length() / 2 : (L * s).Length());
    SetVar(shader, "LAmbient", soft ? (Options::LightAmbient + 0.5f) * 0.5f : Options::LightAmbient);
    SetVar(shader, "FreezeMod", FreezeToolFrameState::FeezeView ? 1.0f : 0.0f);
    SetVar(shader, "FreezeInv", FreezeToolFrameState::FeezeView ? 1.5f : 1000.0f);
    const int k1 = IRS->GetShaderVarID(shader, "depK1"), k2 = IRS->GetShaderVarID(shader, "depK2");
    // The two depth factors work as a pair, so they are set only if the shader has both.
    if (k1 != -1 && k2 != -1) {
        const comms::cFreeViewer* free = GetFreeViewer();
        // The zoom test guards the division below. An orthographic view with zoom 2 gives depK1
        // 0.25 and depK2 0; every other case gives 0 and 1.
        const bool ortho = free != nullptr && free->IsOrtho && free->Zoom != 0;
        IRS->SetShaderVar(shader, k1, ortho ? 0.5f / free->Zoom : 0.0f);
        IRS->SetShaderVar(shader, k2, ortho ? 0.0f : 1.0f);
    }
    SetFreezeParamsToShader(shader);
}

// Makes the shader of a pass current, fills its variables and returns the id, which Render needs
// for the block meshes.
int PolyMesh::SetShader(int pass) {
    IRS->SetShadersQuality(Options::LowShadersQuality ? 1 : 0);
    const bool tool = BasicTool::SomeToolIsActive();
    // Pass 2 always takes the tangent-frame variant. In the other passes an active tool selects
    // variant 1, except in pass 0 when the tool does not ask for the vertex-based shader; without
    // a tool it is variant 0. ActiveTool is reached only after the check that a tool is active.
    const int index = pass == 2 ? 2 : (tool && (BasicTool::ActiveTool()->UseVertexBasedShader() || pass != 0)) ? 1 : 0;
    // An override of 1 or 2 wins over the display mode. Shade mode 2 has no table of its own: it
    // uses kSel and differs through the softer light values in SetShaderDefaults.
    const Table table = ShaderOverride == 1 ? kShadow
                        : ShaderOverride == 2 ? kRend
                        : UI::ShadeMode == 1 ? kSky
                        : UI::ShadeMode == 3 ? kNoShade
                        : UI::ShadeMode == 4 ? kSpecular
                        : UI::ShadeMode == 5 ? kRelief
                                             : kSel;
    const int id = Variant(table, index);
    IRS->SetShader(id);
    SetShaderDefaults(id, 1.0f);
    return id;
}

void PolyMesh::Render() {
    rsEnableZ(true);
    int shader = SetShader(0);
    const int freeze = SetChessTexture();
    IRS->SetTexture(3, Options::EnvMap);

    // Back to front; the order stays in the table, so a still view needs one pass.
    const comms::cViewer* viewer = GetViewer();
    const comms::cVec3 V = viewer != nullptr ? viewer->Forward : comms::cVec3::AxisZ;
    // The two lists run in parallel, entry i of one belonging to entry i of the other, so they
    // must be filled and swapped together. Being static, they keep their storage between frames.
    static std::vector<MeshInCell*> MCL;
    static std::vector<tri_DWORD> TDL;
    // Each round is one bubble-sort pass over neighbours. Depths 1, 3, 2 become 3, 2, 1 in the
    // first round, and a second round finds nothing to swap and ends the loop.
    for (bool swapped = true; swapped;) {
        swapped = false;
        MCL.clear();
        TDL.clear();
        hash_context ctx;
        CellMeshes.start_scan(ctx);
        while (MeshInCell** m = CellMeshes.next(ctx)) {
            // The scan has already moved past the entry it returned, so its key is one position
            // back.
            const tri_DWORD key = *CellMeshes.key(ctx.Position - 1);
            MCL.push_back(*m);
            TDL.push_back(key);
            const size_t n = TDL.size();
            // The comparison must stay strict: swapping blocks of equal depth would set `swapped`
            // in every round and the loop would not end.
            if (n > 1 && Depth(TDL[n - 1], V) > Depth(TDL[n - 2], V)) {
                std::swap(TDL[n - 1], TDL[n - 2]);
                std::swap(MCL[n - 1], MCL[n - 2]);
                swapped = true;
            }
        }
        if (!swapped) break;
        // The table is emptied and refilled in the new order, with the lists holding the mesh
        // pointers meanwhile. The drawing scan below relies on entries coming back in the order
        // they were added.
        CellMeshes.reset();
        for (size_t i = 0; i < MCL.size(); ++i) CellMeshes.add(TDL[i], MCL[i]);
    }
    for (int pass = 0; pass < 3; ++pass) {
        // The shader for pass 0 was already set at the top, so only the later passes switch it.
        if (pass > 0) shader = SetShader(pass);
        int drawn = 0;
        hash_context ctx;
        CellMeshes.start_scan(ctx);
        while (MeshInCell** m = CellMeshes.next(ctx)) {
            // A mesh is drawn only in the pass stored in its Pass field; null entries and meshes
            // without vertices are skipped and do not count towards the limit.
            if (*m == nullptr || (*m)->Mesh.getNVert() == 0 || (*m)->Pass != pass) continue;
            if (++drawn > kMaxDrawnMeshes) break;
            (*m)->Mesh.setShader(shader);
            (*m)->Mesh.setTexture(freeze, 2);
            (*m)->Mesh.setTexture(Options::EnvMap, 3);
            (*m)->Mesh.render();
        }
    }
    // The lines go on top of the finished blocks, so they are drawn after all three passes.
    if (UI::DrawWireframe) DrawWireframe(*this);
    if (_KEY(78) && _KEY(85)) DrawFrames(*this);
    comms::cRender::SetWireframe(false);
}
