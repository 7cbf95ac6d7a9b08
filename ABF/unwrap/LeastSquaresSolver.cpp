// The solver's context, its state checks, the row folding and the two SuperLU solve paths (SuperLU
// loaded by the first solve).
#include "ABF/unwrap/LeastSquaresSolver.h"

#include "framework/platform/cLog.h"
#include "retopo/quad/solver/SolverLibraries.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// Builds a linear system row by row and solves it directly, with a state field that makes building
// calls out of order abort the process. Unlocked variables become unknowns, locked ones move to
// the right-hand side, and each finished row is folded into the matrix M and vector b of the
// thread's current context. A solve compresses M for SuperLU, clears it, and brings the solution
// from x back to the variables. nlSolve serves one system; nlSolveAdvanced can keep its factors,
// so that a later system with the same matrix and locks needs just a new right-hand side.
constexpr const char* kSource = "ABF/opennl";

[[noreturn]] void AssertionFailed(const char* condition, int line) {
    std::fprintf(stderr, "OpenNL assertion failed: %s, file:%s, line:%d\n", condition, kSource, line);
    std::abort();
}

[[noreturn]] void RangeAssertionFailed(float value, float lower, float upper, int line) {
    std::fprintf(stderr, "OpenNL range assertion failed: %f in [ %f ... %f ], file:%s, line:%d\n", value, lower, upper,
                 kSource, line);
    std::abort();
}

[[noreturn]] void ShouldNotHaveReachedThisPoint(int line) {
    std::fprintf(stderr, "OpenNL should not have reached this point: file:%s, line:%d\n", kSource, line);
    std::abort();
}

// Active in every build, since it does not depend on NDEBUG. The do-while makes the macro a single
// statement, so it can follow an if without braces.
#define NL_ASSERT(x) \
    do { \
        if (!(x)) AssertionFailed(#x, __LINE__); \
    } while (0)
// Both bounds count as inside, so index checks pass count - 1 as hi. The arguments are evaluated
// more than once and must have no side effects.
#define NL_RANGE_ASSERT(x, lo, hi) \
    do { \
        if (static_cast<float>(x) < static_cast<float>(lo) || static_cast<float>(x) > static_cast<float>(hi)) \
            RangeAssertionFailed(static_cast<float>(x), static_cast<float>(lo), static_cast<float>(hi), __LINE__); \
    } while (0)

// The path runs 0, 1, 2, then 3 and back to 2 for each row, then 4, 5 and finally 6 or 7. Only 7
// with kept factors leads back to 1; no transition leaves 6, so after nlSolve the context serves
// for reading results.
constexpr NLuint __NL_STATE_INITIAL = 0;
constexpr NLuint __NL_STATE_SYSTEM = 1;
constexpr NLuint __NL_STATE_MATRIX = 2;
constexpr NLuint __NL_STATE_ROW = 3;
constexpr NLuint __NL_STATE_MATRIX_CONSTRUCTED = 4;
constexpr NLuint __NL_STATE_SYSTEM_CONSTRUCTED = 5;
constexpr NLuint __NL_STATE_SOLVED = 6;
constexpr NLuint __NL_STATE_SOLVED_ADVANCED = 7;

// Bits of __NLSparseMatrix::storage, tested one by one. __nlBeginMatrix asks for rows alone.
constexpr NLuint __NL_ROWS = 1;
constexpr NLuint __NL_COLUMNS = 2;
constexpr NLuint __NL_SYMMETRIC = 4;

// Larger than any valid position, so a locked variable taken for an unknown fails the index < n
// assertions.
constexpr NLuint kLockedIndex = 0xFFFFFFFFu;

} // namespace

struct __NLCoeff {
    NLuint index;
    NLfloat value;
};

// A growable list of matrix entries. The first size slots are valid, in order of insertion and not
// sorted by index.
struct __NLRowColumn {
    NLuint size;
    NLuint capacity;
    __NLCoeff* coeff;
};

// row holds m lists and column holds n lists; each pointer is null unless its storage bit is set.
// With both bits, every entry is held twice.
struct __NLSparseMatrix {
    NLuint m;
    NLuint n;
    NLuint diag_size;
    NLuint storage;
    __NLRowColumn* row;
    __NLRowColumn* column;
    NLfloat* diag;
};

// index is the unknown's position in x and b. It has no meaning before __nlBeginMatrix numbers the
// variables.
struct __NLVariable {
    NLfloat value;
    NLboolean locked;
    NLuint index;
};

