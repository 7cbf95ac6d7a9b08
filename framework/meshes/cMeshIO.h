/// `comms::cMeshIO`: the mesh codec registry's options shared with the model import.
#pragma once

namespace comms {

class cMeshIO {
public:
    /// Swap y and z when models are read.
    static inline bool m_SwapYZ = false;
};

} // namespace comms
