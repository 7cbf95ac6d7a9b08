/// `AllocatePixels`: a zeroed buffer of pixels, texels or samples whose count a file claimed.
/// The allocator gives a null block rather than throwing when memory runs out (or the request
/// passes its largest block), so the buffer is asked for first and the failure reported.
#pragma once

#include <new>
#include <vector>

/// `count` value-initialised elements in `out` (its old contents dropped); false, with `out`
/// left as it was, when the memory cannot be had.
template <class T>
bool AllocatePixels(std::vector<T>& out, size_t count) {
    std::vector<T> fresh;
    if (count > fresh.max_size()) return false;
    // The vector's own request goes through the throwing operator new, whose result a compiler
    // may take as never null; the block is first asked for in the form that may give null.
    if (count > 0) {
        void* probe = ::operator new(count * sizeof(T), std::nothrow);
        if (probe == nullptr) return false;
        ::operator delete(probe);
    }
    try {
        fresh.reserve(count);
    } catch (const std::exception&) {
        return false;
    }
    if (count > 0 && fresh.data() == nullptr) return false;
    fresh.resize(count);
    out.swap(fresh);
    return true;
}
