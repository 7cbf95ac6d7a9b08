// Feeds arbitrary bytes to the rectangle transform tool's record reader ("RECT"): a refused
// record leaves the held rectangle, outline and image exactly as they were; an accepted one holds
// no more outline points than the bytes could carry.
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "paint/aux/RectTransformTool.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<unsigned char> Record() {
    MemoryBinStream out;
    RectTransformTool::WriteRectRecord(out);
    return std::vector<unsigned char>(out.GetData(), out.GetData() + out.Size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using T = RectTransformTool;
    T::PBUFF.Clear();
    T::BasicRect = Rct{3, 4, 5, 6};
    T::SrcCurve.Clear();
    OneSelPoint p;
    p.x = 7;
    p.y = 8;
    T::SrcCurve.Add(p);
    PixCell* c = T::PBUFF.GetPix0(5, 6);
    c->Depth = 0.5f;
    c->Opacity = 1;
    const std::vector<unsigned char> before = Record();

    const char* why = nullptr;
    if (!T::ReadRectRecord(data, size, why)) {
        if (why == nullptr || Record() != before) abort();
        return 0;
    }
    if (68 + 8 * size_t(T::SrcCurve.NValues) > size) abort();
    return 0;
}
