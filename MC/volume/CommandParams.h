/// The parameter objects of the volume command dialogs. `ResampleParams`: the resample dialog (the volume's polygon measure, the
/// count asked for, the scale and the quality kept for the run), kept consistent while edited;
/// the extrusion and hull amounts; the layouts offered by the raw voxel dialogs.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"

class ResampleParams : public BaseClass {
public:
    int InitialPolycount = 0;
    int RequiredPolycount = 0;
    float ResamplingScale = 1;
    /// Index of "ResmQuality": 0 rsLinear, 1 rsRough, 2 rsGood, 3 rsSmooth.
    static inline unsigned ResamplingQuality = 2;

    REFLECTION_NAME(ResampleParams)
    REFLECTION_STORAGE(ResampleParams)
    void RegisterMembers() override;
    /// Editing the scale sets the count (scale 0 or less becomes 0.01); editing the count sets the scale.
    bool OnChangeMember(BaseClass* memberClass, void* data, void* extra, const char* memberName) override;
};

/// The threshold above which resampling at a quality doubles the resolution first.
float ResampleThreshold(int quality);

/// Import layout, one instance for the run so the last values are offered again.
class ImportVoxParams : public BaseClass {
public:
    unsigned Bits = 1;  // index of "BITNESS": 0 8-bit, 1 16-bit, 2 32-bit float
    int SizeX = 8, SizeY = 8, SizeZ = 8;
    int HeaderSize = 0;
    float SlicePosition = 50;  // percent of the full value that becomes the surface, 0..100

    REFLECTION_NAME(ImportVoxParams)
    REFLECTION_STORAGE(ImportVoxParams)
    void RegisterMembers() override;
};

class ExportVoxParams : public BaseClass {
public:
    unsigned Bits = 1;

    REFLECTION_NAME(ExportVoxParams)
    REFLECTION_STORAGE(ExportVoxParams)
    void RegisterMembers() override;
};

/// The extrusion dialog's amount ("Extrusion", 0 to 10).
class ExtrudeParams : public BaseClass {
public:
    float Extrusion = 2;

    REFLECTION_NAME(ExtrudeParams)
    REFLECTION_STORAGE(ExtrudeParams)
    void RegisterMembers() override;
};

/// The hull dialogs' thickness ("EdgeThickness", 0 to 10).
class HullParams : public BaseClass {
public:
    float EdgeThickness = 4;

    REFLECTION_NAME(HullParams)
    REFLECTION_STORAGE(HullParams)
    void RegisterMembers() override;
};

extern ExtrudeParams ExtrudP;
extern HullParams HullP;

/// Bits per voxel of a "BITNESS" index: 8, 16, 32 for 0, 1, 2.
inline int BitsOfIndex(unsigned index) { return index == 0 ? 8 : index == 1 ? 16 : 32; }
