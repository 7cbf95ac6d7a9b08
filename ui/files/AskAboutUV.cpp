// The import questions: the offered subdivision levels, the default texture size of each UV
// set, the modal box and what the answers do to the mesh.
#include "ui/files/AskAboutUV.h"

#include "framework/images/cImage.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RgbaImages.h"
#include "paint/mesh/MeshRings.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/files/ImportQuestionClasses.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OptionRegistration.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Subdivision levels are offered up to this many polygons; the default is the finest level
// that stays at or below the second.
constexpr long long kMostOfferedPolygons = 999999;
constexpr long long kMostDefaultPolygons = 59999;
// The textures of all UV sets at their default size stay below this many bytes.
constexpr long long kTextureBudget = 377487360;
constexpr long long kBytesPerTexel = 8;
// The largest entry of "TEXTURE_SIZE_ENUM" ("8192") and the largest default of the options.
constexpr unsigned kLargestTextureIndex = 4;
constexpr int kLargestDefaultIndex = 3;
constexpr unsigned kWarningIcon = 2;

void FillUVEnums() {
    FillEnum("UV_MAPPING_ENUM", {"REMAIN_UV", "REMAIN_CLUSTERS", "FULL_UNWRAP"});
    FillEnum("TEXTURE_SIZE_ENUM", {"512", "1024", "2048", "4096", "8192"});
    FillEnum("UV_SMOOTHING", {"NO_UV_SMOOTHING", "KEEP_UV_CLUSTERS_EDGES", "FULL_UV_SMOOTHING", "KEEP_UV_CORNERS"});
    FillEnum("SMOOTH_METHOD_ENUM", {"SUBDIVISION", "ADAPTIVE_SUBDIV"});
}

// Rebuilds "POLS_ENUM" with the polygon counts after 0, 1, 2 ... subdivision steps; returns
// the default step.
unsigned OfferPolygonCounts(int polygons) {
    Enumerator* e = ENUM.Get("POLS_ENUM");
    e->Clear();
    unsigned fallback = 0;
    long long count = polygons;
    for (unsigned step = 0; step == 0 || count <= kMostOfferedPolygons; ++step, count *= 4) {
        e->Add(std::to_string(count).c_str(), step);
        if (count <= kMostDefaultPolygons) fallback = step;
    }
    return fallback;
}

// True (after the warning) for a model without polygons.
bool WarnWhenEmpty(int polygons) {
    if (polygons != 0) return false;
    ShowModalMessageBox(TextManager::GetText("The_model_is_empty"), TextManager::GetText("Warning"), Ok, kWarningIcon,
                        nullptr, nullptr, nullptr);
    return true;
}

// The options come from the user's options file: a negative index there names no size either.
void ClampTextureOptions() {
    AppOptions::TexSizeX = std::clamp(AppOptions::TexSizeX, 0, kLargestDefaultIndex);
    AppOptions::TexSizeY = std::clamp(AppOptions::TexSizeY, 0, kLargestDefaultIndex);
}

// The smallest size index whose texture is at least `pixels` wide.
unsigned SizeIndexFor(int pixels) {
    unsigned n = 0;
    while (n < kLargestTextureIndex && (512 << n) < pixels) ++n;
    return n;
}

// The default size index of every UV set: the options' width, made smaller until the textures
// of all UV sets fit the renderer's texture memory.
unsigned BudgetedSizeIndex(int uvSets) {
    const long long budget = std::min<long long>(IRS->GetTexMemorySize(), kTextureBudget);
    int s = AppOptions::TexSizeX;
    while (s > 0) {
        const long long side = 512LL << s;
        if (side * side * uvSets * kBytesPerTexel < budget) break;
        --s;
    }
    return unsigned(s);
}