// Everything one system needs between calls. The alloc_ flags and factorised tell nlDeleteContext
// which buffers exist, so a context can be deleted in any state.
struct __NLContext {
    NLuint state;
    __NLVariable* variable;
    NLuint n;
    __NLSparseMatrix M;
    __NLRowColumn af;
    __NLRowColumn al;
    NLfloat* x;
    NLfloat* b;
    NLfloat right_hand_side;
    NLuint nb_variables;
    NLuint current_row;
    NLboolean least_squares;
    NLboolean symmetric;
    // Set once nlSolveAdvanced has succeeded with keepFactors, and not reset afterwards. From then
    // on finished rows change b and leave M alone.
    NLboolean reuseFactors;
    NLboolean alloc_M;
    NLboolean alloc_af;
    NLboolean alloc_al;
    NLboolean alloc_variable;
    NLboolean alloc_x;
    NLboolean alloc_b;
    NLfloat error;
    void (*matrix_vector_prod)(const NLfloat* x, NLfloat* y);
    // While set, the context owns L, U, both permutations and stat.
    NLboolean factorised;
    SuperMatrix L;
    SuperMatrix U;
    int* perm_c;
    int* perm_r;
    SuperLUStat_t stat;
    // SuperLU 5 keeps its factorisation bookkeeping in the caller's record.
    GlobalLU_t glu;
};

