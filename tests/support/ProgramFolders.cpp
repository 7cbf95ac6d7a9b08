// The process's folder as the program's work folder (the base of its user folders) and as the
// write folder, into which the file service redirects every write to a name of the program folder.
#include "tests/support/ProcessFolder.h"

#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"

namespace testsupport {

void UseProcessFolderForProgram(const char* folder) {
    cMain_WorkPath = folder;
    comms::cIO::SetDefaultSourceWriteFolder(folder);
}

} // namespace testsupport
