/// Conversion of ABR brush sets into TGA stamps: `ConvertAbrToTga` writes every sampled brush of
/// the file as a square 32-bit TGA named after the ABR and numbered ("set_000.tga", ...).
#pragma once

#include <string>
#include <vector>

/// One conversion: the whole ABR file and the state of the walk over its records.
class EndianBinaryReader {
public:
    static constexpr int BasePathSize = 272;  // 271 characters and the terminator
    static constexpr int FileNameSize = 256;

    /// Parses `Data` and writes one TGA per sampled record into the folder (next to the ABR when
    /// the folder is empty); sets `Count` and returns it. A damaged file is reported by name,
    /// the stamps it had given are removed and 0 is returned. A stamp whose canvas side passes
    /// 65535 is skipped with a warning; one that passes the budget of `Written` ends the
    /// conversion with a warning, keeping the stamps written.
    int SaveTga(const char* folder);

    int Count = 0;
    std::vector<unsigned char> Data;
    int Position = 0;
    int StampIndex = 0;
    char BasePath[BasePathSize] = {};
    /// The ABR file's path, for messages.
    std::string SourcePath;
    /// Bytes of TGA files written by this conversion; it ends, keeping them, before a stamp
    /// would take it past 64 MiB plus 1032 bytes per byte of the ABR file.
    long long Written = 0;

private:
    bool ReadRecords12(int version);
    bool ReadRecords6(int subversion);
    bool Stamp(int top, int left, int bottom, int right, int compressionAt);
    bool WriteTga(const std::vector<unsigned char>& samples, int width, int height);
    bool U8(int at, int* out) const;
    bool U16(int at, int* out) const;
    bool U32(int at, long long* out) const;
    std::vector<std::string> written;
    bool Stopped = false;
};

/// Converts the ABR file into TGA stamps in the folder (which ends with a separator) and
/// returns the record count the callers number their files by; 0 when the file cannot be opened.
int ConvertAbrToTga(const char* abrPath, const char* folder);
