/// The UV-set commands' helpers: the record of the new-UV-set dialog, its texture size list and
/// the bounded text prompt the rename and add commands ask through.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_str.h"

/// The record edited in the dialog of `add_new_uvset`: the name and both sizes as indices into
/// "UVTEXTURE_SIZE_ENUM" (value i is 64 << i texels).
class UV_set_params : public BaseClass {
public:
    _str UV_SetName;
    int TEXTURE_SIZE_X = 0;
    int TEXTURE_SIZE_Y = 0;

    REFLECTED_CLASS(UV_set_params) {
        REG_AUTO(UV_SetName);
        REG_ENUM(_index, TEXTURE_SIZE_X, "UVTEXTURE_SIZE_ENUM");
        REG_ENUM(_index, TEXTURE_SIZE_Y, "UVTEXTURE_SIZE_ENUM");
    }
};

/// Clears "UVTEXTURE_SIZE_ENUM" and fills it with "64" ... "8192", values 0 to 7.
void FillUVTextureSizes();
/// The size list's index proposed for a texture side: 0 up to 64, else the doublings of 64 that
/// reach at least the side, at most 7.
int UVTextureSizeIndex(int texels);
/// The one-line prompt at the centre of the widget that issued the command, starting from the
/// text in `buffer`; on confirmation `buffer` holds the entry cut to `maxLength` characters.
/// False (buffer unchanged) when the user cancels.
bool PromptUVName(char* buffer, int maxLength);
