/// The choosers of the scene mesh's texture space, material and object (`SelUV`, `SelMtl`,
/// `SelObj`: one index into the list the chooser fills just before it asks) and `OnePatchInfo`,
/// one texture's display settings in the sub-patch box. The choosers are
/// `PenInterface::SelectCurrentUVSet` and its family; main thread only, the boxes are modal.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_str.h"

/// An index into "UVLIST"; -1 before the first choice.
class SelUV : public BaseClass {
public:
    int UVSET = -1;
    REFLECTED_CLASS(SelUV);
};

/// An index into "MTLLIST"; -1 before the first choice.
class SelMtl : public BaseClass {
public:
    int MATERIAL = -1;
    REFLECTED_CLASS(SelMtl);
};

/// An index into "OBJSLIST".
class SelObj : public BaseClass {
public:
    int OBJECT = 0;
    REFLECTED_CLASS(SelObj);
};

/// One texture's display settings: its name (read-only), whether its polygons are shown as they
/// are, whether rendering skips its normal map, and its subdivision level 0 to 16.
class OnePatchInfo : public BaseClass {
public:
    _str UVSetName;
    bool ShowPolygonesAsIs = false;
    bool DontUseNormalmapForRender = false;
    int SubpatchLevel = 0;

    REFLECTED_CLASS(OnePatchInfo);
    /// 2 in per-pixel paint mode (the level only), else 6 while polygons are subdivided and 5
    /// while they are shown as they are.
    unsigned GetClassMask() override;
};
