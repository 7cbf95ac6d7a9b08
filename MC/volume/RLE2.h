/// RLE2, the coding of blocks of 16-bit densities in scene files and undo records: the first
/// value, then runs of repeats (code 1..219) and of 16-bit deltas (code 221..255 for 1..35).
#pragma once

class BinStream;

/// Writes n values (nothing for n < 1).
void StoreRLE2(BinStream* stream, unsigned short* values, int n);
/// Reads n values; never writes past n. Returns false when the stream ended or held a code
/// that is never written (0, 220): the values not delivered repeat the last one read.
bool RestoreRLE2(BinStream* stream, unsigned short* values, int n);
