/// The terms of linear expressions: a variable index with its coefficient, or a constant of one
/// right-hand-side column (index -(k + 2) for column k), lists ended by the terminator `END`
/// (index -1). `EL` carries float coefficients, `ELD` double ones.
#pragma once

struct EL {
    int index;
    float c;
    static const EL END;
};

struct ELD {
    int index;
    double c;
    static const ELD END;
};

inline constexpr EL EL::END{-1, 0.0f};
inline constexpr ELD ELD::END{-1, 0.0};

/// The right-hand-side column of a constant term (index <= -2).
inline int TermColumn(int index) { return -index - 2; }

/// True when -1000 < a < 1000.
inline bool inrange(double a) { return a > -1000.0 && a < 1000.0; }
