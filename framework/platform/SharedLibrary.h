/// `OpenLibraryEntries`: a system library opened when a feature first needs it rather than linked,
/// so that the program's start maps none of it; its entry points are taken into a caller's table.
#pragma once

#include "framework/core/cStr.h"

namespace comms {

/// One entry point to take: its name and the table slot (a function pointer seen as void*) it fills.
struct LibraryEntry {
    const char* Name;
    void** Slot;
};

/// The slot of a table's function pointer, for a `LibraryEntry`.
template <class T>
void** EntrySlot(T& entry) {
    return reinterpret_cast<void**>(&entry);
}

/// Opens `fileName` and fills every slot of `entries`; the library then stays loaded. False when
/// it is not installed or lacks an entry point: the library is closed again and `message` gets
/// "<feature>: the library <file> is not installed (<why>)." or "<feature>: the library <file>
/// has no <entry>.", for the user.
bool OpenLibraryEntries(const char* fileName, const LibraryEntry* entries, int count, const char* feature,
                        cStr* message);

/// Whether the caller runs on the process's first thread, the one that runs the windows: a missing
/// library is named in a box only there, and only logged by a worker.
bool OnMainThread();

template <int N>
bool OpenLibraryEntries(const char* fileName, const LibraryEntry (&entries)[N], const char* feature, cStr* message) {
    return OpenLibraryEntries(fileName, entries, N, feature, message);
}

} // namespace comms
