// The members of the SL map question and its enumerators.
#include "ui/files/SLMapParams.h"

#include "ClassEngine/reflection/Delimiter.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_index.h"
#include "ClassEngine/reflection/_int.h"
#include "ui/options/OptionRegistration.h"

namespace {

constexpr unsigned kAll = 0xFFFFFFFF;

} // namespace

void SLMapParams::RegisterMemberList() {
    REG_MEMBER_EX(_TextureID, SL_MapName, "SL_MapName", nullptr, kAll);
    REG_MEMBER_EX(_TextureID, SL_ColorTex, "SL_ColorTex", nullptr, kAll);
    REG_ENUM_EX(_index, SL_Topology, "SL_Topology", "MESH_TOPO", kAll);
    REG_ENUM_EX(_index, SL_WireResX, "SL_WireResX", "WIRE_RESSLA", kAll);
    // Both wire counts index the same list, so a change to its entries affects X and Y alike.
    REG_ENUM_EX(_index, SL_WireResY, "SL_WireResY", "WIRE_RESSLA", kAll);
    REG_ENUM_EX(_index, SL_TexResX, "SL_TexResX", "MESH_RESSLA", kAll);
    REG_DELIMITER("MeshResolutionY");
}

void FillSLMapEnums() {
    // The members store positions in these lists, not texts, so the order is binding: here it must
    // follow SLTopology, with the plane at 3.
    FillEnum("MESH_TOPO", {"sl_Cylinder", "sl_Sphere", "sl_Toruas", "sl_Plane"});
    // Entry n must stay 2 << n for SLCellsFor: "#64" is entry 5, and 2 << 5 is 64.
    FillEnum("WIRE_RESSLA", {"Auto", "#4", "#8", "#16", "#32", "#64", "#128", "#256"});
    // The default answer 5 is "#512", matching 16 << 5 in SLTextureSizeFor.
    FillEnum("MESH_RESSLA", {"#16", "#32", "#64", "#128", "#256", "#512", "#1024", "#2048"});
    FillEnum("WIRE_RESSL", {"Auto", "#16x16", "#32x32", "#64x64", "#128x128"});
    FillEnum("MESH_RESSL", {"#256x256", "#512x512", "#1024x1024", "#2048x2048"});
}
