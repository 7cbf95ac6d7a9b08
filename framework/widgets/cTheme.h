/// `comms::cTheme`, the look of the framework's own windows; `Init` creates the theme objects
/// once at start-up.
#pragma once

namespace comms {

class cTheme {
public:
    virtual ~cTheme() {}
    /// Creates the framework theme objects on the first call; later calls do nothing.
    static void Init();
};

} // namespace comms
