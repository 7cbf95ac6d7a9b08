/// The scene's measuring units and the vector displacement options, each shown in a modal box
/// with its property panel: `SceneUnits`, `ScaleCorrespondence` (the same two values seen as a
/// scale) and `VDPM`.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/ReflectionGlue.h"

class SceneUnitsClass : public BaseClass {
public:
    /// Index into the measure tool's units ("METRICS").
    int UnitIndex = 0;
    /// The length of one scene unit in the chosen unit.
    float UnitLength = 10.0f;

    REFLECTED_CLASS(SceneUnitsClass) {
        REG_ENUM_EX(_index, UnitIndex, "UnitIndex", "METRICS", 0xFFFFFFFF);
        REG_MEMBER(_float, UnitLength);
    }
};

/// Edits the unit and length of `SceneUnits`.
class ScaleCorrespondenceClass : public BaseClass {
public:
    REFLECTION_NAME(ScaleCorrespondenceClass)
    REFLECTION_STORAGE(ScaleCorrespondenceClass)
    void RegisterMembers() override;
};

class VDispParams : public BaseClass {
public:
    static inline int SpaceType = 1;
    static inline float ScaleCoef = 1.0f;
    /// Shape the panel: the space choice is shown, and the panel is the import's.
    static inline bool ShowSpace = true;
    static inline bool OnImport = false;
    static inline int VMapType = 0;

    REFLECTION_NAME(VDispParams)
    REFLECTION_STORAGE(VDispParams)
    void RegisterMembers() override;
};

inline SceneUnitsClass SceneUnits;
inline ScaleCorrespondenceClass ScaleCorrespondence;
inline VDispParams VDPM;

/// The units boxes of the voxel tool's menu: OK takes the unit and scale into the measure tool
/// and rebuilds the interface; Cancel changes nothing.
void DefineSceneUnits();
void DefineScaleCorrespondence();
/// The displacement export and import option boxes; true on OK.
bool GetVDispExportOptions(bool showSpace);
bool GetVDispImportOptions(bool showSpace);
