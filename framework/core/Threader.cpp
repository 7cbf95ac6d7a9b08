/*
 * Runs one job's shares on several threads and joins them before returning, so the part records
 * the threads point to stay valid. `maker` must not throw on a started thread, as that ends the
 * program.
 */
#include "framework/core/Threader.h"

#include <system_error>

int Threader::GetParts() {
    int n = NumProcessors != nullptr ? NumProcessors() : static_cast<int>(std::thread::hardware_concurrency());
    // `hardware_concurrency` may return 0 when the count is unknown.
    if (n < 1) n = 1;
    if (n > MaxParts) n = MaxParts;
    return n;
}

void Threader::tfn(void* record) {
    Part* p = static_cast<Part*>(record);
    p->owner->maker(p->part, p->parts);
}

void Threader::run() {
    const int parts = GetParts();
    for (int i = 0; i < parts; ++i) {
        m_Parts[i].owner = this;
        m_Parts[i].part = i;
        m_Parts[i].parts = parts;
    }
    for (int i = 1; i < parts; ++i) {
        try {
            m_Parts[i].handle = std::thread(tfn, &m_Parts[i]);
        } catch (const std::system_error&) {
            // Out of threads: this part runs on the caller after part 0.
        }
    }
    // A share must not wait for a later one, which may start only after this returns.
    tfn(&m_Parts[0]);
    for (int i = 1; i < parts; ++i) {
        if (m_Parts[i].handle.joinable())
            m_Parts[i].handle.join();
        else
            tfn(&m_Parts[i]);
    }
}
