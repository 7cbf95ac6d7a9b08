#include "ui/options/DockLayout.h"

void StoreLayout() {}
