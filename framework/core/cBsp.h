/// `comms::cBsp`, a binary space partition over a soup of triangles: each node's triangle
/// splits the rest into those behind and those in front of its plane (straddlers are cut).
/// It finds the first triangle a segment hits and the triangles near a point, can be moved by
/// a matrix, and saves to and loads from its node records through any in-memory file that
/// offers `WriteBytes` and the fields `Data`, `Count` and `Pos` (as `comms::cFile` does).
/// Every walk over the tree keeps its own list of nodes instead of recursing, so a tree of any
/// depth (one read from a hostile file) cannot exhaust the stack.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cMat4.h"
#include "framework/core/cPlane.h"
#include "framework/core/cVec3.h"

namespace comms {

class cBsp {
public:
    struct Triangle {
        cVec3 a, b, c;
        /// Chosen by whoever added the triangle; every piece cut from it keeps it.
        int tag;
        cPlane plane;
        /// Unnormalised planes through a, b and c whose normals point into the triangle.
        cPlane edgePlanes[3];

        /// Supporting and edge planes from the corners; all zero for a (nearly) zero area.
        void CalcPlanes();
        /// True when p lies in the infinite prism over the triangle.
        bool IsAbove(const cVec3& p) const;
        /// Cuts a triangle with corners strictly on both sides of `plane` into at most three
        /// pieces, the front ones first.
        void Split(Triangle* out, int& frontCount, int& backCount, const cPlane& plane, float eps) const;
    };

    struct Node {
        Triangle triangle;
        Node* back;
        Node* front;
    };

    cBsp() = default;
    cBsp(const cBsp&) = delete;
    cBsp& operator=(const cBsp&) = delete;
    ~cBsp() { Free(); }

    /// Queues a triangle for the next `Build`.
    void AddTriangle(const cVec3& a, const cVec3& b, const cVec3& c, int tag);
    /// Replaces the tree by one built from every queued triangle; the queue is kept, so a
    /// second build gives the same tree. False when memory ran out (the tree is then empty).
    bool Build(int splitWeight, int balanceWeight, float eps);
    /// Releases the tree and empties the queue.
    void Free();
    /// Whether the segment from -> to crosses a triangle; the crossing nearest to `from` and
    /// its triangle go to the outputs that are not null.
    bool Intersects(const cVec3& from, const cVec3& to, cVec3* hit, const Triangle** triangle) const;
    /// Replaces `out` by the triangles whose supporting plane passes strictly within the
    /// radius of the centre (a superset of the triangles themselves within it).
    void GetTrianglesWithinRadius(const cVec3& centre, float radius, cList<Triangle>* out) const;
    /// Replaces `out` by every node's triangle: node, front subtree, back subtree.
    void GetAllTriangles(cList<Triangle>* out) const;
    /// Moves every corner as a point by m and recomputes the planes.
    void Transform(const cMat4& m);

    /// Appends the node records at the file's position; an empty tree writes nothing. False
    /// when the file could not take the bytes.
    template <class File> bool Save(File* file) const;
    /// Frees, then reads a tree at the file's position and moves the position past it; no data
    /// left is the empty tree. False when a record or a promised subtree is cut short; the
    /// nodes read so far stay in the tree.
    template <class File> bool Load(const File& file);

    const Node* GetRoot() const { return m_Root; }
    const cList<Triangle>& GetPending() const { return m_Pending; }

    static constexpr int NodeRecordSize = 41;

private:
    // False when memory ran out.
    bool Encode(cList<unsigned char>& out) const;
    // Reads records from data[0 .. size); `used` receives the bytes consumed.
    bool Decode(const unsigned char* data, int size, int& used);

    Node* m_Root = nullptr;
    cList<Triangle> m_Pending;
};

template <class File> bool cBsp::Save(File* file) const {
    cList<unsigned char> bytes;
    if (!Encode(bytes)) return false;
    return bytes.Count() == 0 || file->WriteBytes(&bytes[0], bytes.Count());
}

template <class File> bool cBsp::Load(const File& file) {
    Free();
    const int pos = file.Pos < 0 ? 0 : file.Pos;
    const int size = file.Count > pos ? file.Count - pos : 0;
    int used = 0;
    const bool ok = Decode(size > 0 ? file.Data + pos : nullptr, size, used);
    file.Pos = pos + used;
    return ok;
}

} // namespace comms
