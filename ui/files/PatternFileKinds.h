/// Which kind of pattern exchange file a path names: the pen pattern commands and the external
/// editor link write and read TIFF or layered PSD files.
#pragma once

/// True when the file name's extension is "tif" or "tiff" in any letter case; a dot in a
/// folder name does not count.
bool IsTiffPath(const char* path);
