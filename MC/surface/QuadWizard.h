/// `QuadWizard3`: the last step of the quad-remeshing wizard, and the wizard's parameters
/// (`VxQPR2`, `DePa`, `QuadAfterAction`), edited on sliders in the wizard's dialogs. The
/// cross-field remesher is reached through `QuadWizardHooks::MakeQuads2`; while it is null the
/// remeshing is skipped.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"

/// The wizard's remeshing settings (edited in the edge-loop dialog "EgeLoopQuadParams").
class QuadranParams2 : public BaseClass {
public:
    float IntermediateKFaces = 180.0f;
    int ApproxPolycount = 3000;
    int AdditionalSmoothing = 2;

    REFLECTION_NAME(QuadranParams2)
    REFLECTION_STORAGE(QuadranParams2)
    void RegisterMembers() override;
};

/// The wizard's density setting (edited in its first step, "MarkDenseAreas").
class DenseParam : public BaseClass {
public:
    float DensityModulator = 2.0f;

    REFLECTION_NAME(DenseParam)
    REFLECTION_STORAGE(DenseParam)
    void RegisterMembers() override;
};

struct QuadWizardHooks {
    /// Cross-field quad remeshing of the current volume into the retopology mesh.
    static inline void (*MakeQuads2)(float intermediateKFaces, int approxPolycount, float densityModulator,
                                     int additionalSmoothing) = nullptr;
};

extern QuadranParams2 VxQPR2;
extern DenseParam DePa;
/// What the wizard does with its result; -1 means nothing.
extern int QuadAfterAction;

/// Result callback of the wizard box: only answer 1 (OK) remeshes, opens the retopology tool
/// and, when asked and a layer is current, merges the result into that layer.
void QuadWizard3(int answer);

/// The edge-loop dialog "EgeLoopQuadParams" over `VxQPR2`; true on OK.
bool EdgeLoopQuadParams();
