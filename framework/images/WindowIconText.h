/// `cLinuxMain_CreateIcon`: turns a 64 x 64 four-channel picture into the text of a built-in
/// window icon (a developer helper; nothing in the program calls it).
#pragma once

/// Loads the picture; unless it is 64 x 64 with four channels nothing happens. Otherwise writes
/// its pixels, top row first, to `outPath`: each pixel as "0x" and eight lower-case hex digits of
/// its 32-bit word, eight to a line separated by ", ", each line ending in "," and CR LF.
/// Returns whether the text was written.
bool cLinuxMain_CreateIcon(const char* imagePath, const char* outPath);
