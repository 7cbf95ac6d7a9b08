/// Tips whose text is a code: "@@@PEN" or "@@@STR" and an index show that pen shape's or strip's
/// full thumbnail; other codes are drawn by the tool that claims them.
#pragma once

/// The size of the tip `text`: the first installed tool (registry order) that knows the tip
/// decides and the answer is true; otherwise 390 x 96 and false.
bool GetSpecificHintRect(const char* text, int& width, int& height);
/// Draws the tip `text` in the rectangle; an index outside the shapes or strips draws nothing.
void HandleSpecificHints(int x, int y, int width, int height, const char* text);
/// Points the widget system's tip hooks at the two above.
void InstallSpecialHintHooks();
