/// `comms::cVec<T, N>`: a fixed record of N plain values of one type, read and written by index.
/// `cVec<int, 3>` is the record of the polygon streams of the mesh containers.
#pragma once

#include <type_traits>

namespace comms {

template <class T, int N>
class cVec {
public:
    T v[N];

    /// Leaves the components unset, as for plain values.
    cVec() = default;
    template <class... A, class = typename std::enable_if<sizeof...(A) == N>::type>
    constexpr cVec(A... values) : v{static_cast<T>(values)...} {}

    T& operator[](int i) { return v[i]; }
    const T& operator[](int i) const { return v[i]; }
    T* ToPtr() { return v; }
    const T* ToPtr() const { return v; }

    bool operator==(const cVec& o) const {
        for (int i = 0; i < N; ++i)
            if (!(v[i] == o.v[i])) return false;
        return true;
    }
    bool operator!=(const cVec& o) const { return !(*this == o); }
};

} // namespace comms
