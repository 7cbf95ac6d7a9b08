// Stand-in of the surface modificator: there are no collected points to apply routines to.
#include "paint/modificator/SurfaceModificator.h"

SmoothModificator SmoothMod;

void SurfaceModificator::ApplyModFunfcion(fnModPoint, bool, bool) {}

void SurfaceModificator::ApplyModFunfcionInRect(fnModPoint, Rct, float, bool) {}

void SurfaceModificator::CreateRectPick(Rct) {}

void SurfaceModificator::CreateVertList() {}

void SmoothModificator::Apply() {}
