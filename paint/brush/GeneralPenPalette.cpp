// The palette as a colour swatch file: big-endian words, a version, a count and one entry of
// a colour space and four components per colour (version 2 adds a name to every entry).
#include "paint/brush/GeneralPen.h"

#include "paint/brush/PenScreenHelpers.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Big-endian words of a file, each read checked against what remains.
class WordReader {
public:
    WordReader(const unsigned char* data, int size) : m_Data(data), m_Size(size) {}
    bool Read(unsigned& word) {
        if (m_Size - m_Pos < 2) return false;
        unsigned short raw;
        std::copy(m_Data + m_Pos, m_Data + m_Pos + 2, reinterpret_cast<unsigned char*>(&raw));
        word = swapw(raw);
        m_Pos += 2;
        return true;
    }
    bool Skip(long long words) {
        if (words < 0 || words * 2 > m_Size - m_Pos) return false;
        m_Pos += static_cast<int>(words * 2);
        return true;
    }

private:
    const unsigned char* m_Data;
    int m_Size;
    int m_Pos = 0;
};

// The colours of a swatch file into `out`; false for a damaged file.
bool ReadSwatches(const unsigned char* data, int size, std::vector<unsigned>& out) {
    WordReader r(data, size);
    unsigned version = 0, count = 0;
    // A version this reader does not know would read as an empty palette.
    if (!r.Read(version) || version == 0 || version > 2) return false;
    if (!r.Read(count)) return false;
    for (unsigned e = 0; e < count; ++e) {
        unsigned space = 0, c[4] = {0, 0, 0, 0};
        if (!r.Read(space) || !r.Read(c[0]) || !r.Read(c[1]) || !r.Read(c[2]) || !r.Read(c[3])) return false;
        if (version == 2) {
            unsigned reserved = 0, length = 0;
            if (!r.Read(reserved) || !r.Read(length) || !r.Skip(length)) return false;
        }
        if (space == 0) {
            out.push_back(0xFF000000u + ((c[0] >> 8) << 16) + (c[1] & 0xFF00u) + (c[2] >> 8));
        } else if (space == 8) {
            const unsigned g = 255 - std::min(255u, static_cast<unsigned>(c[0] / 39.0625));
            out.push_back(0xFF000000u + (g << 16) + (g << 8) + g);
        }
    }
    return true;
}

void PutWord(std::vector<unsigned char>& out, unsigned word) {
    out.push_back(static_cast<unsigned char>((word >> 8) & 0xFF));
    out.push_back(static_cast<unsigned char>(word & 0xFF));
}

} // namespace

bool GeneralPen::LoadPalette(const char* path) {
    comms::cFile file;
    if (path == nullptr || !comms::cIO::LoadFile(path, &file, false) || file.GetCount() == 0) return false;
    std::vector<unsigned> colours;
    if (!ReadSwatches(file.GetData(), file.GetCount(), colours)) {
        comms::cLog::Warning("Damaged palette file \"%s\"", path);
        return false;
    }
    DynArray<unsigned, 15> fresh;
    if (!colours.empty() && !fresh.AddValues(colours.data(), static_cast<int>(colours.size()))) return false;
    std::swap(Palette.Values, fresh.Values);
    std::swap(Palette.NValues, fresh.NValues);
    std::swap(Palette.MaxValues, fresh.MaxValues);
    return true;
}

bool GeneralPen::SavePalette(const char* path) {
    std::vector<unsigned char> bytes;
    PutWord(bytes, 1);
    // The count is one 16-bit word: colours beyond it are not written, so the file stays whole.
    const int count = std::min(Palette.NValues, 0xFFFF);
    PutWord(bytes, static_cast<unsigned>(count));
    for (int i = 0; i < count; ++i) {
        const unsigned c = Palette[i];
        PutWord(bytes, 0);
        for (int shift : {16, 8, 0}) PutWord(bytes, ((c >> shift) & 0xFF) * 257);
        PutWord(bytes, 0);
    }
    return path != nullptr && comms::cIO::SaveFile(path, bytes.data(), static_cast<unsigned long>(bytes.size()), false, true);
}
