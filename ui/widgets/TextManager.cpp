/*
 * Turns text ids into the words shown on screen. `Text` is the user's table from text.xml and
 * `Text2` the shipped English one; each has a hash index that stores positions in its table.
 * `GetText` loads both on first use, looks in the user's table, then in the English one, and adds
 * what it did not find to the user's table. Such additions only raise `MustWriteText`;
 * `ProcessWriteText` does the saving. The rest replaces words by a list and shortens strings to a
 * pixel width.
 */
#include "ui/widgets/TextManager.h"

#include "framework/core/TextEncodings.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/GlyphFonts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

ClonesArray<TextItem> TextManager::Text;
TextHashIndex TextManager::TextIndex;
ClonesArray<TextItem> TextManager::Text2;
TextHashIndex TextManager::TextIndex2;
int (*TextManager::CharWidth)(unsigned short code) = &GetUCharWidth;
bool MustWriteText = false;
ClassArray<reps> RepStrings;
int Cursors[11] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

namespace {

bool s_InitDone = false;

const char* kCurrentFile = "text.xml";
const char* kEnglishFile = "Languages/English.xml";

// Language files follow the framework's path rules, like every other file of the program.
comms::cStr FullPath(const char* path) { return comms::cIO::EnsureAbsolutePath(path); }

void ReadTable(ClonesArray<TextItem>& table, const char* path) {
    table.reset_class(&table);
    // The second reset drops whatever a failed read left behind, so the table is either complete
    // or empty.
    if (!table.ReadFromFile(FullPath(path).m_Str)) table.reset_class(&table);
}

int FindIn(const ClonesArray<TextItem>& table, const TextHashIndex& index, const char* id) {
    return index.Find(table, TextManager::GetTextHash(id), id);
}

// Width of a text as the sum of its characters in the current encoding.
int StringWidth(const char* text) {
    int width = 0;
    for (const char* p = text; *p;) {
        int length = 1;
        const unsigned code = ReadUTF8(p, length);
        width += TextManager::CharWidth(static_cast<unsigned short>(code));
        // Advances by at least one byte, so a character reported with length 0 cannot hold the
        // loop in place.
        p += length > 0 ? length : 1;
    }
    return width;
}

// Copies at most size - 5 bytes, leaving room for the shortening mark.
void CopyForLimit(const char* source, char* destination, int size) {
    // Callers refuse sizes below 6, so there is room for at least one byte; a buffer of 256 takes
    // up to 251.
    const int room = size - 5;
    int n = 0;
    if (source != nullptr) {
        while (n < room && source[n] != 0) n++;
        std::memcpy(destination, source, static_cast<size_t>(n));
    }
    destination[n] = 0;
}

// Brings the user's table up to date with the shipped one, so that texts added by an update, and
// texts of ids that an earlier run looked up before they were shipped, show: every shipped id the
// user's table lacks is added, and an entry whose text is still its own id takes the shipped
// text. Texts the user gave (anything but the bare id) stay. True when the table changed.
bool RefreshFromShipped() {
    bool changed = false;
    for (int i = 0; i < TextManager::Text2.NValues; i++) {
        const TextItem* shipped = TextManager::Text2[i];
        if (shipped == nullptr) continue;
        const char* id = shipped->ID.GetText();
        const int found = FindIn(TextManager::Text, TextManager::TextIndex, id);
        if (found >= 0) {
            TextItem* own = TextManager::Text[found];
            // The second comparison matters when the shipped text is itself just the id: without
            // it the table would count as changed, and be written again, after every load.
            if (std::strcmp(own->Text.GetText(), id) == 0 && std::strcmp(shipped->Text.GetText(), id) != 0) {
                own->Text.Assign(shipped->Text.GetText());
                changed = true;
            }
            continue;
        }
        TextItem* item = new TextItem;
        item->ID.Assign(id);
        item->Text.Assign(shipped->Text.GetText());
        const int index = TextManager::Text.Add(item);
        if (index < 0) {
            delete item;
            break;
        }
        // Indexed at once, so a shipped id that occurs twice is found the second time and not
        // added again.
        TextManager::TextIndex.Insert(TextManager::GetTextHash(id), index, false);
        changed = true;
    }
    return changed;
}

} // namespace

// The index keeps positions, not items, so it has to be rebuilt with `CreateTextIndex` when
// entries move or the tables are reloaded. Of two nodes with the same id, the one nearer the head
// of the chain is found.
void TextHashIndex::Insert(unsigned hash, int index, bool atHead) {
    if (m_Buckets.empty()) m_Buckets.resize(kBuckets);
    auto& chain = m_Buckets[hash % kBuckets];
    if (atHead) chain.insert(chain.begin(), {hash, index});
    else chain.push_back({hash, index});
}

