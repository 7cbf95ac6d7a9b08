/// `comms::cData`: the stream the mesh codecs read and write: a file name with a buffered file
/// reader or writer. Readers past the end deliver zeros; writers go to a file beside the target
/// that replaces it only when complete.
#pragma once

#include "framework/core/cStr.h"

class FILE_ReadBinStream;
class FILE_WriteBinStream;

namespace comms {

class cData {
public:
    cData() = default;
    cData(const cData&) = delete;
    cData& operator=(const cData&) = delete;
    ~cData() { Clear(); }

    /// Opens a reader (or, with `write`, a writer) on the path; each `cData` is opened once.
    void SetFilePn(const char* path, bool write);
    /// Finishes and closes the streams; `FilePn` stays.
    void Clear();
    /// Closes the writer and tells whether every byte reached the file: false when the file
    /// could not be made or written (the old file, if any, is then kept).
    bool Finish();

    bool IsEof();
    unsigned int Size();
    int GetPos();
    /// The file streams cannot move back, so this changes nothing; returns pos.
    int SetPos(int pos);
    int SeekCur(int delta);
    /// Bytes still to read (0 without a reader).
    long long Left();

    int Read(void* buffer, int count);
    void Write(const void* buffer, int count);
    void WriteString(const char* text);

    float ReadFloat();
    bool ReadFloat(float* out);
    void WriteFloat(float value);
    double ReadDouble();
    bool ReadDouble(double* out);
    void WriteDouble(double value);
    bool ReadDword(unsigned int* out);
    bool ReadInt(int* out);
    unsigned int ReadDword();
    int ReadInt();
    void WriteDword(unsigned int value);
    void WriteInt(int value);
    bool ReadWord(unsigned short* out);
    bool ReadShort(short* out);
    unsigned short ReadWord();
    short ReadShort();
    void WriteWord(unsigned short value);
    void WriteShort(short value);
    bool ReadByte(unsigned char* out);
    unsigned char ReadByte();
    void WriteByte(unsigned char value);

    /// One word: skips leading delimiters (and zero bytes), stops at the next delimiter (which
    /// is consumed) or after `limit` bytes; false at the end of the data with nothing read.
    bool ReadString(cStr* out, const char* delimiters, int limit);

    cStr FilePn;
    FILE_ReadBinStream* ReadStream = nullptr;
    FILE_WriteBinStream* WriteStream = nullptr;

private:
    // Reads exactly `count` bytes into `out`, zero-filling what the data cannot deliver; the
    // number of bytes delivered.
    int ReadFilled(void* out, int count);
};

} // namespace comms
