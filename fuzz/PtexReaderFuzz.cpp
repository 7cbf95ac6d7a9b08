// Feeds arbitrary bytes to the Ptex reader: it must refuse or read them without crashing, hanging
// or touching memory outside its blocks; every face of a texture it accepts gives its texels.
#include "FuzzFolder.h"

#include "framework/meshes/PtexFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;
    const std::string path = FuzzFolder() + "input.ptx";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        abort();
    }
    std::string error;
    comms::PtexTexture* t = comms::PtexTexture::open(path.c_str(), error, false);
    if (t == nullptr) {
        if (error.empty()) abort();
        return 0;
    }
    for (int i = 0; i < t->numFaces(); ++i) {
        const comms::PtexFaceInfo& f = t->getFaceInfo(i);
        std::vector<unsigned char> texels(size_t(f.Width()) * size_t(f.Height()) * size_t(t->numChannels()) *
                                          size_t(comms::PtexSampleSize(t->dataType())));
        t->getData(i, texels.data(), 0);
    }
    t->metaInts("PtexFaceVertIndices");
    t->metaFloats("PtexVertPositions");
    t->release();
    return 0;
}
