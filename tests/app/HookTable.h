/// The table of every hook in the code base (a function pointer, or an address a lower library
/// reads, that a higher one installs): after the program's start-up each is set, unless the
/// subsystem that answers it has not landed, in which case the entry names the issue that
/// builds it. Test seams and run-time state that look like hooks are listed apart.
#pragma once

#include <string>
#include <vector>

struct HookEntry {
    std::string Name;       // as written in the code, "Owner::Member"
    bool Set = false;       // its value when the table was taken
    const char* Awaited;    // the issue whose subsystem installs it; null: installed now
    const char* NotAHook;   // why a seam or state is listed at all; null for real hooks
};

/// The table, with every value read at the moment of the call.
std::vector<HookEntry> HookTable();
