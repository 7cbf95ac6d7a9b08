/*
 * Keeps an image's size and channel count but no samples, so pixels read 0 even after SetPixel.
 */
#include "framework/scene/tiff_io.h"

bool tiff_io::read(const char*) { return false; }

bool tiff_io::write(const char*) { return false; }

bool tiff_io::Create(int w, int h, int channels, int) {
    m_Width = w;
    m_Height = h;
    m_Channels = channels;
    return true;
}

float tiff_io::GetPixel(int, int, int) const { return 0; }

void tiff_io::SetPixel(int, int, float, int) {}
