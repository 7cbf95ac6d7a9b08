/*
 * Classifies a path by matching its extension against a comma-separated list.
 */
#include "ui/files/PatternFileKinds.h"

#include "ui/interface/PenInterface.h"

bool IsTiffPath(const char* path) { return PenInterface::CheckExtensions(path, "tif,tiff"); }
