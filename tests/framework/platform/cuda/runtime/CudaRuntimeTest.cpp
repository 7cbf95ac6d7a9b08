// The device runtime over the CUDA runtime on a machine without a graphics device (skipped where
// one answers): every call reports the missing device, hands out nothing and writes nothing.
#include "framework/platform/cuda/DeviceRuntime.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

void Kernel(int*) {}

TEST(CudaRuntime, WithoutADeviceEveryCallSaysSoAndTouchesNothing) {
    if (devrt::DevicePresent()) GTEST_SKIP() << "a graphics device answers here";
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(devrt::Malloc(&p, 64), devrt::Status::NoDevice);
    EXPECT_EQ(p, nullptr);
    devrt::Array2D* a = reinterpret_cast<devrt::Array2D*>(1);
    EXPECT_EQ(devrt::MallocArray(&a, 16, 16), devrt::Status::NoDevice);
    EXPECT_EQ(a, nullptr);
    int host[4] = {1, 2, 3, 4}, other[4] = {5, 6, 7, 8};
    const struct {
        const char* what;
        std::function<devrt::Status()> call;
    } calls[] = {
        {"copy to the device", [&] { return devrt::CopyToDevice(other, host, sizeof host); }},
        {"copy to the host", [&] { return devrt::CopyToHost(host, other, sizeof host); }},
        {"copy on the device", [&] { return devrt::CopyOnDevice(other, host, sizeof host); }},
        {"memset", [&] { return devrt::Memset(other, 0, sizeof other); }},
        {"launch", [&] { return devrt::Launch({1, 1}, {1, 1}, Kernel, host); }},
    };
    for (const auto& c : calls) EXPECT_EQ(c.call(), devrt::Status::NoDevice) << c.what;
    EXPECT_EQ(host[0], 1);
    EXPECT_EQ(other[0], 5);
    // A launch the device could never run is refused before the runtime is asked.
    EXPECT_EQ(devrt::Launch({1, 1}, {32, 17}, Kernel, host), devrt::Status::LaunchConfig);
    // Null ends are refused as copies, whatever the device.
    EXPECT_EQ(devrt::CopyToDevice(nullptr, host, 4), devrt::Status::Copy);
    devrt::Free(nullptr);
    devrt::FreeArray(nullptr);
}

} // namespace
