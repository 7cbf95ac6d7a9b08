/// Handle-based file functions of the older code: open for reading, rewriting or appending,
/// read and write blocks, seek, size, close. Names resolve and redirect like every name of the
/// program (`OpenFILE`); a handle is the address of the C stream, and -1 is the invalid handle,
/// which every function accepts and ignores. Positions and sizes are 32-bit.
#pragma once

/// Opens an existing file for reading (the user's copy in the write folder first); -1 when the
/// name is null or the file cannot be opened.
unsigned long long RReset(const char* name);
/// Creates or empties a file for writing (in the write folder, its folders created); -1 on failure.
unsigned long long RRewrite(const char* name);
/// Opens a file for appending, creating it when missing; -1 on failure.
unsigned long long RAppend(const char* name);
/// The number of bytes read (0 for the invalid handle).
unsigned int RBlockRead(unsigned long long handle, void* buffer, unsigned int count);
/// The number of bytes written (0 for the invalid handle).
unsigned int RBlockWrite(unsigned long long handle, void* buffer, unsigned int count);
/// Moves to an absolute position: 0, or -1 on failure (0 for the invalid handle).
int RSeek(unsigned long long handle, int position);
/// Moves by a signed offset: 0, or -1 on failure (0 for the invalid handle).
int RSeekFromCurrent(unsigned long long handle, int offset);
/// The size in bytes; the position stays where it was (0 for the invalid handle).
int RFileSize(unsigned long long handle);
/// Closes the file; 0.
int RClose(unsigned long long handle);
/// Always 0: errors show only in the results above.
int IOresult();

/// Would fill `frames` with the call stack; nothing on this platform, 0 frames.
int FEX_GetCallStackEBP(long long* frames, int count);
/// Would describe an address's source line; writes nothing on this platform.
void PrintLineInfo(unsigned int address, char* text);
