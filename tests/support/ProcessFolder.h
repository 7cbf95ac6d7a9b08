/// The folder of a test process's own. Every test program's main makes it fresh before any static
/// set-up of the program runs and makes it the current folder, HOME and TMPDIR, and (where the
/// program links the file service) the write folder, so nothing a test or the
/// code under test writes lands in the checkout, the build tree, the real home folder or a folder
/// that the test processes running beside it share. It is removed when the program ends without a
/// failure; after a failure its path is printed and it stays, with the files of the failure.
#pragma once

#include <string>

namespace testsupport {

/// The process's folder, without a trailing '/'.
const char* ProcessFolder();

/// `name` inside the process's folder.
inline std::string InProcessFolder(const std::string& name) { return std::string(ProcessFolder()) + "/" + name; }

/// Makes the folder the program's write folder. Defined only in the programs that
/// link the file service (cmake/MorvTargets.cmake adds it); the main calls it where it is.
void UseProcessFolderForProgram(const char* folder);

} // namespace testsupport
