// Least forms of the package and mask dialogs of the library panels until the material folders,
// pen masks and packages land: the lines are there and say that they do nothing yet.
#include "ui/interface/PenInterface.h"

#include "framework/platform/cLog.h"

bool PenInterface::AddPackage(long long, long long) {
    comms::cLog::Message("Adding pen packages is not available yet");
    return true;
}

bool PenInterface::AddPenMask() {
    comms::cLog::Message("Adding masks from a file dialog is not available yet");
    return false;
}
