/// `QuadWizard3`: the last step of the quad-remeshing wizard, and the wizard's parameters
/// (`VxQPR2`, `DePa`, `QuadAfterAction`). The cross-field remesher is reached through
/// `QuadWizardHooks::MakeQuads2`; while it is null the remeshing is skipped.
#pragma once

/// The wizard's remeshing settings (edited in the wizard's dialogs).
struct QuadranParams2 {
    float IntermediateKFaces = 180.0f;
    int ApproxPolycount = 3000;
    int AdditionalSmoothing = 2;
};

/// The wizard's density setting.
struct DenseParam {
    float DensityModulator = 2.0f;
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
