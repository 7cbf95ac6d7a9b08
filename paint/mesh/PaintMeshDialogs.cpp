// The member lists of the paint mesh's settings dialogs and the import dialog's size callback.
#include "paint/mesh/PaintMeshDialogs.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/Delimiter.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_int.h"
#include "framework/meshes/cMeshIO.h"
#include "paint/mesh/PolyMesh.h"

DPSettings DPS;
DepthClamper DCL;
ChannelsCopier CCOP;
bool Global_DontSnapSubdVertices = true;
bool Global_DontCentrify = false;

namespace {

constexpr unsigned kAll = 0xFFFFFFFF;

// The limit angle's slider: 0 to 180, 30, 1, flag 0 (the registry keeps its address).
CtrlFSliderRange kLimitAngle{0, 180, 30, 1, 0};

// The enumerator is shared by name and outlives a registration, so it is filled just while it is
// still empty; a second call adds no duplicates. Each name's value equals its position, 0 to 3.
void FillSmoothings() {
    Enumerator* e = ENUM.Get("UV_SMOOTHING");
    if (e == nullptr || e->GetAmount() != 0) return;
    const char* const names[] = {"NO_UV_SMOOTHING", "KEEP_UV_CLUSTERS_EDGES", "FULL_UV_SMOOTHING", "KEEP_UV_CORNERS"};
    for (unsigned k = 0; k < 4; ++k) e->Add(names[k], k);
}

} // namespace

void ImpUV2::RegisterMemberList() {
    REG_MEMBER_EX(_str, UVSetName, "UVSetName", nullptr, kAll);
    REG_ENUM_EX(_index, TextureSizeX, "TEXTURE_SIZE_X", "DPTEXTURE_SIZE_ENUM", kAll);
    // The mask 2 pairs with the bit that `GetClassMask` sets while `TextureSizeX` is 0, as the 4
    // on `CustomSizeY` does for the height.
    REG_MEMBER_EX(_int, CustomSizeX, "CUSTOM_SIZE_X", nullptr, 2);
    REG_ENUM_EX(_index, TextureSizeY, "TEXTURE_SIZE_Y", "DPTEXTURE_SIZE_ENUM", kAll);
    REG_MEMBER_EX(_int, CustomSizeY, "CUSTOM_SIZE_Y", nullptr, 4);
    REG_DELIMITER("D");
}

// With `TextureSizeX` 0 and `TextureSizeY` 5 the result is 1 + 2 = 3, which meets the custom
// width's mask but not the custom height's.
unsigned ImpUV2::GetClassMask() { return 1u | (TextureSizeX == 0 ? 2u : 0u) | (TextureSizeY == 0 ? 4u : 0u); }

void ImpUV2::CopySizes(const ImpUV2& from) {
    TextureSizeX = from.TextureSizeX;
    CustomSizeX = from.CustomSizeX;
    TextureSizeY = from.TextureSizeY;
    CustomSizeY = from.CustomSizeY;
}

void DPSettings::RegisterMemberList() {
    REG_ENUM_EX(_index, InitialSubdivision, "InitialSubdivision", "INSUBD", kAll);
    REG_ENUM_EX(_index, UVMapping, "UVMapping", "UVMapping", kAll);
    REG_ENUM_EX(_index, UVSetSubdivision, "UVSetSubdivision", "UV_SMOOTHING", kAll);
    // Set again before each member that is not addressed per instance, such as this global flag.
    StaticMode = true;
    REG_MEMBER_EX(_bool, comms::cMeshIO::m_SwapYZ, "SwapYZ", nullptr, kAll);
    REG_MEMBER_EX(_bool, WeldVertices, "WeldVertices", nullptr, kAll);
    REG_MEMBER_EX(_bool, InvertNormals, "InvertNormals", nullptr, kAll);
    StaticMode = true;
    REG_MEMBER_EX(_bool, Global_DontSnapSubdVertices, "DontSnapSubdVertices", nullptr, 2048);
    StaticMode = true;
    REG_MEMBER_EX(_bool, Global_DontCentrify, "DontCentrify", nullptr, 4096);
    REG_MEMBER_EX(_bool, AutoSmoothGroups, "AUTO_SMOOTH_GROUPS", nullptr, kAll);
    // Shared: the slider edits the registering instance's angle.
    StaticMode = true;
    REG_MEMBER_EX(CtrlFSlider, AutoSmoothLimitAngle, "AUTO_SMOOTH_LIMIT_ANGLE", &kLimitAngle, 8);
    REG_DELIMITER("D");
    REG_AUTO_EX(UVSets, "UVSets", nullptr, kAll);
}

