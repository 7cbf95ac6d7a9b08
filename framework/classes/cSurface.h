/// `comms::cSurface`, the framework's surface material record (name, colours, factors,
/// smoothing, eight texture map slots and tagged data chunks) with its compact binary record,
/// written and read through any in-memory file that offers `WriteBytes`, `ReadBytes`,
/// `GetCount()` and the position `Pos` (as `comms::cFile` does); also the named surfaces.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cColor.h"
#include "framework/core/cStr.h"

#include <cstring>

namespace comms {

class cSurface {
public:
    struct Map {
        cStr File;
        int Slot = 0;
        unsigned char Flag = 1;
        int Value = 0;
        float Factors[4] = {0.0f, 0.0f, 1.0f, 1.0f};

        /// Whether the slot has no image file.
        bool Load() const { return File.IsEmpty(); }
    };

    /// A block of a model format for which the surface has no field.
    struct Chunk {
        int Tag = 0;
        cList<unsigned char> Data;
    };

    static constexpr int MapCount = 8;

    cSurface();
    cSurface(const char* Name, const cColor& Ambient, const cColor& Diffuse,
             const cColor& Specular, float Shininess);
    cSurface(const cSurface& Src) { *this = Src; }

    /// Writes the binary record at the file's position; false when the file could not take
    /// every byte.
    template <class File> bool Store(File& file) const;
    /// Reads a record from the file's position. Chunks are appended to those already there;
    /// counts and sizes are cut to the bytes that remain, and fields the file does not reach
    /// become 0 (or keep their values when the record has no version word or another one).
    template <class File> void ReStore(File& file);

    /// Copies the name, colours, factors and smoothing into `Dst` and appends copies of the
    /// chunks behind `Dst`'s own; the maps are not copied.
    void CopyTo(cSurface& Dst) const;
    /// Everything `CopyTo` copies, with the chunk list replaced instead of extended, and the
    /// eight maps.
    cSurface& operator=(const cSurface& Src);

    void Load() {}

    cStr Name;
    cColor Color;
    cColor Ambient;
    cColor Diffuse;
    cColor Specular;
    cColor Gloss;
    float Luminosity = 0.0f;
    float Reflection = 0.0f;
    float ExtraFactor = 0.0f;
    float Transparency = 0.0f;
    float Translucency = 0.0f;
    float Shininess = 0.0f;
    float BumpStrength = 1.0f;
    bool Smoothing = false;
    float SmoothingAngle = kDefaultSmoothingAngle;
    cList<Chunk> Chunks;
    Map Maps[MapCount];

    static const cSurface Brass, Bronze, PolishedBronze, Chrome, Copper, PolishedCopper, Gold,
        PolishedGold, Pewter, Silver, PolishedSilver, Emerald, Jade, Obsidian, Pearl, Ruby,
        Turquoise, BlackPlastic, BlackRubber;

private:
    // The angle files have always carried: the float with bits 0x3F06098F, near pi / 6.
    static constexpr float kDefaultSmoothingAngle = 0.52358335f;

    bool AppendChunkCopy(const Chunk& chunk);
};

/// Writes red, green, blue and alpha as four little-endian 32-bit floats; false when the file
/// could not take them.
template <class File> bool WriteColor(const cColor& Color, File& file);
/// Reads red, green, blue and alpha in turn; each is 0 when fewer than four bytes remain.
template <class File> void ReadColor(cColor& Color, File& file);

namespace surface_record {

template <class File> int Remaining(const File& file) {
    const int left = file.GetCount() - file.Pos;
    return left > 0 ? left : 0;
}

template <class File> bool PutWord(File& file, unsigned int word) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(word),
                                    static_cast<unsigned char>(word >> 8),
                                    static_cast<unsigned char>(word >> 16),
                                    static_cast<unsigned char>(word >> 24)};
    return file.WriteBytes(bytes, 4);
}

template <class File> bool PutFloat(File& file, float value) {
    unsigned int word;
    std::memcpy(&word, &value, 4);
    return PutWord(file, word);
}

