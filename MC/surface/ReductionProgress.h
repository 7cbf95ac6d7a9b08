/// `ReductionProgress`: where the percentage reductions of a triangulation context report their
/// progress. Null (the program) shows it with `BasicTool::ShowProgress`; a test installs its own
/// receiver to read the texts.
#pragma once

struct ReductionProgress {
    static inline void (*Show)(int done, int total, const char* text) = nullptr;
};
