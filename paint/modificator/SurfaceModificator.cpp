// Stand-in of the stroke application: there are no routines applied to the collected points.
#include "paint/modificator/SurfaceModificator.h"

SmoothModificator SmoothMod;

void SurfaceModificator::ApplyModFunfcion(fnModPoint, bool, bool) {}

void SurfaceModificator::ApplyModFunfcionInRect(fnModPoint, Rct, float, bool) {}

void SurfaceModificator::CreateRectPick(Rct) {}

void SmoothModificator::Apply() {}
