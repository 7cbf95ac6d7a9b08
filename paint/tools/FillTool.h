/// `FillTool`: the fill tool's switches that other painting tools read. The tool itself keeps
/// only its place in the tool registry for now.
#pragma once

class FillTool {
public:
    /// The other pens paint with the fill tool's pattern modificator.
    static inline bool UseInOtherTools = false;
    /// Makes the fill modificator the pen engine's global modificator while `UseInOtherTools` is
    /// on, else clears it.
    static void ProcessFillUsage();
};
