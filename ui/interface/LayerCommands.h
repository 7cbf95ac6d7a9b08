/// State of the layer commands that outlives one call: the layers a solo view hid and the place
/// of a layer row while it is dragged; and the reading of a command's layer argument.
#pragma once

#include "ClassEngine/containers/cList.h"

class OneLayerInfo;

/// The layers that were visible when a solo view began (compared, never read through); empty
/// while no solo view is on.
inline comms::cList<OneLayerInfo*> HidLay;
/// Where the dragged layer row stood when its drag began.
inline int LMoveX = 0, LMoveY = 0;

/// The layer id a command acts on: the current layer for -1, else the argument.
int CommandLayer(long long layer);
