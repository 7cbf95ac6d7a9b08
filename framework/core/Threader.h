/// `Threader` splits one job into parts that run at the same time: a job derives from it,
/// overrides `maker(part, parts)` to do its own share, and calls `run`, which returns when every
/// part has finished. Part 0 runs on the calling thread.
#pragma once

#include <thread>

class Threader {
public:
    static constexpr int MaxParts = 32;

    /// Where the number of parts comes from: the options install their processor count here;
    /// until then the hardware's thread count is used. Tests install a fixed count.
    using PartsSource = int (*)();
    static inline PartsSource NumProcessors = nullptr;
    /// The number of parts `run` uses: the source's answer clamped to 1 .. `MaxParts`.
    static int GetParts();

    Threader() = default;
    Threader(const Threader&) = delete;
    Threader& operator=(const Threader&) = delete;
    virtual ~Threader() = default;

    /// One share of the job; the base does nothing.
    virtual void maker(int part, int parts) { (void)part; (void)parts; }
    /// Runs `maker(part, parts)` for every part and waits for all of them. A part whose thread
    /// cannot be started runs on the calling thread instead, so no share is lost.
    void run();
    /// Thread entry of one part record.
    static void tfn(void* record);

private:
    struct Part {
        std::thread handle;
        Threader* owner = nullptr;
        int part = 0;
        int parts = 1;
    };
    Part m_Parts[MaxParts];
};
