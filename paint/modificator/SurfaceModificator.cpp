// Stand-ins of the rectangle application and of smoothing: nothing is applied to the points.
#include "paint/modificator/SurfaceModificator.h"

SmoothModificator SmoothMod;

void SurfaceModificator::ApplyModFunfcionInRect(fnModPoint, Rct, float, bool) {}

void SurfaceModificator::CreateRectPick(Rct) {}

void SmoothModificator::Apply() {}