namespace {

// Each thread starts with no current context. One created on another thread has to be passed to
// nlMakeCurrent here before any other call uses it.
thread_local NLContext __nlCurrentContext = nullptr;

// SuperLU is loaded by the first solve; a context holds factors only once it has been.
const SuperLUCalls& Slu() { return *LoadSuperLU(); }

// SuperLU for a solve, or nullptr (its message logged once per process) when it can't be loaded.
const SuperLUCalls* SluForSolve() {
    const SuperLUCalls* slu = LoadSuperLU();
    // Several threads may solve at once, and call_once still lets a single message through. The
    // load is asked for again on every solve.
    static std::once_flag logged;
    if (slu == nullptr) std::call_once(logged, [] { comms::cLog::Warning("%s", SuperLUMissingMessage().ToCharPtr()); });
    return slu;
}

// A count of 0, as when all variables are locked, still gets one element: calloc may answer a zero
// size with null, which would look like a failed allocation and abort.
void* ZeroedBlock(std::size_t count, std::size_t size) {
    void* p = std::calloc(count == 0 ? 1 : count, size);
    if (p == nullptr) ShouldNotHaveReachedThisPoint(__LINE__);
    return p;
}

void __nlRowColumnConstruct(__NLRowColumn* c) {
    c->size = 0;
    c->capacity = 0;
    c->coeff = nullptr;
}

void __nlRowColumnDestroy(__NLRowColumn* c) {
    std::free(c->coeff);
    __nlRowColumnConstruct(c);
}

// Capacity goes 4, 8, 16 and so on, which keeps repeated appends cheap. realloc may move the
// block, so pointers into coeff do not survive an append.
void __nlRowColumnGrow(__NLRowColumn* c) {
    const NLuint capacity = c->capacity == 0 ? 4 : 2 * c->capacity;
    void* grown = std::realloc(c->coeff, sizeof(__NLCoeff) * capacity);
    if (grown == nullptr) ShouldNotHaveReachedThisPoint(__LINE__);
    c->coeff = static_cast<__NLCoeff*>(grown);
    c->capacity = capacity;
}

void __nlRowColumnAppend(__NLRowColumn* c, NLuint index, NLfloat value) {
    if (c->size == c->capacity) __nlRowColumnGrow(c);
    c->coeff[c->size].index = index;
    c->coeff[c->size].value = value;
    ++c->size;
}

// Sums into an existing entry, found by a linear search, so that a matrix row holds each index
// once. The lists af and al are filled by plain append instead and may hold repeats.
void __nlRowColumnAdd(__NLRowColumn* c, NLuint index, NLfloat value) {
    for (NLuint i = 0; i < c->size; ++i)
        if (c->coeff[i].index == index) {
            c->coeff[i].value += value;
            return;
        }
    __nlRowColumnAppend(c, index, value);
}

// Keeps the buffer, so af and al are not allocated anew for every row; __nlRowColumnClear gives
// the memory back.
void __nlRowColumnZero(__NLRowColumn* c) { c->size = 0; }

void __nlRowColumnClear(__NLRowColumn* c) { __nlRowColumnDestroy(c); }

void __nlSparseMatrixConstruct(__NLSparseMatrix* M, NLuint m, NLuint n, NLuint storage) {
    M->m = m;
    M->n = n;
    M->storage = storage;
    M->row = nullptr;
    M->column = nullptr;
    if (storage & __NL_ROWS) {
        M->row = static_cast<__NLRowColumn*>(ZeroedBlock(m, sizeof(__NLRowColumn)));
        for (NLuint i = 0; i < m; ++i) __nlRowColumnConstruct(&M->row[i]);
    }
    if (storage & __NL_COLUMNS) {
        M->column = static_cast<__NLRowColumn*>(ZeroedBlock(n, sizeof(__NLRowColumn)));
        for (NLuint j = 0; j < n; ++j) __nlRowColumnConstruct(&M->column[j]);
    }
    M->diag_size = m < n ? m : n;
    M->diag = static_cast<NLfloat*>(ZeroedBlock(M->diag_size, sizeof(NLfloat)));
}

void __nlSparseMatrixDestroy(__NLSparseMatrix* M) {
    if (M->storage & __NL_ROWS) {
        for (NLuint i = 0; i < M->m; ++i) __nlRowColumnDestroy(&M->row[i]);
        std::free(M->row);
    }
    if (M->storage & __NL_COLUMNS) {
        for (NLuint j = 0; j < M->n; ++j) __nlRowColumnDestroy(&M->column[j]);
        std::free(M->column);
    }
    std::free(M->diag);
    // Also resets storage and the pointers, so a repeated call would find nothing to free.
    std::memset(M, 0, sizeof(*M));
}

// With __NL_SYMMETRIC only the lower triangle, j <= i, is stored. diag repeats the diagonal
// entries outside the lists and is updated together with them.
void __nlSparseMatrixAdd(__NLSparseMatrix* M, NLuint i, NLuint j, NLfloat value) {
    if ((M->storage & __NL_SYMMETRIC) && j > i) return;
    if (i == j) M->diag[i] += value;
    if (M->storage & __NL_ROWS) __nlRowColumnAdd(&M->row[i], j, value);
    if (M->storage & __NL_COLUMNS) __nlRowColumnAdd(&M->column[j], i, value);
}

void __nlSparseMatrixClear(__NLSparseMatrix* M) {
    if (M->storage & __NL_ROWS)
        for (NLuint i = 0; i < M->m; ++i) __nlRowColumnClear(&M->row[i]);
    if (M->storage & __NL_COLUMNS)
        for (NLuint j = 0; j < M->n; ++j) __nlRowColumnClear(&M->column[j]);
    std::memset(M->diag, 0, sizeof(NLfloat) * M->diag_size);
}

// Rows and columns hold the same entries, so just one side is counted. Entries whose values have
// summed to zero count too, because they still take a slot.
NLuint __nlSparseMatrixNNZ(const __NLSparseMatrix* M) {
    NLuint nnz = 0;
    if (M->storage & __NL_ROWS) {
        for (NLuint i = 0; i < M->m; ++i) nnz += M->row[i].size;
    } else if (M->storage & __NL_COLUMNS) {
        for (NLuint j = 0; j < M->n; ++j) nnz += M->column[j].size;
    } else {
        ShouldNotHaveReachedThisPoint(__LINE__);
    }
    return nnz;
}

// y = M x over whatever storage M has.
void __nlSparseMatrixMult(const __NLSparseMatrix* M, const NLfloat* x, NLfloat* y) {
    std::memset(y, 0, sizeof(NLfloat) * M->m);
    if (M->storage & __NL_ROWS) {
        for (NLuint i = 0; i < M->m; ++i)
            for (NLuint k = 0; k < M->row[i].size; ++k) y[i] += M->row[i].coeff[k].value * x[M->row[i].coeff[k].index];
    } else if (M->storage & __NL_COLUMNS) {
        for (NLuint j = 0; j < M->n; ++j)
            for (NLuint k = 0; k < M->column[j].size; ++k)
                y[M->column[j].coeff[k].index] += M->column[j].coeff[k].value * x[j];
    }
}

void __nlMatrixVectorProd_default(const NLfloat* x, NLfloat* y) { __nlSparseMatrixMult(&__nlCurrentContext->M, x, y); }

void __nlCheckState(NLuint state) { NL_ASSERT(__nlCurrentContext->state == state); }

void __nlTransition(NLuint from, NLuint to) {
    __nlCheckState(from);
    __nlCurrentContext->state = to;
}

// Locked variables are passed over: they have no slot in x and keep the value they were given.
void __nlVectorToVariables() {
    NL_ASSERT(__nlCurrentContext->alloc_x);
    NL_ASSERT(__nlCurrentContext->alloc_variable);
    for (NLuint i = 0; i < __nlCurrentContext->nb_variables; ++i) {
        __NLVariable* v = &__nlCurrentContext->variable[i];
        if (v->locked) continue;
        NL_ASSERT(v->index < __nlCurrentContext->n);
        v->value = __nlCurrentContext->x[v->index];
    }
}

// The reverse copy. It needs the numbering done and x allocated, so __nlBeginMatrix calls it after
// both.
void __nlVariablesToVector() {
    NL_ASSERT(__nlCurrentContext->alloc_x);
    NL_ASSERT(__nlCurrentContext->alloc_variable);
    for (NLuint i = 0; i < __nlCurrentContext->nb_variables; ++i) {
        __NLVariable* v = &__nlCurrentContext->variable[i];
        if (v->locked) continue;
        NL_ASSERT(v->index < __nlCurrentContext->n);
        __nlCurrentContext->x[v->index] = v->value;
    }
}

// The compressed copy of M's rows: offsets, column indices and values in stored order. M's own
// storage is cleared afterwards, so the copy is the only matrix while SuperLU works.
struct CompressedCopy {
    int* starts = nullptr;
    int* indexes = nullptr;
    float* values = nullptr;
    int nnz = 0;
};

// Row i occupies starts[i] up to starts[i + 1]. Rows of 2, 0 and 1 entries give nnz 3 + 1 for the
// filled-in zero, and starts 0, 2, 3, 4. The arrays come from SuperLU's allocator because
// DestroyCompColMatrix later frees them as part of the matrix.
CompressedCopy CompressMatrix(const SuperLUCalls& slu) {
    __NLSparseMatrix* M = &__nlCurrentContext->M;
    CompressedCopy c;
    c.nnz = static_cast<int>(__nlSparseMatrixNNZ(M));
    NL_ASSERT(!(M->storage & __NL_SYMMETRIC));
    NL_ASSERT(M->storage & __NL_ROWS);
    NL_ASSERT(M->m == M->n);
    // SuperLU reads past its arrays on a row without any entry; an explicit zero on the diagonal
    // makes it report the singular matrix instead.
    for (NLuint i = 0; i < M->m; ++i) c.nnz += M->row[i].size == 0;
    c.starts = slu.IntMalloc(static_cast<int>(M->m) + 1);
    c.indexes = slu.IntMalloc(c.nnz > 0 ? c.nnz : 1);
    c.values = slu.FloatMalloc(c.nnz > 0 ? c.nnz : 1);
    if (c.starts == nullptr || c.indexes == nullptr || c.values == nullptr) ShouldNotHaveReachedThisPoint(__LINE__);
    int count = 0;
    for (NLuint i = 0; i < M->m; ++i) {
        c.starts[i] = count;
        for (NLuint k = 0; k < M->row[i].size; ++k) {
            c.values[count] = M->row[i].coeff[k].value;
            c.indexes[count] = static_cast<int>(M->row[i].coeff[k].index);
            ++count;
        }
        if (M->row[i].size == 0) {
            c.values[count] = 0.0f;
            c.indexes[count] = static_cast<int>(i);
            ++count;
        }
    }
    c.starts[M->m] = count;
    __nlSparseMatrixClear(M);
    return c;
}

} // namespace

