/// The zlib steps and sample conversions of the Ptex files: deflating a memory file, inflating a
/// block of a stream with a bound on what it may produce, and reading one sample as a byte or float.
#pragma once

namespace comms {
class cData;
class cFile;

/// Deflates the whole of `in` (from its start) into `out`, emptied first: level 9, 15-bit window
/// with zlib header, memory level 9. False when deflating cannot start or fails.
bool WriteZip(cFile* in, cFile* out);
/// Reads `size` bytes of `in` and inflates them into `out` (emptied first, read position left at
/// its start). False, with `out` empty, when fewer bytes remain, the data is damaged or it would
/// inflate to more than `limit` bytes.
bool ReadZip(cData* in, int size, cFile* out, int limit);

/// One sample of `type` read from the memory file as a byte: 8-bit unchanged, 16-bit its high
/// byte, float int(value x 255) with its low 8 bits; 0 for another type or no data left.
unsigned char ReadDataItem(cFile* in, int type);
unsigned char ReadDataItem(cData* in, int type);
/// One sample as a float: 8-bit (s - 128) / 128, 16-bit (s - 32768) / 32768, float as is; 0 for
/// another type or no data left.
float ReadFloatItem(cFile* in, int type);

} // namespace comms
