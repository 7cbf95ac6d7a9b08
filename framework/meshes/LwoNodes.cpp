/*
 * Reads a surface's node graph into a tree of typed blocks, extends it and writes it back.
 * Restoring goes downwards: RestoreChildren reads an id, GetNodeByID picks the node kind from it,
 * and the new node reads its own size and body. Storing goes upwards, each string or tree building
 * its body in a separate memory file so that the size is known before the header is written. To
 * add nodes, CheckStandartNodes must come first, since AddServer needs the "NNDS" list.
 * ProcSubNode is separate and only logs blocks from a stream, building no tree.
 */
#include "framework/meshes/LwoNodes.h"

#include "ClassEngine/reflection/DebugHooks.h"
#include "framework/meshes/LwoChunks.h"
#include "framework/meshes/LwoWriter.h"
#include "framework/images/ByteOrder.h"
#include "framework/meshes/cData.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cLog.h"

#include <cstring>
#include <initializer_list>

using comms::cFile;
using comms::LwoId;

namespace {

// The longest text a string block keeps, as in the other fixed name buffers of the format.
constexpr int kTextCapacity = 512;

bool HeaderFits(const cFile& in, int bytes) { return in.Pos >= 0 && in.Count - in.Pos >= bytes; }

bool IsOneOf(unsigned int id, std::initializer_list<unsigned int> ids) {
    for (unsigned int candidate : ids)
        if (candidate == id) return true;
    return false;
}

// An id in this list is read as nested blocks, so adding one whose body is not a block list would
// make RestoreChildren take its contents for headers.
bool IsTreeId(unsigned int id) {
    return IsOneOf(id, {LwoId("CLIP"), LwoId("IBMP"), LwoId("IFAL"), LwoId("IIMG"), LwoId("IPOS"),
                        LwoId("IROT"), LwoId("ISCL"), LwoId("NCON"), LwoId("NDTA"), LwoId("NNDS"),
                        LwoId("NROT"), LwoId("NTAG")});
}

bool IsStringId(unsigned int id) {
    return IsOneOf(id, {LwoId("IINM"), LwoId("IINN"), LwoId("INME"), LwoId("IONM"), LwoId("IUVI"),
                        LwoId("NNME"), LwoId("NRNM"), LwoId("NSRV"), LwoId("STIL")});
}

// Whether `a` holds exactly the text `b` (an unset text counts as empty).
bool SameText(const _str& a, const char* b) { return std::strcmp(a.GetText(), b) == 0; }

} // namespace

LwoNodeString* NewLwoString(unsigned int id, const char* text) {
    LwoNodeString* node = new LwoNodeString;
    node->Id = id;
    node->Text.Assign(text);
    return node;
}

LwoNodeData* NewLwoData(unsigned int id, std::initializer_list<unsigned char> bytes) {
    LwoNodeData* node = new LwoNodeData;
    node->Id = id;
    for (unsigned char b : bytes) node->Bytes.Add(b);
    return node;
}

LwoNodeTree* NewLwoTree(unsigned int id) {
    LwoNodeTree* node = new LwoNodeTree;
    node->Id = id;
    return node;
}

void LwoNode::Store(cFile&) {}
void LwoNode::Restore(cFile&) {}
void LwoNode::Log(int) {}

void LwoNodeData::Store(cFile& out) {
    comms::WriteSubHeader(Id, static_cast<unsigned int>(Bytes.Count()), out);
    if (Bytes.Count() > 0) out.WriteBytes(Bytes.m_List, Bytes.Count());
}

void LwoNodeData::Restore(cFile& in) {
    const int size = static_cast<int>(comms::ReadU2(in));
    Bytes.SetCount(0);
    if (size == 0 || !Bytes.SetCount(size)) return;
    // Zeroed first, so that a body cut off by the end of the file has defined bytes in its missing
    // part.
    std::memset(Bytes.m_List, 0, static_cast<std::size_t>(size));
    in.ReadBytes(Bytes.m_List, size);
}

void LwoNodeData::Log(int indent) {
    char shown[64];
    int n = 0;
    // Shows the leading bytes as text, at most 63, and stops at the first one below 32, so binary
    // data often shows as an empty string.
    while (n < Bytes.Count() && n < 63 && Bytes[n] >= 32) {
        shown[n] = static_cast<char>(Bytes[n]);
        ++n;
    }
    shown[n] = 0;
    comms::cLog::Message("%s%s [data, size=%d] [%s]", comms::getsp(indent), comms::getid(Id),
                         Bytes.Count(), shown);
}

