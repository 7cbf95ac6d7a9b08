/// `BinRecordNesting`: how deeply the binary record being read or written on this thread nests
/// arrays and pointers. One guard per level bounds the nesting, so that a hostile record cannot
/// exhaust the stack, and lets the level that began a read undo it when the record is damaged.
#pragma once

class BinRecordNesting {
public:
    /// Arrays and pointers one record may nest, as deep as the XML reader goes.
    static constexpr int kMaxDepth = 256;

    /// Enters one level of a read (`reading`) or of a write; `container` for an array or a
    /// pointer, the levels that a record can nest without end.
    BinRecordNesting(bool reading, bool container);
    ~BinRecordNesting();
    BinRecordNesting(const BinRecordNesting&) = delete;
    BinRecordNesting& operator=(const BinRecordNesting&) = delete;

    /// True for the level that began this read or write.
    bool Outermost() const { return m_Outermost; }
    /// True for a container nested deeper than `kMaxDepth`: it may hold nothing.
    bool TooDeep() const { return m_TooDeep; }
    /// Read: the record is damaged, every level stops reading and the outermost undoes the
    /// read. Write: a part nested too deeply was left out, and the outermost tells it.
    void Flag();
    bool Flagged() const;

    struct State;

private:
    State& m_State;
    bool m_Container;
    bool m_Outermost;
    bool m_TooDeep;
};

/// Tells that the record of `className` left out what lay deeper than the nesting bound.
void ReportCutBinRecord(const char* className);
