/// The layout of raw voxel files: the 20-byte header ("RVOX", X, Y, Z, bits per voxel, all
/// little-endian 32-bit words) and the sizes its voxel block may have.
#pragma once

/// The header tag: characters packed first in the most significant byte (bytes 58 4F 56 52).
constexpr unsigned int kRawVoxelTag = 0x52564F58u;
constexpr int kRawVoxelHeaderSize = 20;

/// 8 (unsigned byte), 16 (unsigned word) and 32 (float 0..1) bits per voxel are read and written.
inline bool RawVoxelBitsSupported(int bits) { return bits == 8 || bits == 16 || bits == 32; }
/// Bytes of the voxel block, computed in 64 bits; -1 for a size that is not positive, a bit
/// count that is not supported, or a block too large to address.
long long RawVoxelBytes(long long x, long long y, long long z, int bits);

/// Cell coordinates a volume can hold on each axis: its records keep them as signed 16-bit
/// numbers.
constexpr int kRawVoxelMinCell = -32768;
constexpr int kRawVoxelMaxCell = 32767;
/// Whether n voxels on one axis, centred on the origin as an import places them, land within
/// those cells, the cell below the first voxel included (its overlap samples reach the block).
bool RawVoxelAxisFits(long long n);