void LwoNodeString::Store(cFile& out) {
    cFile body;
    comms::WriteS0(Text.GetText(), body);
    comms::AddSubChunk(out, Id, body);
}

void LwoNodeString::Restore(cFile& in) {
    // Read only to move past the size field; the string's own zero and pad decide where the block
    // ends.
    comms::ReadU2(in);
    char text[kTextCapacity];
    comms::ReadS0(in, text, kTextCapacity);
    Text.Assign(text);
}

void LwoNodeString::Log(int indent) {
    comms::cLog::Message("%s%s [str] : %s", comms::getsp(indent), comms::getid(Id), Text.GetText());
}

void LwoNodeTree::Store(cFile& out) {
    cFile body;
    for (int i = 0; i < Children.NValues; ++i)
        if (Children[i] != nullptr) Children[i]->Store(body);
    comms::AddSubChunk(out, Id, body);
}

void LwoNodeTree::Restore(cFile& in) {
    // Through RestoreChildren these two bytes are already known to exist, since it asks for six
    // before reading the id. The check matters when a tree is restored directly.
    if (!HeaderFits(in, 2)) {
        in.Pos = in.Count;
        return;
    }
    const int size = static_cast<int>(comms::ReadU2(in));
    // The size counts from behind the size field: with the position at 6 after the header and a
    // size of 10, the children end at 16.
    RestoreChildren(in, in.Pos + size);
}

void LwoNodeTree::RestoreChildren(cFile& in, int end) {
    // Each pass consumes at least the six header bytes, so the loop ends on any input. The
    // position stays where the last child stopped and is not moved to `end`.
    while (in.Pos < end && in.Pos < in.Count) {
        // A block whose id or size is cut off ends this tree and every tree around it.
        if (!HeaderFits(in, 6)) {
            in.Pos = in.Count;
            return;
        }
        const unsigned int id = comms::ReadID4(in);
        LwoNode* node = LwoNodeRoot::GetNodeByID(id);
        // The id has to be set here, because Restore starts at the size field and does not see it.
        node->Id = id;
        AddChild(node);
        node->Restore(in);
    }
}

void LwoNodeTree::Log(int indent) {
    comms::cLog::Message("%s%s [tree]", comms::getsp(indent), comms::getid(Id));
    for (int i = 0; i < Children.NValues; ++i)
        if (Children[i] != nullptr) Children[i]->Log(indent + 4);
}

int LwoNodeTree::StartIndex(LwoNode* start) {
    if (start == nullptr) return 0;
    for (int i = 0; i < Children.NValues; ++i)
        if (Children[i] == start) return i;
    return -1;
}

// The search includes `start` itself, so to find the next block with the same id a caller has to
// pass a later sibling.
LwoNode* LwoNodeTree::GetByID(unsigned int id, LwoNode* start) {
    const int from = StartIndex(start);
    if (from < 0) return nullptr;
    for (int i = from; i < Children.NValues; ++i)
        if (Children[i] != nullptr && Children[i]->Id == id) return Children[i];
    return nullptr;
}

LwoNodeString* LwoNodeTree::GetStrByID(unsigned int id, const char* text, LwoNode* start) {
    const int from = StartIndex(start);
    if (text == nullptr || from < 0) return nullptr;
    for (int i = from; i < Children.NValues; ++i) {
        // The cast also filters out null children and blocks of another kind that carry the same
        // id.
        LwoNodeString* string = dynamic_cast<LwoNodeString*>(Children[i]);
        if (string != nullptr && string->Id == id && SameText(string->Text, text)) return string;
    }
    return nullptr;
}

LwoNodeTree* LwoNodeTree::GetTree(unsigned int id) {
    // Only the first child with the id is considered; if that one is not a tree, the result is
    // null.
    return dynamic_cast<LwoNodeTree*>(GetByID(id, nullptr));
}

void LwoNodeTree::AddChild(LwoNode* node) {
    CheckDynPtr(node);
    Children.Add(node);
}

LwoNodeTree* LwoNodeTree::AddServer(const char* serverClass, const char* nodeName) {
    // Looks among this tree's direct children, so the call belongs on the root that holds "NNDS".
    LwoNodeTree* list = GetTree(LwoId("NNDS"));
    if (list == nullptr) return nullptr;
    LwoNodeString* server = list->GetStrByID(LwoId("NSRV"), serverClass, nullptr);
    if (server != nullptr) {
        // The list is flat: each server string is followed by its "NTAG" tree. Starting at the
        // server finds the tag that belongs to it and not that of an earlier node.
        LwoNodeTree* tag = dynamic_cast<LwoNodeTree*>(list->GetByID(LwoId("NTAG"), server));
        if (tag != nullptr && tag->GetStrByID(LwoId("NNME"), nodeName, nullptr) != nullptr)
            return tag;
    }
    // The string and its tag must be appended in this order, with nothing between them, for the
    // lookup above to pair them again.
    list->AddChild(NewLwoString(LwoId("NSRV"), serverClass));
    LwoNodeTree* tag = NewLwoTree(LwoId("NTAG"));
    list->AddChild(tag);
    tag->AddChild(NewLwoString(LwoId("NRNM"), serverClass));
    tag->AddChild(NewLwoString(LwoId("NNME"), nodeName));
    return tag;
}

