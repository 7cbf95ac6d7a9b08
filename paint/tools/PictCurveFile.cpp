// The "PIC2" file: writing the curve and its pictures, and reading a file whole with every count
// checked against the bytes left.
#include "paint/tools/PictCurveFile.h"

#include "ClassEngine/reflection/BinStream.h"
#include "ui/tools/UndoMaster.h"

#include <cstring>

namespace {

constexpr unsigned kTag = UndoMaster::Tag("PIC2");
// Position, normal, radius, depth and the hardness byte of one point.
constexpr long long kPointBytes = 12 + 12 + 4 + 4 + 1;
// The closed flag, the extrusion, the falloff and the repeats.
constexpr long long kTailBytes = 16;

void WriteFloat(BinStream& out, float v) {
    unsigned bits = 0;
    std::memcpy(&bits, &v, 4);
    out.WriteDWORD(bits);
}

float ReadFloat(BinStream& in) {
    const unsigned bits = in.ReadDWORD();
    float v = 0;
    std::memcpy(&v, &bits, 4);
    return v;
}

void WriteVec(BinStream& out, const comms::cVec3& v) {
    WriteFloat(out, v.x);
    WriteFloat(out, v.y);
    WriteFloat(out, v.z);
}

comms::cVec3 ReadVec(BinStream& in) {
    const float x = ReadFloat(in);
    const float y = ReadFloat(in);
    return comms::cVec3(x, y, ReadFloat(in));
}

void WriteS(BinStream& out, const std::string& text) {
    if (text.empty()) {
        out.WriteDWORD(0);
        return;
    }
    out.WriteDWORD(unsigned(text.size() + 1));
    out.Write(text.c_str(), (long long)text.size() + 1);
}

// Picture names are relative to the program's data folder or absolute paths the user chose; a
// ".." step could reach beyond the folder it is read against.
bool StepsOut(const std::string& name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

bool Refuse(std::string& why, const char* text) {
    why = text;
    return false;
}

} // namespace

bool readS(BinStream& in, std::string& text) {
    text.clear();
    if (in.BytesLeft() < 4) return false;
    const unsigned length = in.ReadDWORD();
    if ((long long)length > in.BytesLeft()) return false;
    std::string bytes(length, '\0');
    if (length > 0 && in.Read(&bytes[0], length) != (long long)length) return false;
    text.assign(bytes.c_str());
    return true;
}

void WritePictCurve(const PictCurve& curve, BinStream& out) {
    out.WriteDWORD(kTag);
    out.WriteDWORD(unsigned(curve.Points.size()));
    const size_t n = curve.Points.size();
    for (size_t i = 0; i < n; ++i) WriteVec(out, curve.Points[i]);
    for (size_t i = 0; i < n; ++i) WriteVec(out, i < curve.Normals.size() ? curve.Normals[i] : comms::cVec3::Zero);
    for (size_t i = 0; i < n; ++i) WriteFloat(out, i < curve.Radii.size() ? curve.Radii[i] : 0.0f);
    for (size_t i = 0; i < n; ++i) WriteFloat(out, i < curve.Depths.size() ? curve.Depths[i] : 0.0f);
    for (size_t i = 0; i < n; ++i) out.WriteBYTE(i < curve.Hardness.size() ? curve.Hardness[i] : 0);
    out.WriteDWORD(curve.Closed ? 1u : 0u);
    WriteFloat(out, curve.PExtrusion);
    WriteFloat(out, curve.Falloff);
    out.WriteDWORD(unsigned(curve.NumRepeats));
    for (const std::string& name : curve.Names) WriteS(out, name);
}

bool ReadPictCurve(BinStream& in, PictCurve& out, std::string& why) {
    if (in.BytesLeft() < 8 || in.ReadDWORD() != kTag) return Refuse(why, "not a picture curve file");
    const unsigned n = in.ReadDWORD();
    // Three empty names follow the fixed part at the least.
    if ((long long)n * kPointBytes + kTailBytes + 12 > in.BytesLeft())
        return Refuse(why, "the point count does not fit the file");
    PictCurve curve;
    curve.Points.resize(n);
    curve.Normals.resize(n);
    curve.Radii.resize(n);
    curve.Depths.resize(n);
    curve.Hardness.resize(n);
    for (comms::cVec3& p : curve.Points) p = ReadVec(in);
    for (comms::cVec3& p : curve.Normals) p = ReadVec(in);
    for (float& r : curve.Radii) r = ReadFloat(in);
    for (float& d : curve.Depths) d = ReadFloat(in);
    for (unsigned char& h : curve.Hardness) h = in.ReadBYTE();
    curve.Closed = in.ReadDWORD() != 0;
    curve.PExtrusion = ReadFloat(in);
    curve.Falloff = ReadFloat(in);
    curve.NumRepeats = int(in.ReadDWORD());
    for (std::string& name : curve.Names) {
        if (!readS(in, name)) return Refuse(why, "a picture name does not fit the file");
        if (StepsOut(name)) return Refuse(why, "a picture name steps out of its folder");
    }
    out = std::move(curve);
    return true;
}
