// The export settings: their members as the dialog and "Export.xml" show them, the class mask
// that picks those members, the enumerators of their choices and the setters of the exchange.
#include "tools/io/ExportOpt.h"

#include "framework/meshes/cMeshIO.h"
#include "framework/meshes/cMeshLwo.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/interface/PenInterface.h"

#include <cstdio>
#include <cstring>

ExportOpt bc;

namespace {

// Shares a bit with any nonzero class mask.
constexpr unsigned kAll = 0xFFFFFFFFu;
constexpr unsigned kDisplacement = 512;
// The first of three neighbouring bits, 1024, 2048 and 4096, one for each displacement depth.
constexpr unsigned kFirstFormatTable = 1024;
constexpr unsigned kDepths = 3;

struct EnumTable {
    const char* Name;
    // Shorter lists leave null entries at the end, which the filling skips; a seventh value needs
    // a larger array.
    const char* Values[6];
};

// The settings keep a value's position, so reordering a list changes what saved numbers mean.
// "VMAPTYPE" also has to follow the order of `DispValueType`.
const EnumTable kTables[] = {
    {"MRESL", {"LOW-POLY", "MID-POLY"}},
    {"TEXEXT", {"TGA", "BMP", "PNG", "JPG"}},
    {"VMADEP", {"8 bits", "16 bits", "32 bits"}},
    {"VMAPTYPE", {"GREYBASED", "ZEROBASED", "ZEROBASED_NORM", "ZEROBASED_ABS"}},
    {"DISPEXT", {"BMP", "TGA", "PNG", "TIFF", "TIF", "EXR"}},
    {"DISPEXT8", {"BMP", "TGA", "PNG"}},
    {"DISPEXT16", {"TIF"}},
    {"DISPEXT32", {"TIFF", "EXR"}},
};

// Indexed by `DisplDepth`, so the order is that of "VMADEP".
const char* const kFormatTables[kDepths] = {"DISPEXT8", "DISPEXT16", "DISPEXT32"};

// The value of the entry named exactly `name`; false when the enumerator has none.
bool FindValue(const char* enumName, const char* name, unsigned& value) {
    Enumerator* e = ENUM.Get(enumName);
    if (e == nullptr || name == nullptr) return false;
    for (int i = 0; i < e->GetAmount(); ++i) {
        if (std::strcmp(e->GetStr(i), name) != 0) continue;
        value = e->GetVal(i);
        return true;
    }
    return false;
}

} // namespace

void OneMorphInfo::RegisterMemberList() {
    REG_DELIMITER_EX("5", kAll);
    REG_DELIMITER_EX("MrName", kAll);
    REG_MEMBER_EX(_str, MrName, "$MrName", nullptr, kAll);
    REG_DELIMITER_EX("MorphSrc", kAll);
    REG_ENUM_EX(_index, LayerID, "$LayerID", "NZLAYERS", kAll);
    REG_METHOD_EX(DelMorph, "&OneMorphInfo::DelMorph", kAll);
}

void OneMorphInfo::DelMorph() {
    // The cast gives null both for a morph without a parent and for one held by something other
    // than a morph array.
    auto* list = dynamic_cast<ClassArray<OneMorphInfo>*>(GetParent());
    if (list == nullptr) return;
    for (int i = 0; i < list->NValues; ++i) {
        if ((*list)[i] != this) continue;
        // The element removed is this very object, so the method returns at once and touches
        // neither its members nor the shortened list.
        list->DelElement(i);
        return;
    }
}

void ExportOpt::RegisterMemberList() {
    CreateBasicEnum();
    // The morph list recreates its elements by class name when it is read.
    OneMorphInfo prototype;
    reg_class(&prototype, nullptr);
    REG_ENUM_EX(_index, ExportResolution, "ExportResolution", "MRESL", kAll);
    // The swap flag registered next is a static variable of the mesh reader, not a field of this
    // object, and the mode is set right before it.
    StaticMode = true;
    REG_MEMBER_EX(_bool, comms::cMeshIO::m_SwapYZ, "SwapYZ", nullptr, kAll);
    REG_ENUM_EX(_index, ColorFileExtension, "ColorFileExtension", "TEXEXT", kAll);
    REG_ENUM_EX(_index, SpecNormExtension, "SpecNormExtension", "TEXEXT", kAll);
    REG_MEMBER_EX(_bool, ExportColor, "ExportColor", nullptr, kAll);
    REG_MEMBER_EX(_bool, ExportSpecular, "ExportSpecular", nullptr, kAll);
    REG_MEMBER_EX(_bool, ExportNormalmap, "ExportNormalmap", nullptr, kAll);
    REG_DELIMITER_EX("D", kDisplacement);
    REG_MEMBER_EX(_bool, ExportDispl, "ExportDispl", nullptr, kAll);
    REG_ENUM_EX(_index, DisplDepth, "DisplDepth", "VMADEP", kDisplacement);
    REG_ENUM_EX(_index, DisplNorm, "DisplNorm", "VMAPTYPE", kDisplacement);
    // One row per bit depth over the same field, each listing the formats of its depth.
    for (unsigned depth = 0; depth < kDepths; ++depth)
        REG_ENUM_EX(_index, DisplExt, "DisplExt", kFormatTables[depth], kFirstFormatTable << depth);
    REG_DELIMITER_EX("D", kDisplacement);
    REG_MEMBER_EX(_bool, PickSourcePositions, "PickSourcePositions", nullptr, 1);
    REG_MEMBER_EX(_bool, PickDepthFromLayer0, "PickDepthFromLayer0", nullptr, 2);
    REG_MEMBER_EX(_bool, CoarseMesh, "CoarseMesh", nullptr, kAll);
    REG_AUTO_EX(Separator, "D", nullptr, kAll);
    REG_MEMBER_EX(_bool, CreatePadding, "CreatePadding", nullptr, kAll);
    REG_MEMBER_EX(_bool, PreserveInitialNodes, "PreserveInitialNodes", nullptr, 128);
    StaticMode = true;
    REG_MEMBER_EX(_bool, UseLwoSubpatch, "UseLwoSubpatch", nullptr, 128);
    REG_MEMBER_EX(_bool, ApplyMeasurementScale, "ApplyMeasurementScale", nullptr, kAll);
    REG_MEMBER_EX(_float, MeasurementScale, "MeasurementScale", nullptr, 256);
    REG_DELIMITER_EX("4", kAll);
    REG_METHOD_EX(AddMorphButton, "&ExportOpt::AddMorph", kAll);
    for (int i = 0; i < 3; ++i) REG_DELIMITER_EX("", kAll);
    REG_AUTO_EX(Morphs, "Morphs", nullptr, kAll);
}

