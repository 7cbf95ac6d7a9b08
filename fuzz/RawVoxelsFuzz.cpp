// Feeds arbitrary bytes as a raw voxel file to the import as the import dialog runs it: the
// layout is guessed from the file (its "RVOX" header), then the voxels are read into a new
// volume. Nothing may crash or read past the file.
#include "FuzzFolder.h"

#include "ClassEngine/reflection/BinFile.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/CoreHooks.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    FuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = FuzzFolder() + "voxels.raw";
    if (!BinFile::SaveWhole(path.c_str(), data, static_cast<long long>(size))) abort();
    int headerSize = 0, bits = 0, sizeX = 0, sizeY = 0, sizeZ = 0;
    if (!VolumeObject::EstimateInitialParameters(path.c_str(), headerSize, bits, sizeX, sizeY, sizeZ)) return 0;
    VolumeObject volume;
    volume.ImportRawVoxels(path.c_str(), headerSize, bits, sizeX, sizeY, sizeZ, 1.0f);
    return 0;
}
