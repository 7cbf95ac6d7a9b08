// The baking dialog's members in their registered order, their visibility, and the enumerators
// they are chosen from.
#include "retopo/tools/BakeParams.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ui/options/AppOptions.h"

namespace {

const CtrlFSliderRange kScanDepth{0, 20, 0, 1, 0};
char kMeshFiles[] = "*.obj;*.fbx,*.lwo";
char kMapFiles[] = "save:*.tga;*.bmp;*.png;*.jpg";
char kDisplacementFiles[] = "save:*.tif;*.tiff;*.exr;*.tga;*.bmp;*.png";

// Values count up from 0 in list order. An enumerator that already has entries is left alone, so
// repeated calls add no duplicates.
void FillIfEmpty(const char* name, std::initializer_list<const char*> values) {
    Enumerator* e = ENUM.Get(name);
    if (e == nullptr || e->GetAmount() > 0) return;
    unsigned value = 0;
    for (const char* v : values) e->Add(v, value++);
}

} // namespace

// The order is binding: the bake computes the side as 512 shifted left by the index, so entry 2
// must be 2048.
void FillTextureSizeEnum() { FillIfEmpty("TEXTURE_SIZE_ENUM", {"512", "1024", "2048", "4096", "8192"}); }

// Bits 1 and 2 exclude each other, as do 4 and 8. The start value 10 is 8 + 2; taking 1 away turns
// bit 2 into bit 1, and taking 4 away turns bit 8 into bit 4. Smoothing with a mesh from a file
// thus gives 10 - 1 - 4 = 5. The registrations below use these bits: 1 for smoothing and
// displacement members, 2 for the notice that displacement is unavailable, 4 for the mesh file
// name, 8 for original positions.
unsigned BakeParams::GetClassMask() {
    unsigned mask = 10;
    if (SmoothMesh) mask -= 1;
    if (!UseCurrentLoPolyMesh) mask -= 4;
    return mask;
}

void BakeParams::RegisterMembers() {
    static bool registered = false;
    // The static flag makes a later call return here, so the members are listed once.
    if (!BeginMemberRegistration(registered)) return;
    // The order matches the cases of Normalised in the map writer: index 0 is its default branch,
    // and 1 to 3 are the signed forms.
    FillIfEmpty("VMAPTYPE", {"GREYBASED", "ZEROBASED", "ZEROBASED_NORM", "ZEROBASED_ABS"});
    ENUM.Get("UV_SMOOTHING");  // filled by the model import
    // The sizes are saved by name: a settings file read before the first bake needs them too.
    FillTextureSizeEnum();
    REG_DELIMITER("D");
    REG_DELIMITER("InputMesh");
    REG_MEMBER(_bool, UseCurrentLoPolyMesh);
    REG_MEMBER_EX(_str, MeshName, "MeshName", kMeshFiles, 4);
    REG_MEMBER_EX(_bool, UseOriginalPositions, "UseOriginalPositions", nullptr, 8);
    REG_MEMBER(_bool, SmoothMesh);
    REG_MEMBER_EX(_bool, PreservePositionsWhileSmoothing, "PreservePositionsWhileSmoothing", nullptr, 1);
    REG_ENUM_EX(_index, UvSmoothType, "UvSmoothType", "UV_SMOOTHING", 1);
    REG_MEMBER(_bool, PreferOuterDetails);
    REG_DELIMITER("D");
    REG_ENUM(_index, TexSizeX, "TEXTURE_SIZE_ENUM");
    REG_ENUM(_index, TexSizeY, "TEXTURE_SIZE_ENUM");
    // Both depth sliders share one range object. The cast is there because the registration takes
    // a non-const pointer, so the range must not be written through it.
    REG_MEMBER_EX(CtrlFSlider, InScanDepth, "InScanDepth", const_cast<CtrlFSliderRange*>(&kScanDepth), 0xFFFFFFFF);
    REG_MEMBER_EX(CtrlFSlider, OutScanDepth, "OutScanDepth", const_cast<CtrlFSliderRange*>(&kScanDepth), 0xFFFFFFFF);
    REG_MEMBER(_bool, CreatePadding);
    REG_DELIMITER("D");
    REG_DELIMITER("OutputTexture");
    REG_MEMBER_EX(_str, ColorMap, "ColorMap", kMapFiles, 0xFFFFFFFF);
    REG_MEMBER_EX(_str, SpecMap, "SpecMap", kMapFiles, 0xFFFFFFFF);
    // The options' own value: the dialog and the options share one normal-map convention.
    BaseClass::StaticMode = true;
    REG_ENUM_EX(_index, AppOptions::NormalmapExportType, "NMAP_EXPORT_TYPE", "NMAPEXPORT_ENUM", 0xFFFFFFFF);
    REG_MEMBER_EX(_str, TangentNormalMap, "TangentNormalMap", kMapFiles, 0xFFFFFFFF);
    REG_MEMBER(_bool, StoreSpecularToTSNM);
    REG_MEMBER_EX(_str, WorldSpaceNormalMap, "WorldSpaceNormalMap", kMapFiles, 0xFFFFFFFF);
    REG_MEMBER(_bool, StoreSpecularToWSNM);
    REG_MEMBER_EX(_str, DisplcementMap, "DisplcementMap", kDisplacementFiles, 1);
    REG_ENUM_EX(_index, DispNormType, "DispNormType", "VMAPTYPE", 1);
    REG_DELIMITER_EX("DISP_UNAVAILABLE", 2);
}

// Takes the names as they stand at the call. They also select the work: BakeBuffers::Allocate
// takes no colour, normal or displacement buffer for an empty name.
OutTexList OutTexList::From(BakeParams& p) {
    OutTexList out;
    out.ColorName = p.ColorMap.GetText();
    out.SpecularName = p.SpecMap.GetText();
    out.TangentNormalName = p.TangentNormalMap.GetText();
    out.WorldNormalName = p.WorldSpaceNormalMap.GetText();
    out.DisplacementName = p.DisplcementMap.GetText();
    return out;
}
