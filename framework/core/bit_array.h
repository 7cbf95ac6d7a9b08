/// `bit_array`, a width x height grid of bits. Bit (x, y) is bit (i & 7) of byte (i >> 3) with
/// i = x + y * width; positions outside the grid read as the fill value it was created with.
#pragma once

class bit_array {
public:
    unsigned char* data = nullptr;
    int width = 0;
    int height = 0;
    bool fill = false;

    bit_array() = default;
    bit_array(const bit_array&) = delete;
    bit_array& operator=(const bit_array&) = delete;
    ~bit_array();

    /// Releases the old bits and makes a grid with every bit equal to `fill`. When memory runs
    /// out the grid is 0 x 0.
    void Create(int width, int height, bool fill);
    /// The bit at (x, y); `fill` outside the grid.
    bool get(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return fill;
        const int i = x + y * width;
        return (data[i >> 3] >> (i & 7)) & 1;
    }
    /// Sets the bit at (x, y); ignored outside the grid.
    void set(int x, int y, bool value) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        const int i = x + y * width;
        if (value)
            data[i >> 3] |= static_cast<unsigned char>(1u << (i & 7));
        else
            data[i >> 3] &= static_cast<unsigned char>(~(1u << (i & 7)));
    }
};
