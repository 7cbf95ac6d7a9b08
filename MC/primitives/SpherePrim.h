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
    /// After a typed edit the handles follow the new centre and radius.
    bool OnChangeMember(BaseClass* memberClass, void* data, void* extra, const char* memberName) override;

    /// Back to the defaults (centre at the origin, radius 50), which a record leaves unsaved.
    void reset_class(void* data) override;

    REFLECTION_NAME(SpherePrim)
    void RegisterMembers() override;
    REFLECTION_STORAGE(SpherePrim)
};