LwoNode* LwoNodeRoot::GetNodeByID(unsigned int id) {
    if (IsTreeId(id)) return new LwoNodeTree;
    if (IsStringId(id)) return new LwoNodeString;
    // Unknown ids end up as raw bytes, so blocks this code does not interpret are still carried
    // from Restore to Store.
    return new LwoNodeData;
}

void LwoNodeRoot::Store(cFile& out) {
    // Writes the children bare; the caller wraps them in the "NODS" header.
    for (int i = 0; i < Children.NValues; ++i)
        if (Children[i] != nullptr) Children[i]->Store(out);
}

void LwoNodeRoot::Restore(cFile& in) {
    Id = LwoId("NODS");
    // Existing children are kept, so restoring several files into one root joins their graphs.
    RestoreChildren(in, in.Count);
}

void LwoNodeRoot::CheckStandartNodes() {
    // "NNDS" alone decides: a graph that has it is left as it is, even if "NROT" or "NVER" is
    // absent.
    if (GetByID(LwoId("NNDS"), nullptr) != nullptr) return;
    LwoNodeTree* rotation = NewLwoTree(LwoId("NROT"));
    AddChild(rotation);
    rotation->AddChild(NewLwoData(LwoId("NLOC"), {0, 0, 0, 0, 0, 0, 0, 0}));
    rotation->AddChild(NewLwoData(LwoId("NZOM"), {0x3F, 0x80, 0, 0}));
    rotation->AddChild(NewLwoData(LwoId("NSTA"), {0, 1}));
    AddChild(NewLwoData(LwoId("NVER"), {0, 0, 0, 1}));
    AddChild(NewLwoTree(LwoId("NNDS")));
}

void LwoNodeRoot::AddConnector(const char* sourceNode, const char* sourceOutput,
                               const char* targetNode, const char* targetInput) {
    LwoNodeTree* connections = GetTree(LwoId("NCON"));
    if (connections == nullptr) {
        connections = NewLwoTree(LwoId("NCON"));
        AddChild(connections);
    }
    // One connection is four consecutive strings, target first and source second, with no block
    // around them. Each call appends a new group without looking for an equal one.
    connections->AddChild(NewLwoString(LwoId("INME"), targetNode));
    connections->AddChild(NewLwoString(LwoId("IINM"), targetInput));
    connections->AddChild(NewLwoString(LwoId("IINN"), sourceNode));
    connections->AddChild(NewLwoString(LwoId("IONM"), sourceOutput));
}

void ProcSubNode(comms::cData& data, int indent) {
    unsigned int id = 0;
    unsigned short size = 0;
    data.ReadDword(&id);
    data.ReadWord(&size);
    // The stream delivers the values in the opposite byte order, so both are swapped before use.
    id = invD(id);
    size = invW(size);
    comms::cLog::Message("%s%s : %d", comms::getsp(indent), comms::getid(id), size);
    const int end = data.GetPos() + size;
    // Fewer ids are opened here than IsTreeId lists: "NROT" or "IIMG", for example, is logged by
    // header only and then skipped.
    if (IsOneOf(id, {LwoId("NNDS"), LwoId("NCON"), LwoId("NTAG"), LwoId("NDTA")})) {
        while (data.GetPos() < end && !data.IsEof()) ProcSubNode(data, indent + 4);
    } else if (IsOneOf(id, {LwoId("NNME"), LwoId("NRNM"), LwoId("INME"), LwoId("IINM"),
                            LwoId("IINN"), LwoId("IONM"), LwoId("NSRV")})) {
        char text[kTextCapacity];
        comms::ReadS0(data, text, kTextCapacity);
        comms::cLog::Message("%s%s", comms::getsp(indent + 8), text);
    }
    // An odd body has a pad byte: a size of 5 starting at 6 ends at 11, and the next block starts
    // at 12. The seek only goes forward, so nothing is read twice.
    const int target = end + (size & 1);
    if (data.GetPos() < target) data.SeekCur(target - data.GetPos());
}
