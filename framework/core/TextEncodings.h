/// Text encodings of the interface texts: the encoding mode chosen by the language's
/// "ENCODING" text, and the decoding of one character from a byte string in that mode. The
/// two-byte Chinese, Japanese and Korean encodings go through the C library's converter.
/// Main thread only (the converters are kept open between calls).
#pragma once

#include <cwchar>

/// The encoding mode: 0 bytes, 1 "GB2312", 2 "UTF8", 3 "Shift_JIS", 4 "RUS" (Windows-1251
/// Cyrillic), 5 "POLISH" (ISO 8859-2), 6 "Win1250", 7 "CP949".
extern int EnableUnicode;

/// The glyph table of the loaded glyph fonts (65,536 glyph indices, 65535 for none), null until
/// a glyph font is loaded; without it every text reads one byte per character.
extern unsigned short* UniTbl;

/// The mode named by an "ENCODING" text (compared exactly); 0 for any other text or null.
int GetEncodingModeByName(const char* name);
/// Sets `EnableUnicode` from the localised text of the ID "ENCODING".
void SetEncodingFromLanguage();

/// The code of the character at `text` in the current mode; `length` receives its bytes (1 or
/// more). Without a glyph table, in mode 0, or for the byte 0x85, one byte stands for itself.
unsigned int ReadUTF8(const char* text, int& length);

/// Decodes one UTF-8 character of at most `count` bytes (1 to 6 byte forms): the bytes used,
/// 0 for a null text, -1 for an invalid, overlong or cut-off sequence or a count of 0.
int mbtowc2(wchar_t* out, const char* text, unsigned long count);
/// The same operation as `mbtowc2`.
int utf8(wchar_t* out, const char* text, unsigned long count);
/// One character of CP936 text: 2 when the first two bytes are non-zero and convert to exactly
/// one character, else 1 with the first byte itself in `out`.
int gb2312(wchar_t* out, const char* text, unsigned long count);
/// The same for SHIFT_JIS text.
int Shift_JIS(wchar_t* out, const char* text, unsigned long count);
/// The same for CP949 (Unified Hangul Code) text within its defined lead and trail ranges.
int CP949(wchar_t* out, const char* text, unsigned long count);

/// Nothing calls these; they convert nothing.
int ConvToWC(const char* text, wchar_t* out, int count);
void InpStringW(void* data);
