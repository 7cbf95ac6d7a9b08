/*
 * Gathers the characters used by the XML text tables in the Symgen folder and writes their codes
 * to a list, then logs their count and sum. Each table is loaded into the global
 * `TextManager::Text`, so a run that finds files leaves that table empty and `EnableUnicode` at 0.
 */
#include "ui/widgets/TextManager.h"

#include "framework/core/TextEncodings.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/FileLists.h"
#include "framework/platform/cIO.h"

#include <iconv.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The encoding mode a dump input names in its "ENCODING" text.
int DumpEncoding(const char* name) {
    static const struct {
        const char* Name;
        int Mode;
    } kModes[] = {{"GB2312", 1}, {"UTF8", 2}, {"Shift_JIS", 3}, {"RUS", 4}, {"POLISH", 5}, {"CP949", 7}};
    // The match is exact and case-sensitive: "utf8" or an unknown name ends in mode 0.
    for (const auto& m : kModes) {
        if (std::strcmp(name, m.Name) == 0) return m.Mode;
    }
    return 0;
}

// Flags the Unicode codes of the defined bytes 0x80-0xFF of a single-byte character set.
void FlagUpperHalf(const char* charset, std::vector<bool>& flags) {
    iconv_t cd = iconv_open("UTF-32LE", charset);
    if (cd == reinterpret_cast<iconv_t>(-1)) return;
    for (int b = 0x80; b <= 0xFF; b++) {
        char in[1] = {static_cast<char>(b)};
        unsigned char out[8] = {};
        char* inp = in;
        char* outp = reinterpret_cast<char*>(out);
        size_t inLeft = 1, outLeft = sizeof(out);
        // Puts the converter back in its initial state, so a byte that failed cannot affect the
        // next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // Bytes the character set leaves undefined fail to convert and are skipped.
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1)) continue;
        // Byte 0xA3 of ISO-8859-2 arrives as 41 01 00 00 and becomes 0x0141.
        const unsigned code = out[0] | out[1] << 8 | out[2] << 16 | static_cast<unsigned>(out[3]) << 24;
        if (code < flags.size()) flags[code] = true;
    }
    iconv_close(cd);
}

} // namespace

void DumpGlyphList() {
    ClassArray<_str> files;
    CreateSortedFileList("Symgen\\", "*.xml", files, false);
    if (files.NValues == 0) return;
    std::vector<bool> flags(65536, false);
    for (int f = 0; f < files.NValues; f++) {
        TextManager::Text.reset_class(&TextManager::Text);
        if (!TextManager::Text.ReadFromFile(comms::cIO::EnsureAbsolutePath(files[f]->GetText()).m_Str)) TextManager::Text.reset_class(&TextManager::Text);
        TextManager::CreateTextIndex();
        // The encoding name is looked up in mode 0, not in a mode left from before; only then does
        // the file's own mode apply to its texts.
        EnableUnicode = 0;
        EnableUnicode = DumpEncoding(TextManager::GetText("ENCODING"));
        for (int i = 0; i < TextManager::Text.NValues; i++) {
            for (const char* p = TextManager::Text[i]->Text.GetText(); *p;) {
                int length = 1;
                const unsigned code = ReadUTF8(p, length);
                if (code < flags.size()) flags[code] = true;
                // Stepping at least one byte keeps the loop moving when no length is reported.
                p += length > 0 ? length : 1;
            }
        }
        EnableUnicode = 0;
        TextManager::Text.reset_class(&TextManager::Text);
    }
    // The index is rebuilt because the table it was made from has just been emptied.
    TextManager::CreateTextIndex();
    // The lookups of "ENCODING" added it to a borrowed table; that table is gone.
    MustWriteText = false;

    FILE* list = OpenFILE("Symgen\\list.txt", "w");
    if (list == nullptr) return;
    FlagUpperHalf("ISO-8859-2", flags);
    FlagUpperHalf("CP1250", flags);
    int count = 0;
    unsigned sum = 0;
    for (int code = 33; code <= 65535; code++) {
        // Codes 34-255 and 894-1257 are listed even if no text uses them, except 133, which is
        // always left out; 33 needs a flag.
        const bool always = (code >= 894 && code <= 1257) || (code >= 34 && code <= 255);
        if (code == 133 || !(always || flags[code])) continue;
        std::fprintf(list, "%04X\n", code);
        count++;
        // All codes up to 65535 add up to 2147450880, so the sum cannot overflow. It ignores
        // order, and different lists can share one.
        sum += static_cast<unsigned>(code);
    }
    CloseFILE(list);
    FILE* log = OpenFILE("Symgen\\log.txt", "a");
    if (log == nullptr) return;
    std::fprintf(log, "%d symbols, hash:%X\n", count, sum);
    CloseFILE(log);
}
