// `Restored`: puts a global (a hook, a switch) back to the value it had when the guard was made,
// when the guard goes, so a test's own setting does not reach the tests after it.
#pragma once

template <class T>
class Restored {
public:
    explicit Restored(T& value) : m_Value(value), m_Kept(value) {}
    ~Restored() { m_Value = m_Kept; }
    Restored(const Restored&) = delete;
    Restored& operator=(const Restored&) = delete;

private:
    T& m_Value;
    T m_Kept;
};
