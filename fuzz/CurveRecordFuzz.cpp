// Feeds arbitrary bytes to the curve tool's record reader ("CUR2", "CUR1", "CURV"): a refused
// record leaves the curve exactly as it was; an accepted one holds no more points than the bytes
// could carry, keeps its five lists parallel, and written again reads back the same.
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "tools/curves/CurveTool.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<unsigned char> Record(CurveTool& c) {
    MemoryBinStream s;
    c.StoreData(s);
    return std::vector<unsigned char>(s.GetData(), s.GetData() + s.Size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CurveTool tool;
    tool.ClearAllPoints();
    tool.InsertPoint(0, comms::cVec3(1, 2, 3), comms::cVec3(0, 0, 1), 1, 0.5f, 1);
    tool.InsertPoint(1, comms::cVec3(4, 2, 3), comms::cVec3(0, 0, 1), 2, 0.5f, 0);
    CurveTool::ClosedCurve = false;
    tool.CreateSpline();
    const std::vector<unsigned char> before = Record(tool);

    MemoryBinStream in;
    if (size > 0) in.Write(data, (long long)size);
    in.SetReadPos(0);
    if (!tool.RestoreData(in, "fuzz input")) {
        if (Record(tool) != before) abort();
        return 0;
    }
    const int n = tool.Points.Count();
    if (tool.Hardness.Count() != n || tool.Normals.Count() != n || tool.Radii.Count() != n || tool.Depths.Count() != n)
        abort();
    if (8 + 32 * size_t(n) > size) abort();
    const std::vector<unsigned char> written = Record(tool);
    MemoryBinStream again;
    again.Write(written.data(), (long long)written.size());
    again.SetReadPos(0);
    if (!tool.RestoreData(again, "fuzz rewrite") || Record(tool) != written) abort();
    return 0;
}
