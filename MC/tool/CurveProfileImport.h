/// The imports of models into the voxel libraries: a model as a curve profile (previewed and
/// edited in a dialog, saved normalised into the profile library) and a model copied into the
/// merge-object library. The main interface's file drop, exchange and import dialog call them.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/cMat4.h"

class StaticMesh;

/// The profile import's dialog object: the vertical repeat step of the preview and the divisor
/// of the saved profile.
class CurvImpParam : public BaseClass {
public:
    float StepY = 1;
    REFLECTION_NAME(CurvImpParam)
    REFLECTION_STORAGE(CurvImpParam)
    void RegisterMembers() override;
};

extern CurvImpParam cuimp;
/// The static preview of the profile being imported (owned), and where it is drawn.
extern StaticMesh* TempCurvMesh;
extern DynArray<comms::cMat4, 15> TempCurvMeshInstances;

/// Imports the model as a curve profile: scaled to span y from 0 to 1 (x and z by the same
/// height), confirmed in a dialog, divided by the dialog's step and saved as
/// "zvox_spl_%08X.obj" in the current profile folder. A model that cannot be read ends it with
/// one message naming the file, the preview and the library unchanged.
void ImportCurveProfile(const char* path);
/// Copies the model file into the current merge-object folder under a name not taken yet.
void ImportMergeProfile(const char* path);
/// The object open dialog, then `ImportMergeProfile` of the chosen file.
void ImportMergeProfileDialog();
/// The object open dialog, then `ImportCurveProfile` of the chosen file.
void ImportCurveProfileDialog();
