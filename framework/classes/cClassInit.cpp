#include "framework/classes/cClassInit.h"

#include "framework/classes/cClassRegistration.h"
#include "framework/classes/cColorEdit.h"
#include "framework/classes/cImageSwatchFile.h"
#include "framework/classes/cMaterialKinds.h"
#include "framework/classes/cMaterials.h"
#include "framework/classes/cSamplerState.h"
#include "framework/classes/cTransform.h"
#include "framework/classes/cMemberTypes.h"

#include <new>

namespace comms {

namespace {

template <class T>
void Register() {
    T* temporary = new (std::nothrow) T;
    if (temporary == nullptr) return;
    cClass_RegClass(temporary, nullptr);
    delete temporary;
}

} // namespace

void cClass_InitStandardClasses() {
    static bool done = false;
    if (done) return;
    // Set first: building the standard classes' prototypes comes back here.
    done = true;
    Register<_cFloat>();
    Register<_cInt>();
    Register<_cStr>();
    Register<_cFloat2>();
    Register<_cFloat3>();
    Register<_cFloat4>();
    Register<_cVec2i>();
    Register<_cVec3i>();
    Register<_cColor>();
    Register<_cBool>();
    Register<_cBind>();
    Register<_cSliderI>();
    Register<_cSliderF>();
    Register<_cEditSliderI>();
    Register<_cEditSliderF>();
    Register<_cSliderRangedI>();
    Register<_cSliderRangedF>();
    Register<_cSeparator>();
    Register<_cImageFile>();
    Register<_cModelFile>();
    Register<_cAnimFile>();
    Register<_cCameraFile>();
    Register<_cBspFile>();
    Register<_cXmlFile>();
    Register<_cSoundFile>();
    Register<_cImageID>();
    Register<_cLabel>();
    Register<cImageSwatchFile>();
    Register<cColorEdit>();
    Register<cTransform>();
    Register<cSamplerState>();
    // The spline, a widget too, completes the editable classes from above the renderer.
    if (cClass_InitHook != nullptr) cClass_InitHook();
    // Material lists load their items by class name.
    Register<cMaterial>();
    Register<cMaterial_Bump>();
    Register<cMaterial_Cartoon>();
    Register<cMaterial_Glass>();
    Register<cMaterial_Decal>();
    Register<cMaterial_Interface>();
    Register<cMaterialsLibrary>();
    Register<cMaterialsGroup>();
    Register<cMaterials>();
}

} // namespace comms