int TextHashIndex::Find(const ClonesArray<TextItem>& table, unsigned hash, const char* id) const {
    if (m_Buckets.empty()) return -1;
    for (const auto& node : m_Buckets[hash % kBuckets]) {
        // Different hashes share a bucket, so the full hash is compared before the costlier string
        // comparison. Positions beyond the table are skipped.
        if (node.first != hash || node.second < 0 || node.second >= table.NValues) continue;
        const TextItem* item = table[node.second];
        if (item != nullptr && std::strcmp(item->ID.GetText(), id) == 0) return node.second;
    }
    return -1;
}

unsigned TextManager::GetTextHash(const char* id) {
    if (id == nullptr) return 0;
    const int n = static_cast<int>(std::strlen(id));
    unsigned h = 0;
    for (int i = 0; i < n; i++) {
        const int c = static_cast<signed char>(id[i]);
        // Each character is weighted by its successor and its place, so order counts: "AB" gives
        // 65 * 103 + 66 * 37 * 2 = 11579 and "BA" 11542. For the last character the successor is
        // the terminating zero. Reading bytes as signed gives the same hash whether plain `char`
        // is signed or not.
        const int next = static_cast<signed char>(id[i + 1]);
        h += static_cast<unsigned>(c) * static_cast<unsigned>(next + 37) * static_cast<unsigned>(i + 1);
        // Mixes in four bytes at a time for ids longer than 4 characters. With 5 characters only i
        // = 0 qualifies and reads bytes 0 to 3.
        if (i < n - 4) {
            const unsigned char* b = reinterpret_cast<const unsigned char*>(id + i);
            h ^= static_cast<unsigned>(b[0]) | static_cast<unsigned>(b[1]) << 8 | static_cast<unsigned>(b[2]) << 16 |
                 static_cast<unsigned>(b[3]) << 24;
        }
    }
    return h;
}

void TextManager::CreateTextIndex() {
    TextIndex.Clear();
    TextIndex2.Clear();
    // Nodes are appended in table order, so of two entries with the same id the earlier one is
    // found.
    for (int i = 0; i < Text.NValues; i++) {
        if (Text[i] != nullptr) TextIndex.Insert(GetTextHash(Text[i]->ID.GetText()), i, false);
    }
    for (int i = 0; i < Text2.NValues; i++) {
        if (Text2[i] != nullptr) TextIndex2.Insert(GetTextHash(Text2[i]->ID.GetText()), i, false);
    }
}

void TextManager::Reload() {
    ReadTable(Text, kCurrentFile);
    ReadTable(Text2, kEnglishFile);
    CreateTextIndex();
    // Has to follow the indexing, because the refresh searches the user's table through its index
    // and extends it.
    if (RefreshFromShipped()) MustWriteText = true;
}

void TextManager::Init() {
    if (s_InitDone) return;
    // Set before the loading starts, so a text lookup made during it would not start it again.
    s_InitDone = true;
    if (Text.NValues != 0) return;
    static const int kCursorShapes[11] = {-1, 6, 2, 3, 4, 5, 10, 9, -1, 8, -1};
    std::memcpy(Cursors, kCursorShapes, sizeof(Cursors));
    _get_cmemb(static_cast<TextItem*>(nullptr), "TextItem");
    DumpGlyphList();
    LoadRepStrings();
    Reload();
}

const char* TextManager::GetText(const char* id) {
    if (id == nullptr) return "";
    // Such strings are taken as literal text and never enter the table. The result points into the
    // caller's string, also for the "#" form, where "#Open" gives "Open", and lives only as long
    // as that string.
    if (id[0] == 0 || id[0] == ' ') return id;
    if (id[0] == '#') return id + 1;
    Init();
    const int found = FindIn(Text, TextIndex, id);
    if (found >= 0) return Text[found]->Text.GetText();
    const int english = FindIn(Text2, TextIndex2, id);

    // An unknown id gets an entry of its own, with the English text or else the bare id, so it
    // appears in text.xml where it can be edited.
    TextItem* item = new (std::nothrow) TextItem;
    if (item == nullptr) return english >= 0 ? Text2[english]->Text.GetText() : id;
    item->ID.Assign(id);
    item->Text.Assign(english >= 0 ? Text2[english]->Text.GetText() : id);
    // Makes a file name presentable: the part from the last point on is dropped and all but the
    // first letter lowered, so "MAIN.XML" becomes "Main".
    if (std::strstr(id, ".XML") != nullptr) {
        char* text = item->Text.GetBuffer();
        if (text != nullptr) {
            if (char* point = std::strrchr(text, '.')) *point = 0;
            for (char* p = text + (text[0] != 0 ? 1 : 0); *p; ++p) {
                *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
            }
            // `text` points into the very string that is assigned next, so the shortened words go
            // through a copy.
            _str shortened(text);
            item->Text.Assign(shortened.GetText());
        }
    }
    const int index = Text.Add(item);
    if (index < 0) {
        delete item;
        return english >= 0 ? Text2[english]->Text.GetText() : id;
    }
    TextIndex.Insert(GetTextHash(id), index, true);
    MustWriteText = true;
    return item->Text.GetText();
}

