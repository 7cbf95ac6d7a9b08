/// `FreeFormPrim`: a primitive whose shape is a preset surface deformed by the cage handles of
/// its free-form placer, with a selector of the preset's variants, a point editor, and the
/// creation of the subdivided shape into a volume. `Pt3D`: a row of the point editor.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/_str.h"
#include "MC/primitives/BasePrim.h"
#include "MC/primitives/FreeFormPlacer.h"

class Pt3D : public BaseClass {
public:
    /// The cage point's index (not a member).
    int Index = 0;
    comms::cVec3 Point = comms::cVec3::Zero;
    REFLECTION_NAME(Pt3D)
    void RegisterMembers() override;
    REFLECTION_STORAGE(Pt3D)
};

class FreeFormPrim : public BasePrim {
public:
    /// The preset folder's name and the variant's (empty without variants).
    _str ffName;
    _str ffSubName;
    FreeFormPlacer CP;
    /// The variant chosen in the selector.
    int SubPrim = 0;

    WidgetsScheme* GetScheme() override { return &CP; }
    /// The preview; a variant chosen in the selector becomes the tool's chosen entry.
    void Render() override;
    /// The deformed shape subdivided to about three vertices per unit of its projected area in
    /// `volume`, merged with the operation code; nothing without a preview.
    void CreateObject(VolumeObject* volume, int op) override;
    /// "ff" followed by the preset's name; the variant's name.
    void GetName(comms::cStr& out) override;
    void GetName2(comms::cStr& out) override { out = ffSubName.GetText(); }
    int GetSubIndex() override { return SubIndex; }
    /// The selector "SUBPRIM" filled with the variants of this preset in the primitive list.
    void InitEnum() override;
    /// Loads the preset again and puts the stored cage points back.
    void AfterLoad() override;
    void CopyInfoTo(BasePrim* other) override;
    const char* GetCategory() override { return CP.IsSurf ? "Surfaces" : "FreeForm"; }
    /// 8, plus 16 with an inner radius, plus 32 for a surface preset.
    unsigned GetClassMask() override;
    bool OnChangeMember(BaseClass* memberClass, void* data, void* extra, const char* memberName) override;

    /// The undeformed preset back in the current box.
    void ResetPrim();
    /// The cage points in a modal table; OK applies the edited rows.
    void EditPoints();
    void ResetAxis();
    void ResetSize();
    /// Ask for a factor and scale the transforms about the world origin.
    void Scale();
    void ScaleX();
    void ScaleY();
    void ScaleZ();
    void ResetSpace() {}
    void ToLocalCenter() {}

    REFLECTION_NAME(FreeFormPrim)
    void RegisterMembers() override;
    REFLECTION_STORAGE(FreeFormPrim)

private:
    void ScaleBy(comms::cVec3 axes);
};

/// The point editor's rows and the primitive being edited.
extern ClassArray<Pt3D> Pts3D;
extern FreeFormPrim* ffCurr;
/// The point editor's per-frame step: rows follow dragged handles, edited rows move theirs.
void ProcessPts3D(int);
