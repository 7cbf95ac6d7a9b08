/// `FuzzFolder`: a temporary working folder for fuzz targets whose readers take a path; it
/// becomes the current and the user folder, and is removed with everything in it at exit.
#pragma once

#include <string>

/// Makes the folder on the first call (under $TMPDIR, else /tmp) and returns its path with a
/// trailing slash; aborts when no folder can be made.
const std::string& FuzzFolder();
