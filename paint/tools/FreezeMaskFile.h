/// The ".friz" freeze mask file: the freeze of every face ("FRI2": a kind per face, the values of
/// the partly frozen ones) and of every texel block holding frozen texels ("FRIP"). A file is
/// parsed whole into a `FreezeMask` before anything of the mesh changes.
///
///     FreezeMask mask;
///     std::string why;
///     if (ParseFreezeMask(bytes.data(), bytes.size(), mask, why) && FreezeMaskFits(mask, PMS, why))
///         ApplyFreezeMask(mask);
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class BinStream;
class PolyMesh;

/// One face of a mask file.
struct FreezeMaskFace {
    /// 0 no surface points, 1 free, 2 frozen, 3 partly frozen (with its values).
    unsigned char Kind = 0;
    int Width = 0, Height = 0;
    /// Width x Height values, row by row (kind 3 only).
    std::vector<float> Values;
};

/// One stored texel block: its block coordinates and its 256 freeze values in texel order.
struct FreezeMaskBlock {
    unsigned short X = 0, Y = 0;
    unsigned short Values[256] = {};
};

struct FreezeMask {
    std::vector<FreezeMaskFace> Faces;
    /// Per render target of the file its stored blocks (none for a target without a store).
    std::vector<std::vector<FreezeMaskBlock>> Blocks;
};

/// Writes the mesh's mask in the file's layout. Widths and heights above 255 are written as a 0
/// byte and a 16-bit size; every other face keeps its one-byte sizes.
void WriteFreezeMask(PolyMesh& mesh, BinStream& out);
/// Reads a whole file; false with `why` set for bytes that are not a complete mask file.
bool ParseFreezeMask(const unsigned char* data, size_t size, FreezeMask& out, std::string& why);
/// Whether the mask fits the mesh (its face count); false with `why` set, nothing changed.
bool FreezeMaskFits(const FreezeMask& mask, const PolyMesh& mesh, std::string& why);
/// Writes the mask into the scene mesh (which it must fit): the faces it rewrites are backed up
/// for undo and marked dirty, the stored blocks replace the blocks' freeze values; render targets
/// beyond the file's keep their mask.
void ApplyFreezeMask(const FreezeMask& mask);
