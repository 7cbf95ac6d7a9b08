/// `StdPenTool`: the standard pen tool's camera presets, which the view menu steps through.
#pragma once

class StdPenTool {
public:
    /// Stores the current camera as a new preset at the front of the list.
    static void AddCamShortcut();
    /// Deletes preset `index` (-1 the current one).
    static void DelCamShortcut(int index);
    /// Moves `step` presets on (-1 previous, 1 next), animated when `smooth`.
    static void ActivateCamShortcut(int step, bool smooth);
};
