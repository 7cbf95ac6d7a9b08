/// `tiff_io`: reader and writer of float TIFF images (channels 0..1, rows top-down).
/// Stand-in until the TIFF codec lands: every file is refused (`read` and `write` are false).
#pragma once

class tiff_io {
public:
    /// Loads the file; false when it cannot be read.
    bool read(const char* path);
    /// Writes the image; false when it cannot be written.
    bool write(const char* path);
    /// A new image of w x h with `channels` channels of `bits` bits each.
    bool Create(int w, int h, int channels, int bits);
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetNumChannels() const { return m_Channels; }
    float GetPixel(int x, int y, int channel) const;
    void SetPixel(int x, int y, float value, int channel);

private:
    int m_Width = 0, m_Height = 0, m_Channels = 0;
};
