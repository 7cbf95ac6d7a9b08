#include "MC/surface/GlobalTCView.h"

void GlobalTCRender() {}
