/// A picture of the test's own that stands in for the image class behind the platform's image
/// hooks: channels, size and rows bottom first. Install the hooks, then pass `AsImage(&p)`.
#pragma once

#include "framework/platform/ImageHooks.h"

#include <vector>

namespace {

// The test's own picture stands in for the image class: channels, size, rows bottom first.
struct Picture {
    int channels = 0, width = 0, height = 0;
    std::vector<unsigned char> bottomUp;
};

inline comms::cImage* AsImage(Picture* picture) { return reinterpret_cast<comms::cImage*>(picture); }

inline void InstallPictureHooks() {
    using comms::cImageHooks;
    cImageHooks::Free = [](comms::cImage* image) { *reinterpret_cast<Picture*>(image) = Picture(); };
    cImageHooks::FromTopDownRows = [](comms::cImage* image, int channels, int width, int height,
                                      const unsigned char* rows, int stride) {
        Picture* p = reinterpret_cast<Picture*>(image);
        p->channels = channels;
        p->width = width;
        p->height = height;
        p->bottomUp.clear();
        for (int r = height - 1; r >= 0; --r) p->bottomUp.insert(p->bottomUp.end(), rows + r * stride, rows + r * stride + width * channels);
        return true;
    };
    cImageHooks::ToTopDownRows = [](const comms::cImage& image, int* channels, int* width, int* height,
                                    std::vector<unsigned char>* rows) {
        const Picture& p = reinterpret_cast<const Picture&>(image);
        if (p.channels != 1 && p.channels != 3 && p.channels != 4) return false;
        *channels = p.channels;
        *width = p.width;
        *height = p.height;
        rows->clear();
        const int rowBytes = p.width * p.channels;
        for (int r = p.height - 1; r >= 0; --r) rows->insert(rows->end(), &p.bottomUp[r * rowBytes], &p.bottomUp[r * rowBytes] + rowBytes);
        return true;
    };
}

} // namespace
