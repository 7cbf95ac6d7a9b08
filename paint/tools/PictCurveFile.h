/// The stored picture curve ("PIC2" files of the curved picture tool): the curve's points, its
/// closed flag, the picture settings and the three picture names. A file is read whole into a
/// `PictCurve` before the tool changes.
///
///     PictCurve curve;
///     std::string why;
///     if (ReadPictCurve(stream, curve, why)) TakeIt(curve); else Report(why);
#pragma once

#include "framework/core/cVec3.h"

#include <string>
#include <vector>

class BinStream;

struct PictCurve {
    /// The curve's five parallel point lists, as the curve tool keeps them.
    std::vector<comms::cVec3> Points;
    std::vector<unsigned char> Hardness;
    std::vector<comms::cVec3> Normals;
    std::vector<float> Radii;
    std::vector<float> Depths;
    bool Closed = false;
    float PExtrusion = 0;
    float Falloff = 0;
    int NumRepeats = 1;
    /// The colour, depth and specular pictures' file names; empty for none.
    std::string Names[3];
};

/// Writes the file's layout (names written with their terminating zero; an empty name as
/// length 0).
void WritePictCurve(const PictCurve& curve, BinStream& out);
/// Reads a whole file; false with `why` set for bytes that are not a complete file: another
/// tag, a point count or a name length beyond the bytes left, a name stepping out of its folder.
bool ReadPictCurve(BinStream& in, PictCurve& out, std::string& why);
/// Reads a 32-bit length L and L bytes: the text up to the first zero byte (all L without one);
/// L = 0 gives the empty text. False, the text empty, when fewer than L bytes are left.
bool readS(BinStream& in, std::string& text);
