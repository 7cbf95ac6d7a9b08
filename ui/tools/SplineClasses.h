/// The reflected forms of spline control points: `SplinePoint` (one point as files and undo
/// records store it), `SplineGrabber` (the saved container, with the pen's B-spline setting) and
/// `SplinePoint2` (one row of the point editor).
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_str.h"
#include "ui/tools/PenSelection.h"

class SplinePoint : public BaseClass {
public:
    float x = 0, y = 0;
    float sx = 0, sy = 0, sz = 0;
    bool OnSurface = false, Sharp = false, BSpline = false, LastPoint = false;

    /// 1 for a point on the model (its world point is stored), 2 otherwise.
    unsigned GetClassMask() override { return OnSurface ? 1u : 2u; }

    REFLECTED_CLASS(SplinePoint) {
        REG_MEMBER(_float, x);
        REG_MEMBER(_float, y);
        REG_MEMBER(_bool, Sharp);
        REG_MEMBER(_bool, BSpline);
        REG_MEMBER(_bool, OnSurface);
        BaseClass::InvisibleMode = true;
        REG_MEMBER(_bool, LastPoint);
        REG_MEMBER_EX(_float, sx, "sx", nullptr, 1);
        REG_MEMBER_EX(_float, sy, "sy", nullptr, 1);
        REG_MEMBER_EX(_float, sz, "sz", nullptr, 1);
    }
};

class SplineGrabber : public BaseClass {
public:
    ClassArray<SplinePoint> pts;

    REFLECTED_CLASS(SplineGrabber) {
        REG_AUTO(pts);
        BaseClass::StaticMode = true;
        REG_MEMBER_EX(_bool, PenSelectionState::BSpilnes, "BSplines", nullptr, 0xFFFFFFFF);
    }
};

class SplinePoint2 : public BaseClass {
public:
    _str Label;
    float x = 0, y = 0;
    bool Sharp = false, BSpline = false;
    bool LastPoint = false;

    REFLECTED_CLASS(SplinePoint2) {
        REG_DELIMITER("337725");
        REG_AUTO_EX(Label, "!", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, x, "", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, y, "", nullptr, 0xFFFFFFFF);
        REG_MEMBER(_bool, Sharp);
        REG_MEMBER(_bool, BSpline);
    }
};

/// Makes sure the class engine knows `SplinePoint`.
void InitTempCB();
