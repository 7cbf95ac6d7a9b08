/// The sparse least-squares and square-system builder used by island unwrapping: a flat state
/// machine (system, matrix, rows) whose direct solves go through SuperLU, in single precision.
#pragma once

#include <cstdint>

typedef std::uint32_t NLenum;
typedef std::uint32_t NLuint;
typedef std::int32_t NLint;
typedef float NLfloat;
typedef unsigned char NLboolean;

constexpr NLenum NL_PRIM_SYSTEM = 0;
constexpr NLenum NL_PRIM_MATRIX = 1;
constexpr NLenum NL_PRIM_ROW = 2;
constexpr NLenum NL_PARAM_VARIABLE_COUNT = 0x101;
constexpr NLenum NL_PARAM_LEAST_SQUARES = 0x102;
constexpr NLenum NL_PARAM_SYMMETRIC = 0x106;
constexpr NLenum NL_PARAM_ERROR = 0x108;
constexpr NLenum NL_ROW_PARAM_RHS = 0x500;

struct __NLContext;
typedef __NLContext* NLContext;

// Context lifetime. The current context is per thread, so independent islands may be solved on
// several threads at once; one thread still uses one context at a time.
NLContext nlNewContext();
void nlDeleteContext(NLContext context);
void nlMakeCurrent(NLContext context);
NLContext nlGetCurrent();

// Parameters (state 0) and row parameters (between rows).
void nlSolverParameteri(NLenum name, NLint value);
void nlSolverParameterf(NLenum name, NLfloat value);
void nlRowParameteri(NLenum name, NLint value);
void nlRowParameterf(NLenum name, NLfloat value);

// Queries, in any state.
void nlGetIntergerv(NLenum name, NLint* value);
void nlGetFloatv(NLenum name, NLfloat* value);
void nlGetBooleanv(NLenum name, NLboolean* value);

// Variables: set and lock in the system state, read in any state but the initial one.
void nlSetVariable(NLuint index, NLfloat value);
NLfloat nlGetVariable(NLuint index);
void nlLockVariable(NLuint index);
void nlUnlockVariable(NLuint index);
NLboolean nlVariableIsLocked(NLuint index);

// Building.
void nlBegin(NLenum primitive);
void nlEnd(NLenum primitive);
void nlCoefficient(NLuint index, NLfloat value);
void nlMatrixAdd(NLuint i, NLuint j, NLfloat value);
void nlRightHandSideAdd(NLuint index, NLfloat value);

// Solving: 1 on success, 0 when SuperLU fails. `permutation` may be null (COLAMD), hold -1 first
// (COLAMD, copied out) or a column order to use; `keepFactors` lets the next system reuse them.
NLboolean nlSolve();
NLboolean nlSolveAdvanced(NLint* permutation, NLboolean keepFactors);

void nlPrintMatrix();
