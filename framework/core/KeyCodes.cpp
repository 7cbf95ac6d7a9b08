/*
 * Maps key codes to virtual keys and back through two arrays, and virtual keys to names and back
 * through a table searched from its top. `InitWinCodes` fills both arrays from one constant list,
 * and the two code lookups run it themselves when the arrays are still empty. Hotkey texts take a
 * separate path: the widget hook supplies key and modifiers, and `FormatHotKey` joins them with
 * the key's name.
 */
#include "framework/core/KeyCodes.h"

#include <cstdio>
#include <cstring>

// All zero until `InitWinCodes` runs. Entry 0 then holds 27, so the lookups use a 0 there as the
// sign that the tables are not built; the first entry of the key list must therefore stay nonzero.
int WinCodes[96];
// Before `InitWinCodes` runs, every entry is 0, which would read as code 0 (Esc) for any key.
int WinCodesInv[256];

namespace {

// Virtual keys in the order of the platform's key table.
const int kVirtualKeys[kFrameworkKeyCodes] = {
    27,                                                                  // Esc
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123,          // F1-F12
    48,  49,  50,  51,  52,  53,  54,  55,  56,  57,                     // 0-9
    189, 187,                                                            // - =
    8,   9,   20,  45,  46,                                              // BackSpace Tab CapsLock Insert Delete
    36,  35,  33,  34,                                                   // Home End PageUp PageDown
    38,  40,  37,  39,                                                   // Up Down Left Right
    220, 13,                                                             // \ Enter
    219, 221, 186, 222, 188, 190, 191,                                   // [ ] ; ' , . /
    16,  17,  18,  32,                                                   // Shift Control Alt Space
    192,                                                                 // ~
    65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,      // A-M
    78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,      // N-Z
    96,  97,  98,  99,  100, 101, 102, 103, 104, 105,                    // NumPad0-9
    107, 109, 106, 111, 110,                                             // numeric + - * / .
    1,   2,   4};                                                        // mouse buttons

struct KeyName {
    int vk;
    const char* name;
};

// Row order matters where a key or name repeats, since both searches stop at the first match. Key
// 188 is listed as "<" and later as ",", so `GetKeyName` answers "<", while `GetKeyByName` accepts
// either name and gives 188. Moving such rows changes the name under which a hotkey is saved.
const KeyName kKeyNames[] = {
    {48, "0"},      {49, "1"},     {50, "2"},     {51, "3"},     {52, "4"},     {53, "5"},     {54, "6"},
    {55, "7"},      {56, "8"},     {57, "9"},     {65, "A"},     {66, "B"},     {67, "C"},     {68, "D"},
    {69, "E"},      {70, "F"},     {71, "G"},     {72, "H"},     {73, "I"},     {74, "J"},     {75, "K"},
    {76, "L"},      {77, "M"},     {78, "N"},     {79, "O"},     {80, "P"},     {81, "Q"},     {82, "R"},
    {83, "S"},      {84, "T"},     {85, "U"},     {86, "V"},     {87, "W"},     {88, "X"},     {89, "Y"},
    {90, "Z"},      {13, "ENTER"}, {27, "ESC"},   {96, "NUM0"},  {97, "NUM1"},  {98, "NUM2"},  {99, "NUM3"},
    {100, "NUM4"},  {101, "NUM5"}, {102, "NUM6"}, {103, "NUM7"}, {104, "NUM8"}, {105, "NUM9"}, {112, "F1"},
    {113, "F2"},    {114, "F3"},   {115, "F4"},   {116, "F5"},   {117, "F6"},   {118, "F7"},   {119, "F8"},
    {120, "F9"},    {121, "F10"},  {34, "PGDN"},  {33, "PGUP"},  {36, "HOME"},  {35, "END"},   {45, "INS"},
    {107, "NUM+"},  {109, "NUM-"}, {106, "NUM*"}, {111, "NUM/"}, {188, "<"},    {190, ">"},    {191, "?"},
    {122, "F11"},   {123, "F12"},  {192, "`~"},   {32, "SPACE"}, {8, "BACK"},   {19, "PAUSE"}, {46, "DELETE"},
    {219, "["},     {221, "]"},    {186, ";"},    {222, "'"},    {188, ","},    {190, "."},    {191, "/"},
    {37, "Left"},   {39, "Right"}, {38, "Up"},    {40, "Down"},  {91, "LWin"},  {92, "RWin"},  {93, "App"},
    {164, "LMemu"}, {165, "RMenu"}, {9, "Tab"},   {8, "Back"},   {189, "-"},    {187, "+"},    {1, "LMB"},
    {2, "RMB"},     {4, "MMB"},    {17, "CTRL"},  {18, "ALT"},   {16, "SHIFT"}};

// Adding or removing a row requires changing this count too.
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == 103, "the key-name table has 103 rows");

} // namespace

