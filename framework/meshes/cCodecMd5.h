/// The md5 text readers: `comms::cCodecMd5Model` reads an md5mesh file into a skinned
/// `comms::cModel`; the reader records and text helpers here are shared with the md5anim reader.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cQuat.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"
#include "framework/meshes/cModel.h"
#include "framework/platform/cIO.h"

namespace comms {

class cFile;

/// Token delimiters: the blank set, the bracket set and the quote set.
constexpr const char* cCodecMd5_Blanks = " \t";
constexpr const char* cCodecMd5_Brackets = " ()\t";
constexpr const char* cCodecMd5_Quotes = " ()\t\"";

/// Reads the next line that holds tokens and splits it at `delimiters`; false at the end.
bool cCodecMd5_NextLine(const cFile& file, const char* delimiters, cList<cStr>* tokens);
/// Reads the lines of a block up to its "}"; `read(tokens, k)` fills entry k from line k and
/// fails on a malformed line. True when exactly `count` lines came.
template <class Read>
bool cCodecMd5_LoadBlock(const cFile& file, const char* delimiters, int count, Read read) {
    cList<cStr> tokens;
    int k = 0;
    while (cCodecMd5_NextLine(file, delimiters, &tokens)) {
        if (tokens[0] == "}") return k == count;
        if (k >= count || !read(tokens, k)) return false;
        ++k;
    }
    return false;
}
/// Token `i` as an integer or float; false when there is no such token or it does not parse.
bool cCodecMd5_Int(const cList<cStr>& tokens, int i, int* value);
bool cCodecMd5_Float(const cList<cStr>& tokens, int i, float* value);
/// A count for a list: a parsable integer from 0 up to the file's size (every element needs at
/// least a byte of text, so a larger count cannot be genuine).
bool cCodecMd5_Count(const cFile& file, const cList<cStr>& tokens, int i, int* value);
/// The unit quaternion of x, y, z with w = -sqrt(1 - x² - y² - z²), 0 below `cMath::Epsilon`.
cQuat cCodecMd5_Complete(float x, float y, float z);
/// From the md5 frame into the framework's: -90 degrees about x, then half size.
cVec3 cCodecMd5_ConvertPosition(const cVec3& p);
cQuat cCodecMd5_ConvertOrient(const cQuat& o);

struct cCodecMd5_Joint {
    cStr Name;
    int Parent = -1;
    /// The parent's record in the same joint list, null for a root.
    cCodecMd5_Joint* ParentJoint = nullptr;
    cVec3 Position = cVec3(0, 0, 0);
    cQuat Orient = cQuat(0, 0, 0, 1);
};

struct cCodecMd5_Mesh {
    struct Vert {
        int FirstWeight = 0;
        int WeightCount = 0;
    };
    struct Weight {
        int Joint = 0;
        float Bias = 0;
        cVec3 Position = cVec3(0, 0, 0);
    };
    struct Point {
        cVec3 Position = cVec3(0, 0, 0);
        cVec2 TexCoord = cVec2(0, 0);
    };

    /// Reads one mesh block up to its "}".
    bool Load(const cFile& file);
    /// True when every triangle names a vertex, every vertex's weights lie in `Weights` and
    /// every weight names one of `jointCount` joints.
    bool Fits(int jointCount) const;
    void CalcPoints(const cList<cCodecMd5_Joint>& joints);

    cStr Shader;
    cList<Vert> Verts;
    cList<int> Tris;
    cList<Weight> Weights;
    cList<Point> Points;
};

struct cCodecMd5_Model {
    /// Reads a whole md5mesh file; false on a malformed line or block, on an index that names
    /// no joint, vertex or weight, or when the joints block or a declared mesh never came.
    bool Load(const cFile& file);
    bool LoadJoints(const cFile& file);
    void CalcPoints();

    cList<cCodecMd5_Joint> Joints;
    cList<cCodecMd5_Mesh> Meshes;
};

/// One influence of a vertex while the model is built.
struct cCodecMd5_JointValue {
    int Joint = 0;
    float Weight = 0;
    /// -1 when a's weight is greater, 1 when smaller, 0 when equal.
    static int Compare(const cCodecMd5_JointValue* a, const cCodecMd5_JointValue* b);
};

class cCodecMd5Model : public cIO::ModelCodec {
public:
    bool Encodes() const override { return false; }
    /// False, with the model cleared (empty and static), on a damaged file.
    bool Decode(const cFile& file, cModel* model) override;
    bool Encode(const cModel&, cFile*) override { return false; }
};

} // namespace comms