// The zeroed block leaves every alloc_ flag, factorised and reuseFactors off. The new context
// becomes current at once, replacing the thread's previous one without deleting it.
NLContext nlNewContext() {
    NLContext c = static_cast<NLContext>(ZeroedBlock(1, sizeof(__NLContext)));
    c->state = __NL_STATE_INITIAL;
    c->right_hand_side = 0.0f;
    c->matrix_vector_prod = __nlMatrixVectorProd_default;
    nlMakeCurrent(c);
    return c;
}

// Null is ignored. Only the calling thread's current pointer is cleared, so no other thread may
// still have this context current.
void nlDeleteContext(NLContext context) {
    if (context == nullptr) return;
    if (__nlCurrentContext == context) __nlCurrentContext = nullptr;
    if (context->alloc_M) __nlSparseMatrixDestroy(&context->M);
    if (context->alloc_af) __nlRowColumnDestroy(&context->af);
    if (context->alloc_al) __nlRowColumnDestroy(&context->al);
    if (context->alloc_variable) std::free(context->variable);
    if (context->alloc_b) std::free(context->b);
    if (context->alloc_x) std::free(context->x);
    if (context->factorised) {
        const SuperLUCalls& slu = Slu();
        slu.DestroySuperNodeMatrix(&context->L);
        slu.DestroyCompColMatrix(&context->U);
        slu.FreeStat(&context->stat);
        slu.Free(context->perm_c);
        slu.Free(context->perm_r);
    }
    std::free(context);
}

void nlMakeCurrent(NLContext context) { __nlCurrentContext = context; }

NLContext nlGetCurrent() { return __nlCurrentContext; }

// Allowed only before the system begins: the count sizes the variable array, and least_squares
// decides how rows are folded. Flags are stored in a byte, so pass 0 or 1.
void nlSolverParameteri(NLenum name, NLint param) {
    __nlCheckState(__NL_STATE_INITIAL);
    switch (name) {
    case NL_PARAM_VARIABLE_COUNT:
        NL_ASSERT(param > 0);
        __nlCurrentContext->nb_variables = static_cast<NLuint>(param);
        break;
    case NL_PARAM_LEAST_SQUARES: __nlCurrentContext->least_squares = static_cast<NLboolean>(param); break;
    case NL_PARAM_SYMMETRIC: __nlCurrentContext->symmetric = static_cast<NLboolean>(param); break;
    default: ShouldNotHaveReachedThisPoint(__LINE__);
    }
}

