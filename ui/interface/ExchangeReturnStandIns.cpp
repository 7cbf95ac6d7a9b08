// The least forms of the bring-back commands: they send nothing back yet and say so.
#include "ui/interface/ExchangeReturn.h"

#include "framework/platform/cLog.h"

namespace {

void NotYet(const char* command) { comms::cLog::Message("%s: returning models to other applications is not available yet", command); }

} // namespace

void SaveChangedFiles() { NotYet("BringBackToApp"); }
void SaveChangedVoxelFiles() { NotYet("BringVoxelsBackToApp"); }
void SaveRetopoFiles() { NotYet("BringRetopoMeshBackToApp"); }
