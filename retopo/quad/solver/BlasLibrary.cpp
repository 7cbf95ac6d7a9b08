#include "retopo/quad/solver/BlasLibrary.h"

#include "framework/platform/SharedLibrary.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cLog.h"
#include "ui/widgets/TextManager.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace {

// OpenBLAS reads the first of its own variable and OpenMP's as it loads; libgomp reads its two
// as it loads, and the thread limit also caps the regions that name their own thread count.
constexpr const char* kOneThread[] = {"OPENBLAS_NUM_THREADS", "OMP_NUM_THREADS", "OMP_THREAD_LIMIT"};

std::once_flag s_Once;
const char* s_File = kOpenBlasLibraryName;
OpenBlasCalls s_Calls;
bool s_Loaded = false;
comms::cStr s_Message;
std::atomic<bool> s_Reported{false};

void LoadOpenBlas() {
    OpenBlasCalls calls = {};
    const comms::LibraryEntry entries[] = {
        {"openblas_set_num_threads", comms::EntrySlot(calls.SetNumThreads)},
        {"openblas_get_num_threads", comms::EntrySlot(calls.GetNumThreads)},
    };
    s_Loaded = comms::OpenLibraryEntries(s_File, entries, "OpenBLAS", &s_Message, comms::LibraryScope::Global);
    if (!s_Loaded) return;
    s_Calls = calls;
    // The same OpenBLAS may have been loaded earlier, with its own count, as the system's BLAS.
    s_Calls.SetNumThreads(1);
}

}  // namespace

SolverLoadScope::SolverLoadScope() {
    for (const char* name : kOneThread) {
        const char* value = std::getenv(name);
        m_Saved.push_back({name, {value != nullptr, value != nullptr ? value : ""}});
        setenv(name, "1", 1);
    }
    std::call_once(s_Once, LoadOpenBlas);
}

SolverLoadScope::~SolverLoadScope() {
    for (const auto& [name, value] : m_Saved) {
        if (value.first) {
            setenv(name.c_str(), value.second.c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
}

const OpenBlasCalls* LoadedOpenBlas() { return s_Loaded ? &s_Calls : nullptr; }

comms::cStr OpenBlasMissingMessage() { return s_Loaded ? comms::cStr() : s_Message; }

void ReportMissingOpenBlas() {
    if (s_Loaded || s_Message.IsEmpty() || !comms::OnMainThread() || s_Reported.exchange(true)) return;
    const comms::cStr text = comms::cStr::Format("%s\n%s", TextManager::GetText(kOpenBlasMissingTextId), s_Message.ToCharPtr());
    comms::cLog::Warning("%s", text.ToCharPtr());
    ShowMessageBox(text.ToCharPtr(), " ", 0);
}

void SetOpenBlasFileForTests(const char* fileName) { s_File = fileName != nullptr ? fileName : kOpenBlasLibraryName; }
