// Helpers of the outline importer tests: a file written into the test's temporary folder, the
// outlines of a point array split at their last points, and the log written since a mark.
#pragma once

#include "tests/support/TempFolder.h"

#include "ClassEngine/containers/DynArray.h"
#include "framework/platform/cLog.h"
#include "ui/tools/PenSelection.h"

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace outlinetest {

using Outline = std::vector<std::pair<float, float>>;

inline std::string WriteFile(const TempFolder& dir, const std::string& name, const std::string& text) {
    const std::string path = dir / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

/// The runs of the array; a trailing run without a last point is returned as it stands.
inline std::vector<Outline> Outlines(const DynArray<OneSelPoint, 15>& points) {
    std::vector<Outline> out(1);
    for (int i = 0; i < points.NValues; ++i) {
        out.back().push_back({points[i].x, points[i].y});
        if (points[i].LastPoint && i + 1 < points.NValues) out.emplace_back();
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

struct LogWatch {
    size_t mark = std::string(comms::cLog::GetLog()->ToCharPtr()).size();
    bool Saw(const std::string& text) const {
        return std::string(comms::cLog::GetLog()->ToCharPtr()).find(text, mark) != std::string::npos;
    }
};

} // namespace outlinetest
