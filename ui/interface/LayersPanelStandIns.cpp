// The least form of the drop of an image file on a layers window tab, until the file commands
// build the import of a picture as a layer: it does nothing yet.
#include "ui/interface/PenInterface.h"

bool PenInterface::OnDropTextureLayer() { return false; }
