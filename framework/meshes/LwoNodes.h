/// The node graph of an LWO2 surface ("NODS" data): blocks of an id, a 16-bit size and a body
/// that is a list of child blocks, a string or raw bytes, read into and written from a tree.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/containers/cList.h"
#include "ClassEngine/reflection/_str.h"

#include <initializer_list>

namespace comms {
class cData;
class cFile;
} // namespace comms

/// One block of a node graph; the base does nothing when stored, restored or logged.
class LwoNode : public BaseClass {
public:
    ~LwoNode() override = default;
    const char* GetClassName() override { return "LwoNode"; }
    /// Appends the block (id, U2 size, body) at the file's position.
    virtual void Store(comms::cFile& out);
    /// Reads the block's size and body from the file's position (the id is read by the parent).
    virtual void Restore(comms::cFile& in);
    /// Writes the block to the log, `indent` blanks in front.
    virtual void Log(int indent);

    unsigned int Id = 0;
};

/// A block whose body is kept as raw bytes (every id no other kind claims).
class LwoNodeData : public LwoNode {
public:
    const char* GetClassName() override { return "LwoNodeData"; }
    void Store(comms::cFile& out) override;
    /// Bytes missing at the end of the file read as zero.
    void Restore(comms::cFile& in) override;
    void Log(int indent) override;

    comms::cList<unsigned char> Bytes;
};

/// A block whose body is one padded zero-terminated string.
class LwoNodeString : public LwoNode {
public:
    const char* GetClassName() override { return "LwoNodeString"; }
    void Store(comms::cFile& out) override;
    /// The size is read and not used: the block ends after the string and its pad byte.
    void Restore(comms::cFile& in) override;
    void Log(int indent) override;

    _str Text;
};

/// A block whose body is a list of child blocks; the tree owns its children.
class LwoNodeTree : public LwoNode {
public:
    const char* GetClassName() override { return "LwoNodeTree"; }
    void Store(comms::cFile& out) override;
    /// Reads child blocks until the body's end; a block whose header is cut off ends the read.
    void Restore(comms::cFile& in) override;
    void Log(int indent) override;

    /// The first child with the id, searching from `start` (included) or from the first child
    /// when `start` is null; null when `start` is not a child or nothing matches.
    LwoNode* GetByID(unsigned int id, LwoNode* start);
    /// The first string child, searched the same way, with the id and exactly the text; null
    /// for a null text or no match.
    LwoNodeString* GetStrByID(unsigned int id, const char* text, LwoNode* start);
    /// Finds or adds, in the root's "NNDS" list, the node of this server class and name; its
    /// "NTAG" tree, to which the caller appends the node's own blocks. Null without "NNDS".
    LwoNodeTree* AddServer(const char* serverClass, const char* nodeName);
    /// Registers `node` with the class engine and appends it as the last child.
    void AddChild(LwoNode* node);
    /// The child tree with the id, or null when there is none or it is not a tree.
    LwoNodeTree* GetTree(unsigned int id);

    ClassArray<LwoNode> Children;

protected:
    // The position of `start` among the children (0 for null), -1 when it is not a child.
    int StartIndex(LwoNode* start);
    // Reads child blocks from the file's position up to `end`.
    void RestoreChildren(comms::cFile& in, int end);
};

/// The whole graph: its children stand one after another in the "NODS" data, with no header.
class LwoNodeRoot : public LwoNodeTree {
public:
    const char* GetClassName() override { return "LwoNodeRoot"; }
    /// A new, empty node of the kind the id calls for; the caller sets `Id` and owns it.
    static LwoNode* GetNodeByID(unsigned int id);
    void Store(comms::cFile& out) override;
    /// Sets the id "NODS" and reads blocks from the file's position to its end.
    void Restore(comms::cFile& in) override;
    /// Adds "NROT" (with "NLOC", "NZOM", "NSTA"), "NVER" and an empty "NNDS" unless the root
    /// already has "NNDS".
    void CheckStandartNodes();
    /// Connects a source node's output to a target node's input in the "NCON" tree (made when
    /// missing).
    void AddConnector(const char* sourceNode, const char* sourceOutput, const char* targetNode,
                      const char* targetInput);
};

/// New nodes of each kind with their id and content, for a tree's `AddChild`.
LwoNodeString* NewLwoString(unsigned int id, const char* text);
LwoNodeData* NewLwoData(unsigned int id, std::initializer_list<unsigned char> bytes);
LwoNodeTree* NewLwoTree(unsigned int id);

/// Logs a node block read straight from a codec data stream, with its children and strings;
/// the stream ends after the block (and its pad byte for an odd size).
void ProcSubNode(comms::cData& data, int indent);
