/// `LargePageAllocator`: an allocator for the index arrays of a large mesh that asks the system
/// for large pages, so that the random walks of the reduction miss the address cache less often.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>

template <class T>
struct LargePageAllocator {
    using value_type = T;
    static constexpr std::size_t kPage = std::size_t{2} << 20;

    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (n > (static_cast<std::size_t>(-1) - kPage) / sizeof(T)) throw std::bad_alloc();
        const std::size_t bytes = n * sizeof(T);
        // Small arrays gain nothing and would waste most of a page.
        if (bytes < 2 * kPage) {
            if (void* p = std::malloc(bytes > 0 ? bytes : 1)) return static_cast<T*>(p);
            throw std::bad_alloc();
        }
        void* p = std::aligned_alloc(kPage, (bytes + kPage - 1) / kPage * kPage);
        if (p == nullptr) throw std::bad_alloc();
        // Only a hint: without large pages the memory works the same.
        madvise(p, (bytes + kPage - 1) / kPage * kPage, MADV_HUGEPAGE);
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) { std::free(p); }

    template <class U>
    bool operator==(const LargePageAllocator<U>&) const { return true; }
    template <class U>
    bool operator!=(const LargePageAllocator<U>&) const { return false; }
};