// With the transform kept and automatic smoothing off this gives 4096 + 2048 + 1 = 6145, so the
// mask 8 of the limit angle finds no matching bit.
unsigned DPSettings::GetClassMask() { return 4096u | (PMS.KeepTransform ? 2048u : 0u) | (AutoSmoothGroups ? 8u : 1u); }

void uv_smoothing::RegisterMemberList() {
    // The names have to be in the enumerator before a member is registered against it.
    FillSmoothings();
    REG_ENUM(_index, UvSmoothType, "UV_SMOOTHING");
}

void DepthClamper::RegisterMemberList() {
    REG_ENUM(_index, LayerToClamp, "M1LAYERS");
    REG_MEMBER(_float, MinDepth);
    REG_MEMBER(_float, MaxDepth);
}

void ChannelsCopier::RegisterMemberList() {
    REG_ENUM(_index, SrcLayer, "LRLIST");
    REG_ENUM(_index, SrcChannel, "CNLIST");
    REG_ENUM(_index, DstLayer, "LRLIST");
    REG_ENUM(_index, DstChannel, "CNLIST");
    REG_ENUM(_index, CopyMethod, "CPMTH");
    REG_MEMBER(_float, ModFactor);
}

// The callback is not told which field was edited, so it finds out by comparing the first set with
// `Last`, the sizes it stored on its previous run.
void ProcessImportDPMesh(int) {
    if (DPS.UVSets.NValues == 0 || DPS.UVSets[0] == nullptr) return;
    ImpUV2& first = *DPS.UVSets[0];
    ImpUV2& last = DPS.Last;
    // Both answers are taken before anything is written, since the code below changes the first
    // set's height and then `Last`.
    const bool sameWidth = first.TextureSizeX == last.TextureSizeX && first.CustomSizeX == last.CustomSizeX;
    const bool sameHeight = first.TextureSizeY == last.TextureSizeY && first.CustomSizeY == last.CustomSizeY;
    for (int i = 1; i < DPS.UVSets.NValues && !(sameWidth && sameHeight); ++i) {
        ImpUV2* s = DPS.UVSets[i];
        if (s == nullptr) continue;
        // Just the height changed: sets still at the old height follow, and their widths stay. The
        // list entry and the custom size are compared separately, so one can follow without the
        // other.
        if (sameWidth) {
            if (s->TextureSizeY == last.TextureSizeY) s->TextureSizeY = first.TextureSizeY;
            if (s->CustomSizeY == last.CustomSizeY) s->CustomSizeY = first.CustomSizeY;
            continue;
        }
        if (s->TextureSizeX == last.TextureSizeX) s->TextureSizeX = first.TextureSizeX;
        // A new width also becomes the height, so heights are compared with the old width. If the
        // first set goes from 5 to 6, a set at 5 x 5 becomes 6 x 6, while one at 4 x 5 keeps its
        // width and becomes 4 x 6.
        if (s->TextureSizeY == last.TextureSizeX) s->TextureSizeY = first.TextureSizeX;
        if (s->CustomSizeX == last.CustomSizeX) s->CustomSizeX = first.CustomSizeX;
        if (s->CustomSizeY == last.CustomSizeX) s->CustomSizeY = first.CustomSizeX;
    }
    // When width and height both differ from `Last`, the width wins and the edited height is
    // overwritten.
    if (!sameWidth) {
        first.TextureSizeY = first.TextureSizeX;
        first.CustomSizeY = first.CustomSizeX;
    }
    // The next call measures its edit against these values; left stale, they would make the same
    // edit count again.
    last.CopySizes(first);
}
