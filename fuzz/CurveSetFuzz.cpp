// Feeds arbitrary bytes as a "*.curves" file to the curve set's reader, into an empty set and into
// one that holds curves. A refused record must leave the set as it was; an accepted one must
// index only the points it holds and store back to a record that reads the same.
#include "MC/curves/SplineBox.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/core/CoreHooks.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<unsigned char> Stored(SplineBox& box) {
    MemoryBinStream s;
    box.Store(&s);
    return std::vector<unsigned char>(s.GetData(), s.GetData() + s.Size());
}

bool Read(SplineBox& box, const void* data, size_t size) {
    MemoryBinStream s;
    if (size > 0) s.Write(data, static_cast<long long>(size));
    s.SetReadPos(0);
    return box.Restore(&s);
}

void Check(SplineBox& box, const uint8_t* data, size_t size) {
    const std::vector<unsigned char> before = Stored(box);
    if (!Read(box, data, size)) {
        if (Stored(box) != before) abort();
        return;
    }
    for (const SplineCurve& c : box.Curves)
        for (const SplinePointAtrib& r : c.Refs)
            if (r.Index >= box.SharedPoints.size()) abort();
    const std::vector<unsigned char> once = Stored(box);
    SplineBox again;
    if (!Read(again, once.data(), once.size()) || Stored(again) != once) abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    comms::cCoreHooks::Log = [](const char*) {};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SplineBox empty;
    Check(empty, data, size);
    SplineBox filled;
    for (int i = 0; i < 3; ++i) filled.AddScreenPoint2(comms::cVec3(float(i), 0, 0), 1, 1, comms::cVec3::Zero);
    Check(filled, data, size);
    return 0;
}
