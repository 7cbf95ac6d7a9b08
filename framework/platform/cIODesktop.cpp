// File dialogs and desktop programs of the file service. There is no window to show a chooser
// in yet and no desktop handler is started, so the dialogs answer as cancelled and nothing runs.
#include "framework/platform/cIO.h"

namespace comms {

bool cIO::LoadFileDialog(const char*, const cList<cStr>&, cStr*, const char*, const char*) { return false; }

bool cIO::SaveFileDialog(const char*, const cList<cStr>&, cStr*, const char*, const char*, const char*) {
    return false;
}

void cIO::SetFileDialogInitialFolder(const char*, const char*) {}

bool cIO::Exec(const char*, const char*, bool) { return false; }

bool cIO::Explore(const char*) { return false; }

} // namespace comms
