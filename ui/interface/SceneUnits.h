/// The scene's measuring units and the vector displacement options, each shown in a modal box
/// with its property panel: `SceneUnits`, `ScaleCorrespondence` (the same two values seen as a
/// scale) and `VDPM`.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/ReflectionGlue.h"

class SceneUnitsClass : public BaseClass {
public:
    /// Index into the measure tool's units ("METRICS").
    int Units = 0;
    /// How many voxels make one unit: 1 / `GeneralPen::MeasureScale`.
    float VoxelsPerUnit = 10.0f;

    REFLECTED_CLASS(SceneUnitsClass) {
        REG_ENUM_EX(_index, Units, "Units", "METRICS", 0xFFFFFFFF);
        REG_MEMBER(_float, VoxelsPerUnit);
    }
};

/// The scene mesh's placement against its model file: the shift and the scale of its "MSSK"
/// block, edited in place.
class ScaleCorrespondenceClass : public BaseClass {
public:
    REFLECTION_NAME(ScaleCorrespondenceClass)
    REFLECTION_STORAGE(ScaleCorrespondenceClass)
    void RegisterMembers() override;
};

/// The options of the scalar and vector displacement maps, shared by every instance: the
/// space of the vectors (enumeration "SPACETYPE"), how pixel values map to distances
/// ("VMAPTYPE": 0 grey-based, 1 zero-based, 2 zero-based normalised, 3 zero-based absolute)
/// and the scale of an import.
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
    /// 2 with the space shown, else 4; bit 1 added on import unless the values are zero-based
    /// (the scale is then not used).
    unsigned GetClassMask() override;
};

inline SceneUnitsClass SceneUnits;
inline ScaleCorrespondenceClass ScaleCorrespondence;
inline VDispParams VDPM;

/// The units boxes of the voxel tool's menu. The scene units box takes the unit and the voxels
/// per unit into the measure tool on OK (a count not above zero is refused with a message) and
/// rebuilds the interface; Cancel changes nothing. The scale box edits the scene mesh's shift
/// and scale as they are shown; OK rebuilds the interface.
void DefineSceneUnits();
void DefineScaleCorrespondence();
/// The displacement export and import option boxes; true on OK.
bool GetVDispExportOptions(bool showSpace);
bool GetVDispImportOptions(bool showSpace);
