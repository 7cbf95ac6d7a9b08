// Scratch folders, whole-file helpers and captured messages for the tests of the file streams
// and the background writer.
#pragma once

#include "ClassEngine/reflection/BinFile.h"
#include "ClassEngine/reflection/MT_ChunksWriter.h"
#include "framework/core/CoreHooks.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace binfile_test {

using Bytes = std::vector<unsigned char>;

// The process's own work folder, removed when the test program ends: the shared temporary
// file lives there for every test.
inline const std::string& UserFolder() {
    static const TempFolder folder("morv_binfile");
    return folder.Path();
}

inline void InstallUserFolder() {
    BinFile::UserFile = [](const char* name, comms::cStr* path) {
        *path = (UserFolder() + "/" + name).c_str();
    };
}

// A fresh folder for one test, removed with its files afterwards.
class ScratchFolder : public TempFolder {
public:
    ScratchFolder() : TempFolder("morv_stream") {}
};

inline bool Exists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

inline long long FileSize(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? static_cast<long long>(status.st_size) : -1;
}

inline Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Bytes that differ from position to position, so that misplaced blocks show.
inline Bytes Pattern(long long size, unsigned seed = 0) {
    Bytes bytes(static_cast<std::size_t>(size));
    for (long long i = 0; i < size; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>((i * 131 + i / 251 + seed) & 0xFF);
    }
    return bytes;
}

constexpr long long MiB = 1 << 20;

// Log lines and message boxes raised while it lives.
class Reports {
public:
    Reports() {
        Logs().clear();
        Boxes().clear();
        previousLog = comms::cCoreHooks::Log;
        previousBox = comms::cCoreHooks::MessageBox;
        comms::cCoreHooks::Log = [](const char* text) { Logs().push_back(text); };
        comms::cCoreHooks::MessageBox = [](const char* text, const char* caption, int) {
            Boxes().push_back(std::string(caption) + "|" + text);
            return 1;
        };
    }
    ~Reports() {
        comms::cCoreHooks::Log = previousLog;
        comms::cCoreHooks::MessageBox = previousBox;
    }
    Reports(const Reports&) = delete;
    Reports& operator=(const Reports&) = delete;

    static std::vector<std::string>& Logs() {
        static std::vector<std::string> lines;
        return lines;
    }
    static std::vector<std::string>& Boxes() {
        static std::vector<std::string> boxes;
        return boxes;
    }

private:
    comms::cCoreHooks::LogFn previousLog;
    comms::cCoreHooks::MessageBoxFn previousBox;
};

// Selects how the background writer carries out requests for one test.
class SavingMode {
public:
    explicit SavingMode(bool multicore) : value(multicore) {
        InstallUserFolder();
        MT_ChunksWriter::UseMulticoreForSaving = &value;
    }
    ~SavingMode() {
        MT_ChunksWriter::EndAll();
        MT_ChunksWriter::UseMulticoreForSaving = nullptr;
        BinFile::WriteBudget = -1;
    }
    SavingMode(const SavingMode&) = delete;
    SavingMode& operator=(const SavingMode&) = delete;

private:
    bool value;
};

// Keeps the writer thread busy writing into a pipe that nobody reads, so that the requests
// queued meanwhile stay in the queue until `Release`.
class HeldWriter {
public:
    HeldWriter() : block(MiB, 0x5A) {
        if (pipe(fds) != 0) fds[0] = fds[1] = -1;
        MT_ChunksWriter::AddToQueue(block.data(), static_cast<int>(block.size()), fds[1], nullptr,
                                    nullptr);
        // Bytes in the pipe: the writer has taken the block out of the queue and is stuck on it.
        pollfd ready = {fds[0], POLLIN, 0};
        poll(&ready, 1, 10000);
    }
    ~HeldWriter() {
        if (!released) Release(0);
        MT_ChunksWriter::EndAll();
        if (drainer.joinable()) drainer.join();
        close(fds[0]);
        close(fds[1]);
    }
    HeldWriter(const HeldWriter&) = delete;
    HeldWriter& operator=(const HeldWriter&) = delete;

    long long Pipe() const { return fds[1]; }
    // Lets the writer go on; `extra` bytes queued for the pipe after the first block are read too.
    void Release(long long extra) {
        released = true;
        const long long expected = static_cast<long long>(block.size()) + extra;
        drainer = std::thread([this, expected] {
            std::vector<char> piece(65536);
            long long got = 0;
            while (got < expected) {
                const ssize_t n = read(fds[0], piece.data(), piece.size());
                if (n <= 0) break;
                got += n;
            }
            drained = got;
        });
    }
    // After the writer has finished: the bytes the pipe carried.
    long long Drained() {
        if (drainer.joinable()) drainer.join();
        return drained;
    }

private:
    Bytes block;
    int fds[2];
    std::thread drainer;
    long long drained = 0;
    bool released = false;
};

} // namespace binfile_test