// One entry per UV set; a UV set whose materials have textures takes the size of the last
// texture that loads.
void ListUVSets(PolyMesh& mesh, ClassArray<ImpUVSet>& entries) {
    const unsigned s = BudgetedSizeIndex(mesh.UVSets.NValues);
    for (int k = 0; k < mesh.UVSets.NValues; ++k) {
        RTUVSet* set = mesh.UVSets[k];
        auto* entry = new ImpUVSet;
        entry->UVSetName.Assign(set->Name.GetText());
        entry->TEXTURE_SIZE_X = entry->TEXTURE_SIZE_Y = s;
        int width = 0, height = 0;
        for (int m = 0; m < set->MtlsList.NValues; ++m) {
            const int material = set->MtlsList[m]->MtlIndex;
            if (material < 0 || material >= mesh.Materials.NValues) continue;
            // A material without a texture names none: nothing to load.
            const char* file = mesh.Materials[material]->TexName.GetText();
            comms::cImage image;
            if (file[0] == 0 || !LoadRgbaImage(image, file) || image.GetWidth() <= 0) continue;
            width = image.GetWidth();
            height = image.GetHeight();
        }
        if (width > 0) {
            entry->TEXTURE_SIZE_X = SizeIndexFor(width);
            entry->TEXTURE_SIZE_Y = SizeIndexFor(height);
        }
        entries.Add(entry);
    }
}

// Shows the questions; an exchange request that skips the import takes the defaults unasked.
bool Confirmed(const char* text, const char* title, BaseClass& questions) {
    if (PMS.InExchangeImport && PMS.SkipImport) return true;
    return ShowModalMessageBox(text, title, OkCancel, 0, &questions, nullptr, nullptr) == 1;
}

// The answers both forms share, set before the box is shown.
template <class Questions>
void SetDefaults(Questions& q, unsigned subdivision) {
    q.SMOOTH_OBJECT = true;
    q.PRESERVE_POSITIONS = q.AUTO_SMOOTH_GROUPS = q.InvertNormals = q.IgnoreSmoothingGroups = q.WeldVertices = false;
    q.CARCASS_RES = subdivision;
    q.MESH_RESOLUTION = AppOptions::MillionsOfPolygons;
}

// The reader's arguments that both forms answer alike.
struct Answers {
    float& Resolution;
    bool& AutoSmooth;
    float& SmoothAngle;
    bool& PreservePositions;
    int& Polygons;
};

// The answers both forms hand back, Cancel or not; a changed axis switch turns the mesh.
template <class Questions>
void WriteAnswers(const Questions& q, bool swapBefore, const Answers& out, PolyMesh& mesh) {
    out.Resolution = q.MESH_RESOLUTION;
    out.PreservePositions = q.PRESERVE_POSITIONS;
    out.AutoSmooth = q.AUTO_SMOOTH_GROUPS;
    out.SmoothAngle = Questions::AUTO_SMOOTH_LIMIT_ANGLE;
    out.Polygons <<= 2 * q.CARCASS_RES;
    if (comms::cMeshIO::m_SwapYZ != swapBefore) mesh.SwapYZ();
    if (q.IgnoreSmoothingGroups) {
        out.AutoSmooth = true;
        out.SmoothAngle = 180;
    }
}

// What a confirmed answer does in both forms before the textures are made.
template <class Questions>
void ApplyConfirmed(const Questions& q, PolyMesh& mesh) {
    if (q.InvertNormals) ReverseFaceRings(mesh);
    AppOptions::TexSizeX = AppOptions::TexSizeY = 0;
    AppOptions::MillionsOfPolygons = q.MESH_RESOLUTION;
}

// One texture per UV set at the size its entry chose.
void MakeTextures(PolyMesh& mesh, const ClassArray<ImpUVSet>& entries) {
    for (int k = 0; k < mesh.UVSets.NValues && k < entries.NValues; ++k) {
        RTUVSet* set = mesh.UVSets[k];
        const ImpUVSet* entry = entries[k];
        auto* texture = new MRenderTarget;
        texture->Name.Assign(set->Name.GetText());
        texture->rtSizeX = set->uvTexSizeX = 512 << entry->TEXTURE_SIZE_X;
        texture->rtSizeY = set->uvTexSizeY = 512 << entry->TEXTURE_SIZE_Y;
        mesh.RenderTargets.Add(texture);
        AppOptions::TexSizeX = std::max(AppOptions::TexSizeX, int(entry->TEXTURE_SIZE_X));
        AppOptions::TexSizeY = std::max(AppOptions::TexSizeY, int(entry->TEXTURE_SIZE_Y));
    }
}

