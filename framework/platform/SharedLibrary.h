/// `OpenLibraryEntries`: a system library opened when a feature first needs it rather than linked,
/// so that the program's start maps none of it; its entry points are taken into a caller's table.
/// `LibraryOnce` keeps the answer of that first load for the process.
#pragma once

#include "framework/core/cStr.h"

#include <atomic>
#include <mutex>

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

/// Where a loaded library's symbols are seen: only through the entries taken (`Local`), or also by
/// every library loaded after it (`Global`), whose calls of the same names then bind to it.
enum class LibraryScope { Local, Global };

/// Opens `fileName` and fills every slot of `entries`; the library then stays loaded. False when
/// it is not installed or lacks an entry point: the library is closed again and `message` gets
/// "<feature>: the library <file> is not installed (<why>)." or "<feature>: the library <file>
/// has no <entry>.", for the user.
bool OpenLibraryEntries(const char* fileName, const LibraryEntry* entries, int count, const char* feature,
                        cStr* message, LibraryScope scope = LibraryScope::Local);

/// Whether the caller runs on the process's first thread, the one that runs the windows: a missing
/// library is named in a box only there, and only logged by a worker.
bool OnMainThread();

template <int N>
bool OpenLibraryEntries(const char* fileName, const LibraryEntry (&entries)[N], const char* feature, cStr* message,
                        LibraryScope scope = LibraryScope::Local) {
    return OpenLibraryEntries(fileName, entries, N, feature, message, scope);
}

/// The one answer of a library loaded by the first call from any thread and kept: whether it
/// loaded and, when not, why. Every later call gives the same answer without looking again.
class LibraryOnce {
public:
    /// Runs `load(cStr* message)`, which fills the caller's table, at the first call; whether it
    /// gave true.
    template <class Load>
    bool Get(Load load) {
        std::call_once(m_Once, [&] { m_Loaded = load(&m_Message); });
        return m_Loaded;
    }
    /// `Get` for a feature the user asked for: on failure the message is logged at every call and
    /// shown in a box the first time this happens on the main thread (one box is enough when a
    /// scene holds many such files).
    template <class Load>
    bool GetForUser(Load load) {
        if (Get(load)) return true;
        ReportMissing();
        return false;
    }
    /// Why `Get` gave false; empty while it has not failed.
    cStr MissingMessage() const { return m_Loaded ? cStr() : m_Message; }

private:
    void ReportMissing();

    std::once_flag m_Once;
    bool m_Loaded = false;
    cStr m_Message;
    std::atomic<bool> m_BoxShown{false};
};

} // namespace comms
