// The folders a recursive walk has been through, by their real place on disk, so that a walk
// goes through each real folder once however links lead back into it.
#pragma once

#include <set>
#include <string>

namespace comms {

class WalkedFolders {
public:
    /// True the first time any real place of `folder` is seen (its place in the program folder or
    /// its redirected place in the write folder, through every link), and records them; false
    /// when one was walked before. A folder with no place on disk has nothing to repeat: true.
    bool FirstVisit(const char* folder);

private:
    std::set<std::string> m_Walked;
};

} // namespace comms
