/// `comms::cImages`, the start-up hooks of the image library: puts its codecs behind the file
/// service's built-in image and camera entries and installs the renderer's image service.
#pragma once

#include "framework/render/cRender.h"

namespace comms {

class cImages {
public:
    /// Installs the DDS, BMP, JPEG, TGA and PNG codecs and the camera codec in their built-in
    /// places; calling it again changes nothing.
    static void InstallCodecs();
    /// Makes `cRender::s_Images` the image library's service.
    static void InstallImageService();
    /// The service object that `InstallImageService` installs.
    static cRender::ImageService* GetImageService();
};

} // namespace comms
