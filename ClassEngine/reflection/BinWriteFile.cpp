#include "ClassEngine/reflection/BinWriteFile.h"

#include "ClassEngine/reflection/BinFile.h"
#include "ClassEngine/reflection/MT_ChunksWriter.h"

void BinWriteFile::Open(const char* fileName) {
    // A queued move of the previous contents of this file must not be overtaken.
    MT_ChunksWriter::EndAll();
    if (fileName == nullptr) {
        written = GetTempFile();
    } else {
        name = BinFile::SystemName(fileName);
        written = BinFile::SideName(name.ToCharPtr());
    }
    handle = BinFile::Create(written.ToCharPtr());
    if (handle == BinFile::kNoFile && fileName != nullptr) {
        BinFile::LogUnwritable(fileName);
        BinFile::ShowUnwritable(fileName);
    }
}

void BinWriteFile::Write(const void* data, long long length) {
    if (handle == BinFile::kNoFile || failed || length <= 0) return;
    failed = !BinFile::Write(handle, data, length);
}

bool BinWriteFile::Finish(const char* target) {
    if (handle == BinFile::kNoFile) return false;
    const bool complete = BinFile::Finish(handle) && !failed;
    handle = BinFile::kNoFile;
    if (target == nullptr) return complete;
    // A move of the same target still in the background writer's queue would land later and
    // undo this one.
    MT_ChunksWriter::EndAll();
    if (BinFile::Settle(written.ToCharPtr(), target, complete)) return true;
    BinFile::LogUnwritable(target);
    BinFile::ShowUnwritable(target);
    return false;
}

void BinWriteFile::FinishQueued(const char* target) {
    if (handle == BinFile::kNoFile) return;
    MT_ChunksWriter::AddClose(handle, target != nullptr ? written.ToCharPtr() : nullptr, target);
    handle = BinFile::kNoFile;
}
