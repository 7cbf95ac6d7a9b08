/*
 * Each write goes to the file at once, while `total` counts the bytes requested rather than those
 * that arrived. `Clear` and `WriteToFile` both finish an open file and reset the count, so the
 * size has to be read before them.
 */
#include "ClassEngine/reflection/FileWriteBinStream.h"

#include "ClassEngine/reflection/BinFile.h"

FileWriteBinStream::FileWriteBinStream(const char* name) { file.Open(name); }

void FileWriteBinStream::Write(const void* data, long long length) {
    if (length <= 0) return;
    file.Write(data, length);
    total += length;
}

void FileWriteBinStream::Clear() {
    file.Finish(file.OwnTarget());
    total = 0;
}

void FileWriteBinStream::WriteToFile(const char* target) {
    if (target == nullptr) return;
    if (file.IsOpen()) {
        const comms::cStr absolute = BinFile::SystemName(target);
        file.Finish(absolute.ToCharPtr());
    } else {
        BinFile::LogUnwritable(target);
        BinFile::ShowUnwritable(target);
    }
    total = 0;
}
