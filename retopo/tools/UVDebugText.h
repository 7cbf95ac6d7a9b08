/// Debug annotations of the UV preview window: texts anchored at UV points and white UV line
/// pairs, for development; nothing in the program adds them. Escape held during a draw clears
/// the texts.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec2.h"

class DbgUvText : public BaseClass {
public:
    float u = 0, v = 0;
    comms::cStr Text;
    unsigned Colour = 0;
    /// In pixels of the current font; the height is always 12.
    int Width = 0, Height = 12;
    REFLECTED_CLASS(DbgUvText) {}
};

extern ClassArray<DbgUvText> DbgUText;
/// UV points taken in pairs.
extern comms::cList<comms::cVec2> DbgUvLine;

void AddDbgUvText(comms::cVec2 uv, unsigned colour, const char* format, ...);
/// Each text centred on its anchor's screen point.
void DrawUText();
void ClearUvText();