// The float form truncates, as the stored integer and byte parameters would.
void nlSolverParameterf(NLenum name, NLfloat value) { nlSolverParameteri(name, static_cast<NLint>(value)); }

// Has to come before nlBegin(NL_PRIM_ROW), since the state must still be the matrix state. The
// value serves one row, as __nlEndRow sets it back to 0. Other names are ignored.
void nlRowParameterf(NLenum name, NLfloat value) {
    __nlCheckState(__NL_STATE_MATRIX);
    if (name == NL_ROW_PARAM_RHS) __nlCurrentContext->right_hand_side = value;
}

void nlRowParameteri(NLenum name, NLint value) {
    __nlCheckState(__NL_STATE_MATRIX);
    if (name == NL_ROW_PARAM_RHS) __nlCurrentContext->right_hand_side = static_cast<NLfloat>(value);
}

void nlGetIntergerv(NLenum name, NLint* value) {
    switch (name) {
    case NL_PARAM_VARIABLE_COUNT: *value = static_cast<NLint>(__nlCurrentContext->nb_variables); break;
    case NL_PARAM_LEAST_SQUARES: *value = __nlCurrentContext->least_squares; break;
    case NL_PARAM_SYMMETRIC: *value = __nlCurrentContext->symmetric; break;
    default: ShouldNotHaveReachedThisPoint(__LINE__);
    }
}

void nlGetFloatv(NLenum name, NLfloat* value) {
    switch (name) {
    case NL_PARAM_VARIABLE_COUNT: *value = static_cast<NLfloat>(__nlCurrentContext->nb_variables); break;
    case NL_PARAM_LEAST_SQUARES: *value = __nlCurrentContext->least_squares; break;
    case NL_PARAM_SYMMETRIC: *value = __nlCurrentContext->symmetric; break;
    case NL_PARAM_ERROR: *value = __nlCurrentContext->error; break;
    default: ShouldNotHaveReachedThisPoint(__LINE__);
    }
}

void nlGetBooleanv(NLenum name, NLboolean* value) {
    switch (name) {
    case NL_PARAM_LEAST_SQUARES: *value = __nlCurrentContext->least_squares; break;
    case NL_PARAM_SYMMETRIC: *value = __nlCurrentContext->symmetric; break;
    default: ShouldNotHaveReachedThisPoint(__LINE__);
    }
}

// index is not checked and must be below the variable count. In a system that reuses factors, a
// locked variable may get a new value here; it reaches b through nlCoefficient.
void nlSetVariable(NLuint index, NLfloat value) {
    __nlCheckState(__NL_STATE_SYSTEM);
    __nlCurrentContext->variable[index].value = value;
}

// The variable array is allocated when the system begins, hence the check against the initial
// state.
NLfloat nlGetVariable(NLuint index) {
    NL_ASSERT(__nlCurrentContext->state != __NL_STATE_INITIAL);
    return __nlCurrentContext->variable[index].value;
}

// Locks have to be settled before nlBegin(NL_PRIM_MATRIX), which numbers the unknowns by them.
// With reused factors that numbering is not repeated, so the same variables must be locked as in
// the first system.
void nlLockVariable(NLuint index) {
    __nlCheckState(__NL_STATE_SYSTEM);
    __nlCurrentContext->variable[index].locked = 1;
}

void nlUnlockVariable(NLuint index) {
    __nlCheckState(__NL_STATE_SYSTEM);
    __nlCurrentContext->variable[index].locked = 0;
}

NLboolean nlVariableIsLocked(NLuint index) {
    NL_ASSERT(__nlCurrentContext->state != __NL_STATE_INITIAL);
    return __nlCurrentContext->variable[index].locked;
}