// The reverse lookup walks the whole table. When several ids share a text the first one is
// returned, and an unknown text comes back unchanged.
const char* TextManager::GetID(const char* text) {
    Init();
    if (text == nullptr) return "";
    for (int i = 0; i < Text.NValues; i++) {
        if (Text[i] != nullptr && std::strcmp(Text[i]->Text.GetText(), text) == 0) return Text[i]->ID.GetText();
    }
    return text;
}

void ProcessWriteText() {
    if (!MustWriteText) return;
    // A failed write keeps the flag, so the next frame tries again; it is reported once.
    static bool reported = false;
    if (TextManager::Text.WriteToFile(FullPath(kCurrentFile).m_Str)) {
        MustWriteText = false;
        reported = false;
    } else if (!reported) {
        reported = true;
        comms::cLog::Message("Cannot write %s", FullPath(kCurrentFile).m_Str);
    }
}

void LoadRepStrings() {
    RepStrings.reset_class(&RepStrings);
    FILE* file = OpenFILE("Languages\\replace.txt", "r");
    if (file == nullptr) return;
    char from[256], to[256];
    // The width limits keep each word within its 256-byte buffer. Words are split at white space,
    // so neither side of a pair can contain a blank, and reading ends at the first incomplete
    // pair.
    while (std::fscanf(file, "%255s %255s", from, to) == 2) {
        reps* pair = new (std::nothrow) reps;
        if (pair == nullptr) break;
        // Words longer than their field are cut.
        std::memcpy(pair->from, from, std::min(std::strlen(from), sizeof(pair->from) - 1));
        std::memcpy(pair->to, to, std::min(std::strlen(to), sizeof(pair->to) - 1));
        if (RepStrings.Add(pair) < 0) {
            delete pair;
            break;
        }
    }
    CloseFILE(file);
}

void ReplaceAll(_str& text) {
    // Pairs work one after another, so a later pair also sees what an earlier one put in. Within
    // one pair the search goes on behind the replaced word, so replacing "a" with "aa" still ends.
    for (int r = 0; r < RepStrings.NValues; r++) {
        const reps* pair = RepStrings[r];
        const size_t fromLength = std::strlen(pair->from);
        // An empty search word would match at every position without moving on.
        if (fromLength == 0 || std::strstr(text.GetText(), pair->from) == nullptr) continue;
        const size_t toLength = std::strlen(pair->to);
        std::string result;
        const char* p = text.GetText();
        while (const char* hit = std::strstr(p, pair->from)) {
            result.append(p, static_cast<size_t>(hit - p));
            result.append(pair->to, toLength);
            p = hit + fromLength;
        }
        result += p;
        text.Assign(result.c_str());
    }
}

void LimitString(const char* source, char* destination, int size, int maxWidth) {
    if (destination == nullptr || size < 6) return;
    CopyForLimit(source, destination, size);
    // Texts of up to three bytes are left whole even when they are too wide.
    if (maxWidth < 0 || std::strlen(destination) <= 3 || StringWidth(destination) <= maxWidth) return;
    const int mark = TextManager::CharWidth(133);
    int sum = 0;
    for (char* p = destination; *p;) {
        int length = 1;
        const unsigned code = ReadUTF8(p, length);
        const int w = TextManager::CharWidth(static_cast<unsigned short>(code));
        // Keeps room for the mark before accepting a character. With all widths 8 and a limit of
        // 40, four characters pass, and the fifth is overwritten by the mark for exactly 40.
        if (mark + sum + w > maxWidth) {
            p[0] = static_cast<char>(133);
            p[1] = 0;
            return;
        }
        sum += w;
        p += length > 0 ? length : 1;
    }
}

int LimitStringBack(const char* source, char* destination, int size, int maxWidth) {
    if (destination == nullptr || size < 6) return 0;
    CopyForLimit(source, destination, size);
    const int length = static_cast<int>(std::strlen(destination));
    if (maxWidth < 0 || length <= 6 || StringWidth(destination) <= maxWidth) return 0;
    // Counts the three dots from the start, then takes characters off the front until the rest
    // fits. Ten characters of 8 with dots of 4 make 92; for a limit of 60 four are dropped and
    // "..." stands before the last six.
    int r = StringWidth(destination) + 3 * TextManager::CharWidth('.');
    int k = 0;
    while (r > maxWidth && destination[k] != 0) {
        int step = 1;
        const unsigned code = ReadUTF8(destination + k, step);
        r -= TextManager::CharWidth(static_cast<unsigned short>(code));
        k += step > 0 ? step : 1;
    }
    if (k > length) k = length;
    // Moves the kept tail up behind the dots, the + 1 taking the terminating zero along. When
    // three bytes or fewer were dropped the tail stays in place and the dots overwrite the first
    // three bytes.
    if (k > 3) std::memmove(destination + 3, destination + k, static_cast<size_t>(length - k + 1));
    std::memcpy(destination, "...", 3);
    return 1;
}
