// The process's folder as the program's write folder, into which the file service redirects every
// write to a name of the program folder. The work folder (`cMain_WorkPath`) stays empty, as the
// program leaves it when its folder is named rather than derived from the home folder: the user
// folders then follow the write folder, also where a fixture gives the program a write folder of
// its own.
#include "tests/support/ProcessFolder.h"

#include "framework/platform/cIO.h"

namespace testsupport {

void UseProcessFolderForProgram(const char* folder) { comms::cIO::SetDefaultSourceWriteFolder(folder); }

} // namespace testsupport
