/// Handlers of dropped files, widgets and web addresses, and the progress of packing and
/// unpacking extension packages.
#pragma once

/// File drop on the models window: a curve profile (non-zero) or a merge model.
bool DropFile(long long curveProfile);
/// Widget drop on the models window: the voxel tree's root item exports the current layer as a
/// curve profile (non-zero) or a merge model; any other widget does nothing.
bool DropVox(long long curveProfile);
/// A dropped web address that names no picture: a warning box.
void Interface_OnUrl(const char* url);
/// The download's progress in the floating line, at most every 200 ms; true.
bool Interface_OnDownload(int bytes);
/// Shows step floor(fraction x 50) of 50 when it differs from the last one shown.
void _ZipProgress(float fraction);