int AskWith(AskAboutUV_class& q, bool patch, const Answers& out, int& uvSmooth, PolyMesh& mesh,
            unsigned subdivision) {
    q.UVSets.reset_class(static_cast<BaseClass*>(&q.UVSets));
    ClampTextureOptions();
    ListUVSets(mesh, q.UVSets);
    SetDefaults(q, subdivision);
    q.IntoSceneMesh = &mesh == &PMS;
    q.TargetPatchFlag = mesh.UVDialogOption;
    q.TEXTURE_SIZE_X = unsigned(AppOptions::TexSizeX);
    q.TEXTURE_SIZE_Y = unsigned(AppOptions::TexSizeY);
    q.UV_MAPPING_TYPE = unsigned(int(out.Resolution));
    q.UvSmoothType = 0;
    const bool swapBefore = comms::cMeshIO::m_SwapYZ;
    const bool confirmed =
        patch ? Confirmed(TextManager::GetText("PATCH_IMPORTING_HEADER"), TextManager::GetText("PATCH_IMPORTING"), q)
              : Confirmed(TextManager::GetText("REMAIN_UV_MAPPING"), TextManager::GetText("OBJ_READING"), q);
    if (q.WeldVertices) mesh.WeldVertices();
    // A full unwrap, and every merge of the retopology room, makes all textures one size.
    const bool oneSize = q.UV_MAPPING_TYPE == 2 || patch;
    if (confirmed) {
        for (int k = 0; k < mesh.UVSets.NValues && k < q.UVSets.NValues; ++k) {
            mesh.UVSets[k]->Name.Assign(q.UVSets[k]->UVSetName.GetText());
        }
        ApplyConfirmed(q, mesh);
        for (int k = 0; oneSize && k < q.UVSets.NValues; ++k) {
            q.UVSets[k]->TEXTURE_SIZE_X = q.TEXTURE_SIZE_X;
            q.UVSets[k]->TEXTURE_SIZE_Y = q.TEXTURE_SIZE_Y;
        }
        MakeTextures(mesh, q.UVSets);
    }
    if (oneSize) {
        mesh.TexWidth = 512 << q.TEXTURE_SIZE_X;
        mesh.TexHeight = 512 << q.TEXTURE_SIZE_Y;
        AppOptions::TexSizeX = int(q.TEXTURE_SIZE_X);
        AppOptions::TexSizeY = int(q.TEXTURE_SIZE_Y);
    }
    WriteAnswers(q, swapBefore, out, mesh);
    uvSmooth = int(q.UvSmoothType);
    if (!confirmed) return -1;
    return int(((q.UV_MAPPING_TYPE + 1) & 7u) | (q.SMOOTH_OBJECT ? 8u : 0u));
}

} // namespace

int AskAboutUV(float& mapping, bool& autoSmooth, float& smoothAngle, bool& preservePositions, int& polygons,
               int& uvSmooth, PolyMesh* mesh) {
    FillUVEnums();
    if (WarnWhenEmpty(polygons)) return -1;
    const unsigned subdivision = OfferPolygonCounts(polygons);
    const Answers out{mapping, autoSmooth, smoothAngle, preservePositions, polygons};
    if (AskAboutUVStyle != 0) {
        AskAboutUVPatch_class patch;
        return AskWith(patch, true, out, uvSmooth, *mesh, subdivision);
    }
    AskAboutUV_class questions;
    return AskWith(questions, false, out, uvSmooth, *mesh, subdivision);
}

int AskAboutUV_PTEX(float& mapping, bool& autoSmooth, float& smoothAngle, bool& preservePositions, int& polygons,
                    int& uvSmooth, PolyMesh* mesh) {
    if (WarnWhenEmpty(polygons)) return -1;
    const unsigned subdivision = OfferPolygonCounts(polygons);
    AskAboutUV_Ptex q;
    ClampTextureOptions();
    SetDefaults(q, subdivision);
    q.IntoSceneMesh = mesh == &PMS;
    q.TargetPatchFlag = mesh->UVDialogOption;
    const bool swapBefore = comms::cMeshIO::m_SwapYZ;
    const bool confirmed =
        Confirmed(TextManager::GetText("PTEX_IMPORTING_HEADER"), TextManager::GetText("OBJ_READING"), q);
    if (q.WeldVertices) mesh->WeldVertices();
    if (confirmed) ApplyConfirmed(q, *mesh);
    WriteAnswers(q, swapBefore, Answers{mapping, autoSmooth, smoothAngle, preservePositions, polygons}, *mesh);
    uvSmooth = 0;
    return confirmed ? (q.SMOOTH_OBJECT ? 8 : 0) : -1;
}