void InitWinCodes() {
    std::memcpy(WinCodes, kVirtualKeys, sizeof WinCodes);
    // The fill with -1 has to come first: 0 is a real code, so keys without a code need a
    // different mark.
    for (int& entry : WinCodesInv) entry = -1;
    // Inverts the list, for example code 52 holds 65 (A), so entry 65 becomes 52. The virtual keys
    // in the list must stay distinct and below 256, or a later code would replace an earlier one
    // or the write would miss the array.
    for (int code = 0; code < kFrameworkKeyCodes; ++code) WinCodesInv[WinCodes[code]] = code;
}

int GetCodeByVK(int vk) {
    if (vk < 0 || vk > 254) return -1;
    // The tables are constant, so a query before start-up builds them rather than answer wrongly.
    if (WinCodes[0] == 0) InitWinCodes();
    return WinCodesInv[vk];
}

int GetVKByCode(int code) {
    if (code < 0 || code >= kFrameworkKeyCodes) return -1;
    if (WinCodes[0] == 0) InitWinCodes();
    return WinCodes[code];
}

const char* GetKeyName(unsigned short vk) {
    for (const KeyName& row : kKeyNames) {
        if (row.vk == vk) return row.name;
    }
    return "";
}

int GetKeyByName(const char* name) {
    if (name == nullptr) return 0;
    for (const KeyName& row : kKeyNames) {
        // The comparison is case-sensitive: "Tab" gives 9, but "TAB" matches no row and gives 0.
        if (std::strcmp(row.name, name) == 0) return row.vk;
    }
    return 0;
}

const char* FormatHotKey(char* buffer, int size, int vk, bool ctrl, bool alt, bool shift, const char* open,
                         const char* close) {
    // With no room even for a terminator the buffer is left untouched and a constant empty text is
    // returned.
    if (size <= 0) return "";
    // Terminating first means that key 0 returns an empty text whatever the buffer held before.
    buffer[0] = '\0';
    if (vk == 0) return buffer;
    // Key 46 with Ctrl and Shift between brackets becomes "[CTRL+SHIFT+DELETE]". `snprintf` cuts
    // at `size` and still writes the terminator.
    std::snprintf(buffer, static_cast<size_t>(size), "%s%s%s%s%s%s", open, ctrl ? "CTRL+" : "", alt ? "ALT+" : "",
                  shift ? "SHIFT+" : "", GetKeyName(static_cast<unsigned short>(vk)), close);
    return buffer;
}

namespace {

// A null widget or an uninstalled hook leaves `vk` at 0, which `FormatHotKey` turns into an empty
// text without the brackets.
const char* WidgetHotKey(char* buffer, int size, BaseWidget* widget, const char* open, const char* close) {
    int vk = 0;
    bool ctrl = false, alt = false, shift = false;
    if (widget != nullptr && HotKeyHooks::GetWidgetHotKey != nullptr) HotKeyHooks::GetWidgetHotKey(widget, vk, ctrl, alt, shift);
    return FormatHotKey(buffer, size, vk, ctrl, alt, shift, open, close);
}

} // namespace

const char* GetHotKeyHelper(BaseWidget* widget) {
    static char buffer[64];
    return WidgetHotKey(buffer, sizeof buffer, widget, "[", "]");
}

const char* GetHotKeyHelperQ(BaseWidget* widget) {
    // This buffer is separate from the one in `GetHotKeyHelper`, so a result of each can be used
    // side by side.
    static char buffer[64];
    return WidgetHotKey(buffer, sizeof buffer, widget, "'", "'");
}
