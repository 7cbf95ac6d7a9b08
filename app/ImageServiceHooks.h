/// The core library's image services answered by the layers above it: text drawn into images
/// by the platform's system font, their pixels read from the image class, and pixel dumps saved
/// through the drawing facade's image files.
#pragma once

void InstallImageServiceHooks();
