/// `SpherePrim`: the sphere primitive, a centre and a radius held by its sphere placer.
#pragma once

#include "MC/primitives/BasePrim.h"
#include "MC/primitives/RoundPlacers.h"

class SpherePrim : public BasePrim {
public:
    SpherePlacer Placer;

    WidgetsScheme* GetScheme() override { return &Placer; }
    /// The placer placed again from its own centre and radius.
    void SetParams() override { Placer.SetParams(Placer.Pos, Placer.Radius); }
    /// The translucent ball at the centre.
    void Render() override;
    /// The ball written into `volume` once per symmetry copy with the operation code (0 add,
    /// 1 subtract, 2 intersect); nothing for a radius of no size.
    void CreateObject(VolumeObject* volume, int op) override;
    /// After a typed edit the handles follow the new centre and radius.
    bool OnChangeMember(BaseClass* memberClass, void* data, void* extra, const char* memberName) override;

    /// Back to the defaults (centre at the origin, radius 50), which a record leaves unsaved.
    void reset_class(void* data) override;

    REFLECTION_NAME(SpherePrim)
    void RegisterMembers() override;
    REFLECTION_STORAGE(SpherePrim)
};
