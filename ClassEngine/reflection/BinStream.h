/// The one abstract byte stream under every binary record, chunked file, cache and undo step.
/// Code that saves or loads knows only this interface; the typed helpers below write and read
/// little-endian integers through `Write` and `Read`.
#pragma once

class BinStream {
public:
    /// Appends `length` bytes from `data`.
    virtual void Write(const void* data, long long length) = 0;
    /// Copies up to `length` bytes into `data` and returns how many it delivered (0 at the end).
    virtual long long Read(void* data, long long length) = 0;
    virtual void WriteToFile(const char* fileName) = 0;
    virtual void ReadFromFile(const char* fileName) = 0;
    virtual long long Size() = 0;
    virtual void SetReadPos(long long position) = 0;
    virtual void SetWritePos(long long position) = 0;
    virtual long long GetReadPos() = 0;
    virtual long long GetWritePos() = 0;
    /// The stream's bytes when it keeps them in memory, else null.
    virtual unsigned char* GetData() = 0;
    virtual void Clear() = 0;
    /// Moves the read position forward by `count` bytes and returns the count skipped; a stream
    /// that cannot skip answers 0.
    virtual long long Skip(long long count) { (void)count; return 0; }

    void WriteBYTE(unsigned char value) { Write(&value, 1); }
    void WriteWORD(unsigned short value) {
        const unsigned char bytes[2] = {static_cast<unsigned char>(value),
                                        static_cast<unsigned char>(value >> 8)};
        Write(bytes, 2);
    }
    void WriteDWORD(unsigned int value) {
        const unsigned char bytes[4] = {
            static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
            static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
        Write(bytes, 4);
    }

    /// The typed readers give 0 for every byte the stream could not deliver.
    unsigned char ReadBYTE() {
        unsigned char value = 0;
        Read(&value, 1);
        return value;
    }
    unsigned short ReadWORD() {
        unsigned char bytes[2] = {0, 0};
        Read(bytes, 2);
        return static_cast<unsigned short>(bytes[0] | (bytes[1] << 8));
    }
    unsigned int ReadDWORD() {
        unsigned char bytes[4] = {0, 0, 0, 0};
        Read(bytes, 4);
        return static_cast<unsigned int>(bytes[0]) | (static_cast<unsigned int>(bytes[1]) << 8) |
               (static_cast<unsigned int>(bytes[2]) << 16) |
               (static_cast<unsigned int>(bytes[3]) << 24);
    }

    /// Bytes between the read position and the end (0 when the position is at or past it);
    /// readers of counts taken from a stream check them against this.
    long long BytesLeft() {
        const long long left = Size() - GetReadPos();
        return left > 0 ? left : 0;
    }

protected:
    // Streams are owned by their concrete type; none is destroyed through this interface.
    ~BinStream() = default;
};
