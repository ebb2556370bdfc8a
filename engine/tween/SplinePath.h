#pragma once
// The geometry of a path tween: a curve through a list of points, walked at an even
// speed. A Catmull-Rom curve passes through every point with smooth turns; a linear
// path joins the points with straight lines. An open path runs from the first point to
// the last; a closed one returns to the first point.
//
// An open Catmull-Rom curve needs a control point before the first point and after the
// last: the end points themselves are used again, so the curve leaves the first point
// heading for the second and arrives at the last coming from the one before it.

#include <vector>

#include "engine/core/Math.h"

namespace tw {

enum class PathType { CatmullRom, Linear };

class SplinePath {
public:
    SplinePath() = default;
    SplinePath(std::vector<Vector3> points, PathType type = PathType::CatmullRom, bool closed = false);

    // The point at a fraction (0..1) of the path's length; an even speed along the path.
    Vector3 Evaluate(float fraction) const;
    // The unit direction of travel at a fraction of the length (zero for a single point).
    Vector3 Direction(float fraction) const;

    float Length() const { return length_; }
    const std::vector<Vector3>& Points() const { return points_; }
    PathType Type() const { return type_; }
    bool Closed() const { return closed_; }
    bool Empty() const { return points_.empty(); }

    // Samples per curve segment of the table that turns length into curve parameter.
    static constexpr int SamplesPerSegment = 16;

private:
    int SegmentCount() const;
    Vector3 PointAt(int index) const;                  // wraps on closed paths, clamps on open ones
    Vector3 SegmentPoint(int segment, float u) const;  // u in 0..1 along one segment
    float ParameterAt(float fraction) const;           // whole-curve parameter 0..SegmentCount()
    void BuildLengthTable();

    std::vector<Vector3> points_;
    PathType type_ = PathType::CatmullRom;
    bool closed_ = false;
    std::vector<float> cumulative_;  // length from the start to each sample
    float length_ = 0;
};

}  // namespace tw