void ExportOpt::reset_class(void* data) {
    // The untyped pointer is taken as a `BaseClass` address and cast down from there; null passes
    // through both casts and is caught below.
    auto* o = static_cast<ExportOpt*>(static_cast<BaseClass*>(data));
    if (o == nullptr) return;
    o->ExportResolution = 1;
    o->ColorFileExtension = 0;
    o->SpecNormExtension = 1;
    o->ExportColor = o->ExportSpecular = o->ExportNormalmap = o->CreatePadding = true;
    o->PreserveInitialNodes = o->PickDepthFromLayer0 = o->CoarseMesh = o->ApplyMeasurementScale = false;
}

unsigned ExportOpt::GetClassMask() {
    // Bit 1 shows the source position switch, bit 2 the depth from layer 0. Mid-poly offers only
    // the second; low-poly offers both until source positions are picked, which hides the second.
    unsigned mask = ExportResolution != 0 ? 2u : PickSourcePositions ? 1u : 3u;
    if (TargetIsLwo) mask |= 128;
    if (ApplyMeasurementScale) mask |= 256;
    // Hides the depth from layer 0 whatever the resolution chose above.
    if (PenInterface::DetectDP()) mask &= ~2u;
    if (ExportDispl) {
        mask |= kDisplacement;
        // Exactly one format row is shown: depth 1 adds 2048, the bit of "DISPEXT16". Low-poly
        // without source positions then has 3 + 512 + 2048 = 2563, if no other switch adds a bit.
        // A depth outside the table adds no row.
        if (DisplDepth < kDepths) mask |= kFirstFormatTable << DisplDepth;
    }
    return mask;
}

int ExportOpt::AddMorph() {
    auto* morph = new OneMorphInfo;
    char name[32];
    std::snprintf(name, sizeof(name), "Morph%d", Morphs.NValues + 1);
    morph->MrName.Assign(name);
    morph->LayerID = 0;
    // The list holds this pointer itself, not a copy; `DelMorph` relies on that when it looks for
    // `this` among the elements.
    Morphs.Add(morph);
    return Morphs.NValues;
}

void CreateBasicEnum() {
    for (const EnumTable& t : kTables) {
        Enumerator* e = ENUM.Get(t.Name);
        // Enumerators that already have entries are left alone, so the settings functions can each
        // call this first without adding duplicates.
        if (e == nullptr || e->GetAmount() != 0) continue;
        for (const char* value : t.Values) {
            if (value != nullptr) e->Add(value);
        }
    }
}

void SaveExportSettings() {
    CreateBasicEnum();
    bc.WriteToFile("Export.xml");
}

bool ReadExpportSettings() {
    CreateBasicEnum();
    bc.Morphs.reset_class(&bc.Morphs);
    return bc.SafeReadFromFile("Export.xml");
}

void SetExportMap(int which, bool on) {
    // The positions are the numbers callers pass, so a new switch belongs at the end, together
    // with a higher bound below.
    bool* const maps[] = {&bc.ExportColor, &bc.ExportSpecular, &bc.ExportNormalmap, &bc.ExportDispl};
    if (which >= 0 && which < 4) *maps[which] = on;
}

void SetBoolOpt(int which, bool on) {
    bool* const options[] = {&bc.PickSourcePositions, &bc.PickDepthFromLayer0, &bc.CoarseMesh,
                             &comms::cMeshIO::m_SwapYZ, &bc.ApplyMeasurementScale};
    if (which >= 0 && which < 5) *options[which] = on;
}

void SetExportEnum(int which, const char* name) {
    CreateBasicEnum();
    // Built anew on each call because the third row depends on the current depth. Callers
    // therefore set the depth (0) before the format (2): "EXR" is found only while the depth is 32
    // bits.
    const struct {
        const char* Enum;
        unsigned* Field;
    } kTargets[] = {
        {"VMADEP", &bc.DisplDepth},
        {"VMAPTYPE", &bc.DisplNorm},
        {bc.DisplDepth < kDepths ? kFormatTables[bc.DisplDepth] : nullptr, &bc.DisplExt},
        {"TEXEXT", &bc.ColorFileExtension},
        {"TEXEXT", &bc.SpecNormExtension},
        {"MRESL", &bc.ExportResolution},
    };
    // The enumerator is null when the stored depth lies outside the table, and the format then
    // stays as it is.
    if (which < 0 || which >= 6 || kTargets[which].Enum == nullptr) return;
    unsigned value = 0;
    // The lookup goes to a local first, so an unknown name leaves the field untouched.
    if (FindValue(kTargets[which].Enum, name, value)) *kTargets[which].Field = value;
}