namespace {

// With kept factors the variables, their locks and their numbering carry over, and only a context
// whose last nlSolveAdvanced succeeded may start again. Otherwise this is the context's first
// system and the variables start at zero, unlocked.
void __nlBeginSystem() {
    NLContext c = __nlCurrentContext;
    if (c->reuseFactors) {
        __nlTransition(__NL_STATE_SOLVED_ADVANCED, __NL_STATE_SYSTEM);
        return;
    }
    __nlTransition(__NL_STATE_INITIAL, __NL_STATE_SYSTEM);
    NL_ASSERT(__nlCurrentContext->nb_variables > 0);
    c->variable = static_cast<__NLVariable*>(ZeroedBlock(c->nb_variables, sizeof(__NLVariable)));
    c->alloc_variable = 1;
}

// Numbers the unlocked variables without gaps: of four variables with number 1 locked, the others
// get 0, 1 and 2, and n is 3. M, x and b are sized by n, not by the variable count.
void __nlBeginMatrix() {
    NLContext c = __nlCurrentContext;
    __nlTransition(__NL_STATE_SYSTEM, __NL_STATE_MATRIX);
    if (!c->reuseFactors) {
        NLuint n = 0;
        for (NLuint i = 0; i < c->nb_variables; ++i) {
            if (c->variable[i].locked) {
                c->variable[i].index = kLockedIndex;
            } else {
                c->variable[i].index = n++;
            }
        }
        c->n = n;
        // The normal matrix is symmetric, yet both halves are stored: storage stays at rows alone,
        // as CompressMatrix demands.
        if (c->least_squares) c->symmetric = 1;
        __nlSparseMatrixConstruct(&c->M, n, n, __NL_ROWS);
        c->alloc_M = 1;
        c->x = static_cast<NLfloat*>(ZeroedBlock(n, sizeof(NLfloat)));
        c->alloc_x = 1;
        c->b = static_cast<NLfloat*>(ZeroedBlock(n, sizeof(NLfloat)));
        c->alloc_b = 1;
    } else {
        // Least-squares rows add to b, so the previous system's values must go first.
        std::memset(c->b, 0, sizeof(NLfloat) * c->n);
    }
    // Gives x the starting values. If nlSolve then fails, copying x back leaves the variables as
    // they were.
    __nlVariablesToVector();
    __nlRowColumnConstruct(&c->af);
    c->alloc_af = 1;
    __nlRowColumnConstruct(&c->al);
    c->alloc_al = 1;
    c->current_row = 0;
}

void __nlEndMatrix() {
    NLContext c = __nlCurrentContext;
    __nlTransition(__NL_STATE_MATRIX, __NL_STATE_MATRIX_CONSTRUCTED);
    __nlRowColumnDestroy(&c->af);
    c->alloc_af = 0;
    __nlRowColumnDestroy(&c->al);
    c->alloc_al = 0;
}

void __nlBeginRow() {
    __nlTransition(__NL_STATE_MATRIX, __NL_STATE_ROW);
    __nlRowColumnZero(&__nlCurrentContext->af);
    __nlRowColumnZero(&__nlCurrentContext->al);
}

// Folds the finished row into the system. For least squares this adds the row's share of the
// normal equations: 2x + 3y = 5 with y locked at 1 has af = 2 and al = 3, so S = -5 + 3 = -2, M
// gains 2 * 2 = 4, b gains 2 * 2 = 4, and x comes out as 1. Any number of such rows may follow.
void __nlEndRow() {
    NLContext c = __nlCurrentContext;
    __NLRowColumn* af = &c->af;
    __NLRowColumn* al = &c->al;
    __NLSparseMatrix* M = &c->M;
    __nlTransition(__NL_STATE_ROW, __NL_STATE_MATRIX);
    if (c->least_squares) {
        // All pairs are added, so a variable named twice in a row still counts properly:
        // coefficients 2 and 3 give 4 + 6 + 6 + 9 = 25, the square of 5.
        if (!c->reuseFactors)
            for (NLuint i = 0; i < af->size; ++i)
                for (NLuint j = 0; j < af->size; ++j)
                    __nlSparseMatrixAdd(M, af->coeff[i].index, af->coeff[j].index, af->coeff[i].value * af->coeff[j].value);
        NLfloat S = -c->right_hand_side;
        for (NLuint j = 0; j < al->size; ++j) S += al->coeff[j].value;
        for (NLuint i = 0; i < af->size; ++i) c->b[af->coeff[i].index] -= af->coeff[i].value * S;
    } else {
        // Here the row becomes row current_row of M itself, so there may be no more than n rows.
        if (!c->reuseFactors)
            for (NLuint i = 0; i < af->size; ++i) __nlSparseMatrixAdd(M, c->current_row, af->coeff[i].index, af->coeff[i].value);
        NLfloat S = -c->right_hand_side;
        for (NLuint j = 0; j < al->size; ++j) S -= al->coeff[j].value;
        c->b[c->current_row] = S;
    }
    ++c->current_row;
    // Otherwise the next row would inherit this right-hand side when it sets none.
    c->right_hand_side = 0.0f;
}

} // namespace

void nlBegin(NLenum primitive) {
    switch (primitive) {
    case NL_PRIM_SYSTEM: __nlBeginSystem(); break;
    case NL_PRIM_MATRIX: __nlBeginMatrix(); break;
    case NL_PRIM_ROW: __nlBeginRow(); break;
    default: ShouldNotHaveReachedThisPoint(__LINE__);
    }
}

void nlEnd(NLenum primitive) {
    switch (primitive) {
    case NL_PRIM_SYSTEM: __nlTransition(__NL_STATE_MATRIX_CONSTRUCTED, __NL_STATE_SYSTEM_CONSTRUCTED); break;
    case NL_PRIM_MATRIX: __nlEndMatrix(); break;
    case NL_PRIM_ROW: __nlEndRow(); break;
    default: ShouldNotHaveReachedThisPoint(__LINE__);
    }
}

