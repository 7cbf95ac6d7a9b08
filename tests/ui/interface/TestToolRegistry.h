/// `TestToolRegistry`: the test's own tools in place of the registered ones, on page 0 and with
/// the dock pages not numbered yet, for the tests of the page strip and the left panel; `Restore`
/// brings the registered tools back.
#pragma once

#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"

#include <cstddef>
#include <memory>
#include <vector>

class TestToolRegistry {
public:
    template <class Tool, std::size_t N>
    void Use(std::unique_ptr<Tool> (&tools)[N]) {
        // Only the first use saves: a second would save the test's own tools, which are gone by
        // the time the list is restored.
        if (!m_InUse) {
            for (int i = 0; i < BasicTool::Tools.NValues; ++i) m_Saved.push_back(BasicTool::Tools[i]);
            m_InUse = true;
        }
        BasicTool::Tools.Clear();
        for (auto& t : tools) BasicTool::Tools.Add(t.get());
        BasicTool::CurrentPage = 0;
        EDockHash = 0;
    }
    /// Nothing when the test's tools were never put in: the registered ones are still there.
    void Restore() {
        if (!m_InUse) return;
        BasicTool::Tools.Clear();
        for (BasicTool* t : m_Saved) BasicTool::Tools.Add(t);
        m_Saved.clear();
        m_InUse = false;
        BasicTool::CurrentPage = 0;
    }

private:
    std::vector<BasicTool*> m_Saved;
    bool m_InUse = false;
};