/// The next 32-bit word, or 0 when fewer than four bytes remain; those few bytes are passed
/// over, so that the record reads as ended from there on.
template <class File> unsigned int TakeWord(File& file) {
    if (Remaining(file) < 4) {
        if (Remaining(file) > 0) file.Pos = file.GetCount();
        return 0;
    }
    unsigned char bytes[4] = {0, 0, 0, 0};
    file.ReadBytes(bytes, 4);
    return static_cast<unsigned int>(bytes[0]) | (static_cast<unsigned int>(bytes[1]) << 8) |
           (static_cast<unsigned int>(bytes[2]) << 16) |
           (static_cast<unsigned int>(bytes[3]) << 24);
}

template <class File> float TakeFloat(File& file) {
    const unsigned int word = TakeWord(file);
    float value;
    std::memcpy(&value, &word, 4);
    return value;
}

} // namespace surface_record

template <class File> bool WriteColor(const cColor& Color, File& file) {
    using namespace surface_record;
    return PutFloat(file, Color.r) && PutFloat(file, Color.g) && PutFloat(file, Color.b) &&
           PutFloat(file, Color.a);
}

template <class File> void ReadColor(cColor& Color, File& file) {
    using namespace surface_record;
    Color.r = TakeFloat(file);
    Color.g = TakeFloat(file);
    Color.b = TakeFloat(file);
    Color.a = TakeFloat(file);
}

template <class File> bool cSurface::Store(File& file) const {
    using namespace surface_record;
    bool ok = PutWord(file, static_cast<unsigned int>(Chunks.Count()));
    for (int i = 0; i < Chunks.Count() && ok; ++i) {
        const Chunk& chunk = Chunks[i];
        ok = PutWord(file, static_cast<unsigned int>(chunk.Tag)) &&
             PutWord(file, static_cast<unsigned int>(chunk.Data.Count())) &&
             (chunk.Data.Count() == 0 || file.WriteBytes(chunk.Data.m_List, chunk.Data.Count()));
    }
    ok = ok && PutWord(file, 1u) && WriteColor(Color, file) && WriteColor(Ambient, file) &&
         WriteColor(Diffuse, file) && WriteColor(Specular, file) && WriteColor(Gloss, file);
    const float factors[] = {Luminosity,   Reflection, ExtraFactor, Transparency,
                             Translucency, Shininess,  BumpStrength};
    for (float factor : factors) ok = ok && PutFloat(file, factor);
    const unsigned char smoothing = Smoothing ? 1 : 0;
    return ok && file.WriteBytes(&smoothing, 1) && PutFloat(file, SmoothingAngle);
}

template <class File> void cSurface::ReStore(File& file) {
    using namespace surface_record;
    if (Remaining(file) < 4) return;
    int count = static_cast<int>(TakeWord(file));
    // Every chunk needs its 8-byte header: a count beyond that is damage, not data.
    if (count > Remaining(file) / 8) count = Remaining(file) / 8;
    for (int i = 0; i < count; ++i) {
        Chunk chunk;
        chunk.Tag = static_cast<int>(TakeWord(file));
        int size = static_cast<int>(TakeWord(file));
        if (size < 0) size = 0;
        if (size > Remaining(file)) size = Remaining(file);
        if (!AppendChunkCopy(chunk)) return;
        cList<unsigned char>& data = Chunks[Chunks.Count() - 1].Data;
        if (size > 0) {
            if (!data.SetCount(size)) return;
            std::memset(data.m_List, 0, static_cast<std::size_t>(size));
            file.ReadBytes(data.m_List, size);
        }
    }
    if (Remaining(file) < 4 || TakeWord(file) != 1u) return;
    ReadColor(Color, file);
    ReadColor(Ambient, file);
    ReadColor(Diffuse, file);
    ReadColor(Specular, file);
    ReadColor(Gloss, file);
    float* const factors[] = {&Luminosity,   &Reflection, &ExtraFactor, &Transparency,
                              &Translucency, &Shininess,  &BumpStrength};
    for (float* factor : factors) *factor = TakeFloat(file);
    unsigned char smoothing = 0;
    Smoothing = Remaining(file) >= 1 && file.ReadBytes(&smoothing, 1) == 1 && smoothing != 0;
    SmoothingAngle = TakeFloat(file);
}

} // namespace comms
