/// Case helpers of the application's modules for byte texts: only the ASCII letters change case
/// and compare without case; every other byte stays as it is.
#pragma once

/// Turns a to z into A to Z in place; returns the text.
char* strupr(char* text);
/// Turns A to Z into a to z in place; returns the text.
char* strlwr(char* text);
/// -1, 0 or 1, ignoring the case of A to Z.
int stricmp(const char* a, const char* b);
int _stricmp(const char* a, const char* b);
/// The same over at most `count` characters.
int strnicmp(const char* a, const char* b, int count);
