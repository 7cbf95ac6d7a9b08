/// Helpers shared by the PSD reader, writer and layer access: the PackBits row decoder, planes
/// whose size a file gave, and the release of every layer with its planes.
#pragma once

struct psd_io;

/// Decodes one row of packets from `source` (at most `available` bytes, at least one packet,
/// until `count` bytes are consumed) into `width` bytes of `row`, clipping what passes the
/// width. Returns the bytes consumed, or -1 when a packet passes the available bytes.
int psdDecodeRow(const unsigned char* source, int available, int count, unsigned char* row, int width);

/// Deletes every plane of every layer, then the layers; the document keeps its header fields.
void psdFreeLayers(psd_io* psd);

/// A zeroed plane of `bytes` bytes (array new); null when the memory cannot be had.
unsigned char* psdNewPlane(long long bytes);
