/*
 * Builds a curve through points and walks it by length instead of by raw curve parameter. The
 * constructor samples every segment into a table of running lengths. Evaluate searches that table
 * to turn a fraction of the length into a parameter, whose whole part names the segment and whose
 * remainder is the position within it. The table is filled only during construction, so it always
 * belongs to the points held.
 */
#include "engine/tween/SplinePath.h"

#include <algorithm>

namespace tw {
namespace {

// Yields p1 at u = 0 and p2 at u = 1; p0 and p3 only shape the bend. The slope at p1 is (p2 - p0)
// / 2, which the neighbouring segment shares, so the joints have no corner.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

}  // namespace

// closed_ must read points_, not the moved-from argument, and so relies on points_ being declared
// first. A single point is never closed.
SplinePath::SplinePath(std::vector<Vector3> points, PathType type, bool closed)
    : points_(std::move(points)), type_(type), closed_(closed && points_.size() > 1) {
    BuildLengthTable();
}

int SplinePath::SegmentCount() const {
    const int n = int(points_.size());
    if (n < 2) {
        return 0;
    }
    return closed_ ? n : n - 1;
}

Vector3 SplinePath::PointAt(int index) const {
    const int n = int(points_.size());
    if (closed_) {
        // The second modulo handles negative indices: with n = 4, -1 becomes -1, then 3.
        return points_[std::size_t(((index % n) + n) % n)];
    }
    return points_[std::size_t(std::clamp(index, 0, n - 1))];
}

Vector3 SplinePath::SegmentPoint(int segment, float u) const {
    if (type_ == PathType::Linear) {
        return Vector3::Lerp(PointAt(segment), PointAt(segment + 1), u);
    }
    return CatmullRom(PointAt(segment - 1), PointAt(segment), PointAt(segment + 1), PointAt(segment + 2), u);
}

void SplinePath::BuildLengthTable() {
    cumulative_.clear();
    length_ = 0;
    const int segments = SegmentCount();
    if (segments == 0) {
        return;
    }
    // One entry per sample plus the leading 0: three segments give 49 entries, and entry i stands
    // for parameter i / 16.
    cumulative_.reserve(std::size_t(segments * SamplesPerSegment + 1));
    cumulative_.push_back(0);
    Vector3 previous = SegmentPoint(0, 0);
    for (int s = 0; s < segments; ++s) {
        for (int i = 1; i <= SamplesPerSegment; ++i) {
            const Vector3 p = SegmentPoint(s, float(i) / float(SamplesPerSegment));
            length_ += Vector3::Distance(previous, p);
            cumulative_.push_back(length_);
            previous = p;
        }
    }
}

float SplinePath::ParameterAt(float fraction) const {
    const int segments = SegmentCount();
    const float target = math::Clamp01(fraction) * length_;
    if (length_ <= 0) {
        // Every point in one place: walk the parameter evenly instead.
        return math::Clamp01(fraction) * float(segments);
    }
    // The first sample at or beyond the target length, then linear within the sample.
    const auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), target);
    if (it == cumulative_.begin()) {
        return 0;
    }
    if (it == cumulative_.end()) {
        return float(segments);
    }
    // If the target lies halfway between entries 20 and 21, i is 21 and the result is 20.5 / 16 =
    // 1.28125: segment 1, u = 0.28125.
    const std::size_t i = std::size_t(it - cumulative_.begin());
    const float before = cumulative_[i - 1];
    const float span = cumulative_[i] - before;
    const float within = span > 0 ? (target - before) / span : 0.0f;
    return (float(i - 1) + within) / float(SamplesPerSegment);
}

Vector3 SplinePath::Evaluate(float fraction) const {
    if (points_.empty()) {
        return {};
    }
    const int segments = SegmentCount();
    if (segments == 0 || fraction <= 0.0f) {
        return points_.front();
    }
    if (fraction >= 1.0f) {
        // Exactly on the end point, not a rounding error away from it.
        return closed_ ? points_.front() : points_.back();
    }
    const float parameter = ParameterAt(fraction);
    // Rounding can bring the parameter up to the segment count; the limit then gives the last
    // segment with u = 1.
    const int segment = std::min(int(parameter), segments - 1);
    return SegmentPoint(segment, parameter - float(segment));
}

Vector3 SplinePath::Direction(float fraction) const {
    if (SegmentCount() == 0) {
        return {};
    }
    // A short chord around the point; at the ends it leans inwards.
    constexpr float step = 1e-3f;
    const float a = std::max(0.0f, fraction - step);
    const float b = std::min(1.0f, fraction + step);
    return (Evaluate(b) - Evaluate(a)).Normalized();
}

}  // namespace tw
