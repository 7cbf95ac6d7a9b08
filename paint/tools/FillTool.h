/// `FillTool`: the fill tool's switches that other painting tools read. The tool itself keeps
/// only its place in the tool registry for now.
#pragma once

class FillTool {
public:
    /// The other pens paint with the fill tool's pattern modificator.
    static inline bool UseInOtherTools = false;
    /// The fill also covers frozen areas (up to a higher freeze).
    static inline bool FillWithFreeze = false;
    /// Makes the fill modificator the pen engine's global modificator while `UseInOtherTools` is
    /// on, else clears it.
    static void ProcessFillUsage();
};
