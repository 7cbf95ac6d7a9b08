/// `set_of_int`: a small unordered set of integers kept in insertion order, each value at most
/// once, in a block of exactly count x 4 bytes from `g_SetOfIntPool`. Used by mesh simplification.
#pragma once

#include "ClassEngine/reflection/TotalPool.h"

/// The pool that holds the values of every `set_of_int`.
extern TotalPool g_SetOfIntPool;

class set_of_int {
public:
    set_of_int() = default;
    ~set_of_int() { clear(); }
    set_of_int(const set_of_int&) = delete;
    set_of_int& operator=(const set_of_int&) = delete;

    /// Appends the value unless it is present; when memory is out the set stays as it was.
    void add(int value);
    /// Removes the value, keeping the order of the others; an absent value changes nothing.
    void del(int value);
    void clear();

    int count() const { return m_Count; }
    int operator[](int index) const { return m_Values[index]; }
    /// Position of the value, -1 when absent.
    int find(int value) const;

private:
    int* m_Values = nullptr;
    int m_Count = 0;
};
