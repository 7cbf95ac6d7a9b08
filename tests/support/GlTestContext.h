/// An off-screen OpenGL context on the test display, for tests that draw and read pixels back.
/// Construct it, check `IsValid()`, draw, then `ReadPixel` from the bottom-left origin.
#pragma once

#include <cstdint>

namespace morv_test {

class GlTestContext {
public:
    /// Opens the display named by DISPLAY and makes a width x height double-buffered RGBA8
    /// back buffer (24-bit depth, 8-bit stencil). On failure `IsValid()` is false and `Error()` says why.
    GlTestContext(int width = 64, int height = 64);
    ~GlTestContext();
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    bool IsValid() const { return m_Valid; }
    const char* Error() const { return m_Error; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    /// The pixel at (x, y), y counted from the bottom row, packed 0xAABBGGRR (red in the lowest byte).
    uint32_t ReadPixel(int x, int y) const;

private:
    struct Impl;
    Impl* m_Impl = nullptr;
    bool m_Valid = false;
    const char* m_Error = "";
    int m_Width;
    int m_Height;
};

} // namespace morv_test
