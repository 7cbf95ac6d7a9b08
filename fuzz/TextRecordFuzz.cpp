// Feeds arbitrary bytes to the text tool's record reader ("TEX3"): a refused record leaves the
// curve and the text exactly as they were; an accepted one holds no more points and text than
// the bytes could carry and, written again, is the same record.
#include "tools/curves/TextTool.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TextTool tool;
    tool.ClearAllPoints();
    tool.InsertPoint(0, comms::cVec3(1, 2, 3), comms::cVec3(0, 0, 1), 1, 0.5f, 1);
    tool.InsertPoint(1, comms::cVec3(4, 2, 3), comms::cVec3(0, 0, 1), 2, 0.5f, 0);
    CurveTool::ClosedCurve = false;
    TextTool::TypeTextThere.Assign("before");
    tool.CreateSpline();
    const std::vector<unsigned char> before = tool.TextRecord();

    const char* why = nullptr;
    if (!tool.ReadTextRecord(data, size, why)) {
        if (why == nullptr || tool.TextRecord() != before) abort();
        return 0;
    }
    const size_t n = size_t(tool.Points.Count());
    if (20 + 33 * n > size) abort();
    const std::vector<unsigned char> written = tool.TextRecord();
    if (written.size() > size) abort();
    // A text with a zero byte reads back shorter; the rest of the record must match.
    if (!tool.ReadTextRecord(written.data(), written.size(), why) || tool.TextRecord() != written) abort();
    return 0;
}