// A locked variable is a known number, so its product goes to al: coefficient 3 on a variable
// locked at 2 stores 6. The index 0 there is a filler, as __nlEndRow reads just the values from
// al.
void nlCoefficient(NLuint index, NLfloat value) {
    NLContext c = __nlCurrentContext;
    __nlCheckState(__NL_STATE_ROW);
    NL_RANGE_ASSERT(index, 0, c->nb_variables - 1);
    __NLVariable* v = &c->variable[index];
    if (v->locked) {
        __nlRowColumnAppend(&c->al, 0, value * v->value);
    } else {
        __nlRowColumnAppend(&c->af, v->index, value);
    }
}

// i is a position among the unknowns, not a variable number. Refused for least squares, where M
// holds products of rows and not coefficients.
void nlMatrixAdd(NLuint i, NLuint j, NLfloat value) {
    NLContext c = __nlCurrentContext;
    __nlCheckState(__NL_STATE_MATRIX);
    NL_RANGE_ASSERT(i, 0, c->n - 1);
    NL_RANGE_ASSERT(j, 0, c->nb_variables - 1);
    NL_ASSERT(!__nlCurrentContext->least_squares);
    __nlSparseMatrixAdd(&c->M, i, j, value);
}

// Closing a row assigns b at that row's position, so an addition to the same position has to come
// after the row.
void nlRightHandSideAdd(NLuint index, NLfloat value) {
    NLContext c = __nlCurrentContext;
    __nlCheckState(__NL_STATE_MATRIX);
    NL_RANGE_ASSERT(index, 0, c->n - 1);
    NL_ASSERT(!__nlCurrentContext->least_squares);
    c->b[index] += value;
}

// Factorises, solves and drops the factors in one go. The state moves to solved even on failure,
// so the return value is the only sign of it.
NLboolean nlSolve() {
    NLContext c = __nlCurrentContext;
    __nlCheckState(__NL_STATE_SYSTEM_CONSTRUCTED);
    const SuperLUCalls* slu = SluForSolve();
    if (slu == nullptr) {
        // Answered as a failed solve: the variables keep their values.
        __nlVectorToVariables();
        __nlTransition(__NL_STATE_SYSTEM_CONSTRUCTED, __NL_STATE_SOLVED);
        return 0;
    }
    const int n = static_cast<int>(c->n);
    CompressedCopy m = CompressMatrix(*slu);
    SuperMatrix A, B, L, U;
    slu->CreateCompColMatrix(&A, n, n, m.nnz, m.values, m.indexes, m.starts, SLU_NR, SLU_S, SLU_GE);
    float* rhs = slu->FloatMalloc(n > 0 ? n : 1);
    int* perm_c = slu->IntMalloc(n > 0 ? n : 1);
    int* perm_r = slu->IntMalloc(n > 0 ? n : 1);
    if (rhs == nullptr || perm_c == nullptr || perm_r == nullptr) ShouldNotHaveReachedThisPoint(__LINE__);
    // The driver overwrites the right-hand side with the solution. It therefore works on a copy,
    // and x takes the result only when info is 0.
    std::memcpy(rhs, c->b, sizeof(float) * n);
    slu->CreateDenseMatrix(&B, n, 1, rhs, n, SLU_DN, SLU_S, SLU_GE);
    slu->GetPermC(3, &A, perm_c);
    superlu_options_t options;
    slu->SetDefaultOptions(&options);
    // perm_c is already filled, so the driver is told to use it and not to compute an order of its
    // own.
    options.ColPerm = MY_PERMC;
    SuperLUStat_t stat;
    slu->InitStat(&stat);
    int info = 0;
    slu->Gssv(&options, &A, perm_c, perm_r, &L, &U, &B, &stat, &info);
    if (info == 0) std::memcpy(c->x, rhs, sizeof(float) * n);
    // L and U exist unless the driver ran out of memory (info > n).
    if (info <= n) {
        slu->DestroySuperNodeMatrix(&L);
        slu->DestroyCompColMatrix(&U);
    }
    slu->DestroyCompColMatrix(&A);  // frees the compressed arrays with the matrix
    slu->DestroySuperMatrixStore(&B);
    slu->Free(rhs);
    slu->Free(perm_c);
    slu->Free(perm_r);
    slu->FreeStat(&stat);
    __nlVectorToVariables();
    __nlTransition(__NL_STATE_SYSTEM_CONSTRUCTED, __NL_STATE_SOLVED);
    return info == 0 ? 1 : 0;
}

