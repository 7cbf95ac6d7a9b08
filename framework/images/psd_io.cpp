/*
 * Translates between blend operation numbers and four-character PSD keys, and manages the memory
 * of layer planes. A layer's planes are raw or compressed as its Packed flag tells, and Pack and
 * Unpack switch the whole layer from one state to the other by replacing its planes. PackedSizes
 * ties the two together: Pack records one size per existing plane, and Unpack consumes the sizes
 * in the same order. psdFreeLayers deletes planes in either state before it removes the layers.
 */
#include "framework/images/psd_io.h"

#include "framework/images/PsdInternal.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Four-character keys as 32-bit values, first character in the most significant byte.
constexpr uint32_t Key(const char (&text)[5]) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(text[0])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(text[1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(text[2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(text[3]));
}

// Row k holds the key of blend operation k; 23 (modulate x2) and 24 (add) borrow the nearest.
const uint32_t LrOp[] = {Key("norm"), Key("diss"), Key("dark"), Key("mul "), Key("idiv"), Key("lbrn"), Key("lite"),
                         Key("scrn"), Key("div "), Key("lddg"), Key("over"), Key("sLit"), Key("hLit"), Key("vLit"),
                         Key("lLit"), Key("pLit"), Key("hMix"), Key("diff"), Key("smud"), Key("hue "), Key("sat "),
                         Key("colr"), Key("lum "), Key("mul "), Key("over"), 0};
// Parallel to LrOp row by row. Both searches stop at the zero key in LrOp, so a new row has to go
// before the final zero in both tables.
const int MyLrOp[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                      13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 0};

} // namespace

uint32_t _3D2Ps_op(int operation) {
    for (int k = 0; LrOp[k] != 0; k++) {
        if (MyLrOp[k] == operation) return LrOp[k];
    }
    return LrOp[0];
}

int Ps23D_op(uint32_t key) {
    // The first matching row wins, so the borrowed keys do not come back as they went out:
    // operation 23 is written as "mul " and read as 3, and 24 is written as "over" and read as 10.
    for (int k = 0; LrOp[k] != 0; k++) {
        if (LrOp[k] == key) return MyLrOp[k];
    }
    return 0;
}

psd_Layer::~psd_Layer() {
    ChannelIds.Clear();
    ChannelData.Clear();
    PackedSizes.Clear();
}

void psd_Layer::Pack() {
    if (Packed || SampleBytes != 1) return;
    PackedSizes.Clear();
    DynArray<unsigned char, 1024> packed;
    for (int c = 0; c < ChannelData.NValues; c++) {
        // A missing plane gets no entry in PackedSizes: with planes 0 and 2 present, their sizes
        // stand at 0 and 1.
        if (ChannelData[c] == nullptr) continue;
        psdCompressTo(ChannelData[c], packed, GetWidth(), GetHeight());
        unsigned char* plane = new unsigned char[packed.NValues];
        std::memcpy(plane, packed.Values, static_cast<size_t>(packed.NValues));
        delete[] ChannelData[c];
        ChannelData[c] = plane;
        PackedSizes.Add(packed.NValues);
        // Set inside the loop, so a layer without any plane stays marked unpacked.
        Packed = true;
    }
}

bool psd_Layer::Unpack() {
    if (!Packed) return true;
    const long long samples = static_cast<long long>(GetWidth()) * GetHeight();
    std::vector<unsigned char*> planes(static_cast<size_t>(ChannelData.NValues), nullptr);
    for (int c = 0; c < ChannelData.NValues; c++) {
        if (ChannelData[c] == nullptr) continue;
        // Every buffer is obtained before an old plane is replaced, so a failure here can drop the
        // new buffers and leave the packed layer intact.
        planes[c] = psdNewPlane(samples);
        if (planes[c] != nullptr) continue;
        for (unsigned char* plane : planes) delete[] plane;
        return false;
    }
    for (int c = 0, p = 0; c < ChannelData.NValues; c++) {
        if (ChannelData[c] == nullptr) continue;
        psdDecompressTo(ChannelData[c], planes[c], GetWidth(), GetHeight(), PackedSizes[p++], true);
        delete[] ChannelData[c];
        ChannelData[c] = planes[c];
    }
    Packed = false;
    return true;
}

unsigned char* psdNewPlane(long long bytes) {
    // The trailing parentheses zero the buffer. A size of 0 still gives a non-null pointer, so
    // null means a size out of range or a failed allocation.
    return bytes >= 0 && static_cast<unsigned long long>(bytes) <= SIZE_MAX ? new (std::nothrow) unsigned char[static_cast<size_t>(bytes)]()
                                                                            : nullptr;
}

void psdFreeLayers(psd_io* psd) {
    for (int i = 0; i < psd->Layers.NValues; i++) {
        psd_Layer* layer = psd->Layers[i];
        if (layer == nullptr) continue;
        for (int c = 0; c < layer->ChannelData.NValues; c++) delete[] layer->ChannelData[c];
        layer->ChannelData.Clear();
        layer->ChannelIds.Clear();
    }
    while (psd->Layers.NValues > 0) psd->Layers.DelElement(psd->Layers.NValues - 1);
}

psd_io::~psd_io() { psdFreeLayers(this); }
