// The emulated device for the device-path tests: present and set up for each test, records
// staged from density functions, and the batch read back after a pass.
#pragma once

#include "MC/cuda/CudaCore.h"
#include "MC/cuda/CudaState.h"
#include "framework/platform/cLog.h"
#include "framework/platform/cuda/DeviceRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cudatest {

struct Device : ::testing::Test {
    void SetUp() override {
        devrt::Emulation::SetDevicePresent(true);
        ASSERT_TRUE(init_cuda());
    }
    void TearDown() override {
        devrt::Emulation::Reset();
        devrt::Emulation::SetDevicePresent(false);
    }
};

// Stages record i as cell (cx, cy, cz) with densities f(voxel x, y, z).
template <class F>
void Stage(int i, int cx, int cy, int cz, F f) {
    HostCellRecord& r = GetHostCells()[i];
    r = HostCellRecord{};
    r.x = cx, r.y = cy, r.z = cz;
    for (int k = 0; k < 9; ++k)
        for (int j = 0; j < 9; ++j)
            for (int x = 0; x < 9; ++x)
                r.Samples[x + 9 * j + 81 * k] = static_cast<unsigned short>(f(8 * cx + x, 8 * cy + j, 8 * cz + k));
}

inline void Uniform(int i, int cx, int cy, int cz, unsigned short value) {
    Stage(i, cx, cy, cz, [value](int, int, int) { return value; });
}

// The density of local point (x, y, z) of record i of batch A.
inline unsigned short Sample(int i, int x, int y, int z) { return cuRawCells[i].Samples[x + 9 * y + 81 * z]; }

// A pen image of `value` everywhere.
inline void PenImage(float value) {
    static std::vector<float> image;
    image.assign(16 * 16, value);
    AssignPenTexture(image.data(), 16, 16, 0);
}

// How many times `text` occurs in the log so far.
inline int LogLines(const char* text) {
    const std::string log = comms::cLog::GetLog()->ToCharPtr();
    int n = 0;
    for (std::size_t p = log.find(text); p != std::string::npos; p = log.find(text, p + 1)) ++n;
    return n;
}

} // namespace cudatest
