/*
 * Keeps per-thread counts of the open record levels, raised by each guard's constructor and
 * lowered by its destructor, so guards belong on the stack of the thread that made them. A flag
 * raised at one depth is seen by all open levels of the same direction, until the outermost guard
 * clears it.
 */
#include "ClassEngine/reflection/BinRecordNesting.h"

#include "ClassEngine/reflection/ErrorPager.h"

struct BinRecordNesting::State {
    int levels = 0;
    int containers = 0;
    bool flagged = false;
};

namespace {

// Reads and writes keep apart: a write started while reading must not end the read.
BinRecordNesting::State& StateOf(bool reading) {
    static thread_local BinRecordNesting::State reads, writes;
    return reading ? reads : writes;
}

} // namespace

BinRecordNesting::BinRecordNesting(bool reading, bool container)
    : m_State(StateOf(reading)), m_Container(container), m_Outermost(m_State.levels == 0) {
    if (m_Outermost) m_State.flagged = false;
    ++m_State.levels;
    if (m_Container) ++m_State.containers;
    // Only containers count towards the bound: the 256th open one still passes, the 257th is too
    // deep.
    m_TooDeep = m_State.containers > kMaxDepth;
}

BinRecordNesting::~BinRecordNesting() {
    --m_State.levels;
    if (m_Container) --m_State.containers;
    if (m_Outermost) m_State.flagged = false;
}

void BinRecordNesting::Flag() { m_State.flagged = true; }

bool BinRecordNesting::Flagged() const { return m_State.flagged; }

void ReportCutBinRecord(const char* className) {
    PrintError("The binary record of class %s nests arrays and pointers deeper than %d levels; "
               "the deeper part was left out.\n",
               className, BinRecordNesting::kMaxDepth);
}
