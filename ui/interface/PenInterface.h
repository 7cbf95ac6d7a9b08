/// `PenInterface`, the main interface: the switches of the normal-map writer, toggled by entries
/// of its menu.
#pragma once

class PenInterface {
public:
    /// The alpha channel of a saved normal map carries the specular value (false at start).
    static inline bool SaveSpecInNM = false;
    /// The alpha channel of a saved normal map carries the displacement (false at start); it wins
    /// over `SaveSpecInNM`.
    static inline bool SaveDispInNM = false;
};
