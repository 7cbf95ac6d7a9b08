/*
 * Moves typed values between memory and a buffered file stream. SetFilePn sets one of the two
 * stream pointers, and the other methods learn from them whether they act on a reader, on a writer
 * or on nothing. Numeric reads all go through ReadFilled, so short data turns into zeros, and
 * numeric writes go through Write, which does nothing without a writer. Values are copied as raw
 * memory, so the file holds the machine's own byte order. After writing, Finish has to be called
 * in place of Clear when the outcome matters, because Clear closes the writer without a result.
 */
#include "framework/meshes/cData.h"

#include "ClassEngine/reflection/BinFile.h"
#include "ClassEngine/reflection/FILE_ReadBinStream.h"
#include "ClassEngine/reflection/FILE_WriteBinStream.h"
#include "ClassEngine/reflection/MT_ChunksWriter.h"

#include <cstring>
#include <sys/stat.h>

namespace comms {

namespace {

// The file streams are never derived from; deleting them through their own type is exact.
template <class T> void Destroy(T* stream) {
    // An explicit destructor call needs a live object, whereas a delete expression would accept
    // null, so the test keeps Clear valid when one or both streams were never opened.
    if (stream == nullptr) return;
    stream->T::~T();
    ::operator delete(stream);
}

} // namespace

void cData::SetFilePn(const char* path, bool write) {
    FilePn = path != nullptr ? path : "";
    if (write)
        WriteStream = new FILE_WriteBinStream(FilePn.ToCharPtr(), false);
    else
        ReadStream = new FILE_ReadBinStream(FilePn.ToCharPtr());
}

void cData::Clear() {
    Destroy(WriteStream);
    WriteStream = nullptr;
    Destroy(ReadStream);
    ReadStream = nullptr;
}

bool cData::Finish() {
    if (WriteStream == nullptr) return false;
    // Both values are taken before Clear, which destroys the writer they come from.
    const bool opened = WriteStream->Valid();
    const long long written = WriteStream->Size();
    Clear();
    if (!opened) return false;
    MT_ChunksWriter::EndAll();  // the move into place may still be queued
    // The writer replaces the target only when every byte went out, so a complete file of the
    // written size is the sign of success.
    struct stat st;
    // FilePn outlives Clear and still names the target here. With 1000 bytes written, a target of
    // 1000 bytes gives true, while a missing one or an old one of 800 bytes gives false.
    return stat(BinFile::SystemName(FilePn.ToCharPtr()).ToCharPtr(), &st) == 0 && st.st_size == written;
}

// True as soon as the last byte has been consumed, without needing a failed read first; no reader
// also counts as the end.
bool cData::IsEof() { return ReadStream == nullptr || ReadStream->GetReadPos() >= ReadStream->Size(); }

unsigned int cData::Size() {
    if (ReadStream != nullptr) return static_cast<unsigned int>(ReadStream->Size());
    if (WriteStream != nullptr) return static_cast<unsigned int>(WriteStream->Size());
    return 0;
}

int cData::GetPos() {
    if (ReadStream != nullptr) return static_cast<int>(ReadStream->GetReadPos());
    if (WriteStream != nullptr) return static_cast<int>(WriteStream->GetWritePos());
    return 0;
}

int cData::SetPos(int pos) {
    if (ReadStream != nullptr) ReadStream->SetReadPos(pos);
    if (WriteStream != nullptr) WriteStream->SetWritePos(pos);
    return pos;
}

int cData::SeekCur(int delta) {
    if (ReadStream != nullptr) {
        const long long pos = ReadStream->GetReadPos() + delta;
        // The result is the target computed beforehand, not a position read back from the stream.
        if (delta >= 1)
            ReadStream->Skip(delta);
        else
            ReadStream->SetReadPos(pos);
        return static_cast<int>(pos);
    }
    if (WriteStream != nullptr) {
        const long long pos = WriteStream->GetWritePos() + delta;
        WriteStream->SetWritePos(pos);
        return static_cast<int>(pos);
    }
    return 0;
}

long long cData::Left() {
    if (ReadStream == nullptr) return 0;
    const long long left = ReadStream->Size() - ReadStream->GetReadPos();
    return left > 0 ? left : 0;
}

int cData::Read(void* buffer, int count) {
    if (ReadStream == nullptr || count <= 0) return 0;
    const long long got = ReadStream->Read(buffer, count);
    // The delivered count is returned only once the end is reached: with 10 bytes left, asking for
    // 16 returns 10 and asking for 4 returns 4. Unlike ReadFilled, nothing is zeroed beyond the
    // delivered bytes.
    return IsEof() ? static_cast<int>(got) : count;
}

void cData::Write(const void* buffer, int count) {
    if (WriteStream != nullptr && count > 0) WriteStream->Write(buffer, count);
}

// Neither a length nor a terminating zero is written, so a reader needs a delimiter to find the
// end of the text.
void cData::WriteString(const char* text) {
    if (text != nullptr) Write(text, static_cast<int>(std::strlen(text)));
}

int cData::ReadFilled(void* out, int count) {
    // Zeroing comes first so that a partial read leaves defined bytes: if 2 of 4 arrive, the other
    // 2 stay zero.
    std::memset(out, 0, static_cast<size_t>(count));
    if (ReadStream == nullptr) return 0;
    return static_cast<int>(ReadStream->Read(out, count));
}

float cData::ReadFloat() {
    float v;
    ReadFilled(&v, 4);
    return v;
}

bool cData::ReadFloat(float* out) { return ReadFilled(out, 4) == 4; }
void cData::WriteFloat(float value) { Write(&value, 4); }

double cData::ReadDouble() {
    double v;
    ReadFilled(&v, 8);
    return v;
}

bool cData::ReadDouble(double* out) { return ReadFilled(out, 8) == 8; }
void cData::WriteDouble(double value) { Write(&value, 8); }

// The result is true even at the end of the data, where the value is zero; the pointer forms of
// ReadFloat and ReadDouble compare the byte count instead.
bool cData::ReadDword(unsigned int* out) {
    ReadFilled(out, 4);
    return true;
}

bool cData::ReadInt(int* out) {
    ReadFilled(out, 4);
    return true;
}

unsigned int cData::ReadDword() {
    unsigned int v;
    ReadDword(&v);
    return v;
}

int cData::ReadInt() {
    int v;
    ReadInt(&v);
    return v;
}

void cData::WriteDword(unsigned int value) { Write(&value, 4); }
void cData::WriteInt(int value) { Write(&value, 4); }

bool cData::ReadWord(unsigned short* out) {
    ReadFilled(out, 2);
    return true;
}

bool cData::ReadShort(short* out) {
    ReadFilled(out, 2);
    return true;
}

unsigned short cData::ReadWord() {
    unsigned short v;
    ReadWord(&v);
    return v;
}

short cData::ReadShort() {
    short v;
    ReadShort(&v);
    return v;
}

void cData::WriteWord(unsigned short value) { Write(&value, 2); }
void cData::WriteShort(short value) { Write(&value, 2); }

bool cData::ReadByte(unsigned char* out) {
    ReadFilled(out, 1);
    return true;
}

unsigned char cData::ReadByte() {
    unsigned char v;
    ReadByte(&v);
    return v;
}

void cData::WriteByte(unsigned char value) { Write(&value, 1); }

bool cData::ReadString(cStr* out, const char* delimiters, int limit) {
    out->Clear();
    while (true) {
        char c;
        if (ReadStream == nullptr || ReadStream->Read(&c, 1) != 1) return !out->IsEmpty();
        // Skipped delimiters use up the limit too. With a space as delimiter, "  ab c" and limit
        // 10 give "ab" after five bytes, while limit 3 gives "a".
        --limit;
        if (c == 0 || std::strchr(delimiters, c) != nullptr) {
            if (!out->IsEmpty()) return true;
        } else {
            out->Append(c, 1);
        }
        // The limit ends the call with true even if only delimiters were read, so the word can be
        // empty.
        if (limit <= 0) return true;
    }
}

} // namespace comms
