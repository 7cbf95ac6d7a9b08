/// The EPS outline importer: `EPSLoader` scans the path operators of an EPS file (it does not
/// interpret PostScript) into runs of points, and `ParseEps` appends them as selection outlines.
/// `Path` is shared with the SVG importer.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/Rct.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct OneSelPoint;

/// The most points an outline import (EPS or SVG) keeps; a file that would give more is refused.
constexpr size_t kMaxOutlinePoints = 4000000;

struct sPoint {
    double x = 0, y = 0;
};

/// One run of points; closed when a close operator ended it, a curve run when curve operators
/// made it.
class Path {
public:
    std::vector<sPoint> points;

    void SetClose() { m_Closed = true; }
    void ResetClose() { m_Closed = false; }
    bool IsClosed() const { return m_Closed; }
    void SetCurve() { m_Curve = true; }
    void SetLine() { m_Curve = false; }
    bool IsCurve() const { return m_Curve; }

private:
    bool m_Closed = false;
    bool m_Curve = false;
};

class EPSLoader {
public:
    static constexpr int SIZE_OP_ARRAY = 4;
    static constexpr int SIZE_END_ARRAY = 2;
    /// Move, line, curve and close in plain PostScript and in files whose creator is "Adobe".
    static const char* const opNoAdobe[SIZE_OP_ARRAY];
    static const char* const opAdobe[SIZE_OP_ARRAY];
    static const char* const brEnd[SIZE_END_ARRAY];
    /// Steps per cubic segment.
    static inline int iInterpolate = 5;

    EPSLoader();

    /// Reads the file's paths with `steps` steps per cubic; true also when the file can't be
    /// opened (then no path is added).
    bool Execute(const std::string& fileName, int steps);

    static bool InList(const std::vector<std::string>& list, const std::string& token);
    /// The cubic at t = k / n for k = 0 .. n - 1, then p3.
    static Path curveInterpolate(sPoint p0, sPoint p1, sPoint p2, sPoint p3, int n);

    std::vector<Path> paths;
    /// Where `Execute` hands each finished path when set, instead of keeping it in `paths`; the
    /// path's points may be taken.
    std::function<void(Path&)> PathFinished;
    std::vector<std::string> operators; // move, line, curve, close
    bool Adobe = false;

    /// False when the last `Execute` found no body to read (a file not opened or without the
    /// header lines that start one).
    bool FoundBody() const { return m_FoundBody; }
    /// True when the last `Execute` stopped because the file's paths would hold more than
    /// `kMaxOutlinePoints` points; what was read up to there has been handed on.
    bool TooManyPoints() const { return m_TooManyPoints; }

private:
    void ScanBody(const std::string& text, size_t start);

    bool m_FoundBody = false;
    bool m_TooManyPoints = false;
};

/// Appends every path of the EPS file as one outline (all points sharp) and fits the array into
/// the rectangle. A file with more than `kMaxOutlinePoints` points is refused with a warning
/// naming it and adds nothing.
void ParseEps(const char* fileName, DynArray<OneSelPoint, 15>& points, const Rct& rect);
