/// `comms::cSpinLock`, the one-byte spin lock of the framework: shared structures reached from
/// worker threads (the small-block pool among them) guard their short critical sections with it.
#pragma once

#include <atomic>

namespace comms {

class cSpinLock {
public:
    /// Takes the lock: a compare-and-swap of the byte from 0 to 1, retried after 1, 2, 4, 8 and
    /// 16 pause instructions and then after a yield of the processor before every further try.
    /// Not re-entrant.
    void Lock();
    void Unlock() { m_Byte.store(0, std::memory_order_release); }
    bool IsLocked() const { return m_Byte.load(std::memory_order_relaxed) != 0; }

private:
    bool TryLock() {
        unsigned char expected = 0;
        return m_Byte.compare_exchange_strong(expected, 1, std::memory_order_acquire);
    }

    std::atomic<unsigned char> m_Byte{0};
};

/// Holds a spin lock for its scope.
class cSpinLockGuard {
public:
    explicit cSpinLockGuard(cSpinLock& lock) : m_Lock(lock) { m_Lock.Lock(); }
    ~cSpinLockGuard() { m_Lock.Unlock(); }
    cSpinLockGuard(const cSpinLockGuard&) = delete;
    cSpinLockGuard& operator=(const cSpinLockGuard&) = delete;

private:
    cSpinLock& m_Lock;
};

} // namespace comms
