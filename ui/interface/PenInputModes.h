/// The list of hidden layers of the layers panel, and the widget-tree visibility test the
/// colour picker uses.
#pragma once

#include "ClassEngine/containers/DynArray.h"

class BaseWidget;
class OneLayerInfo;

/// Layers hidden by the layers panel, newest last.
inline DynArray<OneLayerInfo*, 15> HidLay;

/// Empties `HidLay`; the paint mesh calls it when it is cleared.
void ClearHideHistory();
/// True when the widget and every parent up to the root are visible; false for null.
bool DeepCheckVis(BaseWidget* widget);