// Does the work of nlSolve in separate steps, so that the factors can outlive the call. With
// reuseFactors set, the factorisation is skipped and only the triangular solves run on the new b.
// On failure it returns 0 without touching the variables or the state.
NLboolean nlSolveAdvanced(NLint* permutation, NLboolean keepFactors) {
    NLContext c = __nlCurrentContext;
    __nlCheckState(__NL_STATE_SYSTEM_CONSTRUCTED);
    const SuperLUCalls* slu = SluForSolve();
    if (slu == nullptr) return 0;
    const int n = static_cast<int>(c->n);
    int info = 0;
    if (!c->reuseFactors) {
        CompressedCopy m = CompressMatrix(*slu);
        SuperMatrix A, AC;
        // Handed over as columns, SuperLU holds the transpose of M; the solve below undoes it.
        slu->CreateCompColMatrix(&A, n, n, m.nnz, m.values, m.indexes, m.starts, SLU_NC, SLU_S, SLU_GE);
        superlu_options_t options;
        slu->SetDefaultOptions(&options);
        options.Fact = DOFACT;
        options.ColPerm = MY_PERMC;
        const int panel_size = slu->Ienv(1);
        const int relax = slu->Ienv(2);
        if (c->factorised) {
            // A previous factorisation whose solve failed is replaced by the new one.
            slu->DestroySuperNodeMatrix(&c->L);
            slu->DestroyCompColMatrix(&c->U);
            slu->FreeStat(&c->stat);
            slu->Free(c->perm_c);
            slu->Free(c->perm_r);
            c->factorised = 0;
        }
        slu->InitStat(&c->stat);
        c->perm_c = slu->IntMalloc(n > 0 ? n : 1);
        c->perm_r = slu->IntMalloc(n > 0 ? n : 1);
        int* etree = slu->IntMalloc(n > 0 ? n : 1);
        if (c->perm_c == nullptr || c->perm_r == nullptr || etree == nullptr) ShouldNotHaveReachedThisPoint(__LINE__);
        if (permutation == nullptr || permutation[0] == -1) {
            slu->GetPermC(3, &A, c->perm_c);
            // Copied out before Preorder, which may rearrange perm_c. The caller gets the plain
            // column order and can pass it in again for a matrix of the same structure and size.
            if (permutation != nullptr) std::memcpy(permutation, c->perm_c, sizeof(int) * n);
        } else {
            std::memcpy(c->perm_c, permutation, sizeof(int) * n);
        }
        slu->Preorder(&options, &A, c->perm_c, etree, &AC);
        // The null work area with length 0 makes SuperLU allocate the factor storage itself.
        slu->Gstrf(&options, &AC, relax, panel_size, etree, nullptr, 0, c->perm_c, c->perm_r, &c->L, &c->U, &c->glu,
                   &c->stat, &info);
        slu->Free(etree);
        slu->DestroyCompColPermuted(&AC);
        slu->DestroyCompColMatrix(&A);
        if (info > n) {
            // Out of memory before the factors were complete: nothing of them may be destroyed.
            slu->FreeStat(&c->stat);
            slu->Free(c->perm_c);
            slu->Free(c->perm_r);
            return 0;
        }
        // An info from 1 to n reports a zero pivot: the factors exist but cannot be used to solve.
        // Setting the flag before the return makes sure they are released later.
        c->factorised = 1;
        if (info != 0) return 0;
    }
    SuperMatrix B;
    float* rhs = slu->FloatMalloc(n > 0 ? n : 1);
    if (rhs == nullptr) ShouldNotHaveReachedThisPoint(__LINE__);
    std::memcpy(rhs, c->b, sizeof(float) * n);
    slu->CreateDenseMatrix(&B, n, 1, rhs, n, SLU_DN, SLU_S, SLU_GE);
    slu->Gstrs(TRANS, &c->L, &c->U, c->perm_c, c->perm_r, &B, &c->stat, &info);
    if (info == 0) std::memcpy(c->x, rhs, sizeof(float) * n);
    slu->DestroySuperMatrixStore(&B);
    slu->Free(rhs);
    if (info != 0) return 0;
    __nlVectorToVariables();
    // Reached only after a good solve, so a failed one never marks its factors for reuse.
    if (keepFactors) c->reuseFactors = 1;
    __nlTransition(__NL_STATE_SYSTEM_CONSTRUCTED, __NL_STATE_SOLVED_ADVANCED);
    return 1;
}

// Writes M densely, with 0 for absent entries. Useful before a solve, because compressing M for
// SuperLU empties it.
void nlPrintMatrix() {
    NLContext c = __nlCurrentContext;
    const __NLSparseMatrix* M = &c->M;
    std::printf("A:\n");
    for (NLuint i = 0; i < M->m; ++i) {
        for (NLuint j = 0; j < M->n; ++j) {
            float value = 0.0f;
            if (M->storage & __NL_ROWS)
                for (NLuint k = 0; k < M->row[i].size; ++k)
                    if (M->row[i].coeff[k].index == j) value += M->row[i].coeff[k].value;
            std::printf("%.3f ", value);
        }
        std::printf("\n");
    }
    std::printf("b:\n");
    for (NLuint i = 0; i < c->n; ++i) std::printf("%f ", c->b[i]);
    std::printf("\n");
}
