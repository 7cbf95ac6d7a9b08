/*
 * Loads a system library at run time and fills the caller's table with its entry points; the table
 * may be used only after a true result. A failed load kept by `LibraryOnce` is logged and may also
 * be shown in a box.
 */
#include "framework/platform/SharedLibrary.h"

#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cLog.h"

#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace comms {

bool OpenLibraryEntries(const char* fileName, const LibraryEntry* entries, int count, const char* feature,
                        cStr* message, LibraryScope scope) {
    // RTLD_NOW makes a library with unresolved functions fail here instead of at a later call.
    void* library = dlopen(fileName, RTLD_NOW | (scope == LibraryScope::Global ? RTLD_GLOBAL : RTLD_LOCAL));
    if (library == nullptr) {
        const char* why = dlerror();
        *message = cStr::Format("%s: the library %s is not installed (%s).", feature, fileName, why ? why : "not found");
        return false;
    }
    for (int k = 0; k < count; ++k) {
        *entries[k].Slot = dlsym(library, entries[k].Name);
        if (*entries[k].Slot == nullptr) {
            dlclose(library);
            *message = cStr::Format("%s: the library %s has no %s.", feature, fileName, entries[k].Name);
            return false;
        }
    }
    return true;
}

// On Linux the kernel id of a process's first thread equals the process id.
bool OnMainThread() { return syscall(SYS_gettid) == getpid(); }

void LibraryOnce::ReportMissing() {
    cLog::Warning("%s", m_Message.ToCharPtr());
    // The thread test comes first, so a failure on a worker does not use up the one box.
    if (OnMainThread() && !m_BoxShown.exchange(true)) ShowMessageBox(m_Message.ToCharPtr(), " ", 0);
}

} // namespace comms
