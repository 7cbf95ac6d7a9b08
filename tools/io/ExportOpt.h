/// `ExportOpt`: the settings of the unified export (mesh resolution, maps and their formats,
/// displacement encoding, position sources, padding, coarsening, scaling, morph targets), kept
/// in "Export.xml"; `bc` is the one instance. The dialog shows a member only while its mask
/// shares a bit with `GetClassMask`, and the file holds exactly the members shown.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/Delimiter.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_str.h"

/// One morph target: its name and the paint layer whose depth it takes (value k of "NZLAYERS"
/// is layer k + 1).
class OneMorphInfo : public BaseClass {
public:
    _str MrName;
    unsigned LayerID = 0;

    REFLECTED_CLASS(OneMorphInfo);
    /// Deletes this morph from the array that holds it; nothing without one.
    void DelMorph();
};

class ExportOpt : public BaseClass {
public:
    /// 0 "LOW-POLY", 1 "MID-POLY".
    unsigned ExportResolution = 1;
    /// Indices into "TEXEXT".
    unsigned ColorFileExtension = 0;
    unsigned SpecNormExtension = 1;
    bool ExportColor = true;
    bool ExportSpecular = true;
    bool ExportNormalmap = true;
    bool ExportDispl = false;
    /// 0 8 bits, 1 16 bits, 2 32 bits per sample.
    unsigned DisplDepth = 0;
    /// Index into the format table of `DisplDepth` ("DISPEXT8", "DISPEXT16", "DISPEXT32").
    unsigned DisplExt = 0;
    /// Index into "VMAPTYPE".
    unsigned DisplNorm = 0;
    Delimiter Separator;
    bool CreatePadding = true;
    bool PreserveInitialNodes = false;
    bool PickDepthFromLayer0 = false;
    bool CoarseMesh = false;
    bool PickSourcePositions = false;
    /// The target file is an LWO file (not registered).
    bool TargetIsLwo = false;
    bool ApplyMeasurementScale = false;
    float MeasurementScale = 0;
    ClassArray<OneMorphInfo> Morphs;

    REFLECTED_CLASS(ExportOpt);
    /// Puts back the defaults of the resolution, the map formats and switches, padding, node
    /// keeping, depth source, coarsening and scaling switch; the rest stays.
    void reset_class(void* data) override;
    unsigned GetClassMask() override;
    /// Appends "Morph<n>" (n the new count) on layer value 0; returns the new count.
    int AddMorph();

private:
    void AddMorphButton() { AddMorph(); }
};

/// The export settings.
extern ExportOpt bc;

/// Creates and fills the export settings' enumerators where they are empty.
void CreateBasicEnum();
/// Writes `bc` to "Export.xml".
void SaveExportSettings();
/// Empties the morphs and reads "Export.xml" into `bc`; false (settings as they were) when the
/// file is missing or unreadable.
bool ReadExpportSettings();
/// 0 colour, 1 specular, 2 normal map, 3 displacement map; other numbers do nothing.
void SetExportMap(int which, bool on);
/// 0 source positions, 1 depth from layer 0, 2 coarsening, 3 the axis swap, 4 measurement
/// scaling; other numbers do nothing.
void SetBoolOpt(int which, bool on);
/// Stores the value named exactly `name`: 0 displacement depth, 1 displacement encoding, 2 the
/// displacement format of the current depth, 3 colour format, 4 specular and normal format,
/// 5 resolution. An unknown name or number changes nothing.
void SetExportEnum(int which, const char* name);
