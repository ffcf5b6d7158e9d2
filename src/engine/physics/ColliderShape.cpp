/*
 * Geometry of spheres, capsules and oriented boxes: ray casts, nearest points, overlap tests and
 * pushing a capsule out of another shape. Spheres and capsules share one form, a core segment with
 * a radius, so their tests measure the distance from core to core, or from core to box, and
 * compare it with the radii. Box code first brings points into the box's own axes, where the box
 * is a plain range per axis. The factories make radii and half extents non-negative, which the
 * comparisons rely on.
 */
#include "engine/physics/ColliderShape.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Against squared lengths this means a length of 1e-6; the slab tests compare it with plain
// direction components.
constexpr float kTiny = 1e-12f;

// Parameter in [0, 1] of the point of segment a-b nearest to p.
float ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float length2 = Dot(ab, ab);
    // A segment without length counts as its start point. Spheres take this path, as both their
    // ends are the centre.
    if (length2 <= kTiny) return 0.0f;
    return Clamp(Dot(p - a, ab) / length2, 0.0f, 1.0f);
}

Vector3 PointOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    return a + (b - a) * ClosestOnSegment(p, a, b);
}

// Nearest points of segments p1-q1 and p2-q2; returns their squared distance.
float ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    // The nearest points are p1 + d1 * s and p2 + d2 * t. s is solved for the infinite lines and
    // clamped, t follows from s, and if t leaves [0, 1] it is clamped and s is solved again for
    // that end.
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = Dot(d1, d1);
    const float e = Dot(d2, d2);
    const float f = Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kTiny && e <= kTiny) {
        // both are points
    } else if (a <= kTiny) {
        t = Clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Dot(d1, r);
        if (e <= kTiny) {
            s = Clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Dot(d1, d2);
            // Falls to 0 as the segments become parallel. Comparing it with a * e makes the cutoff
            // depend on the angle, not on the lengths.
            const float denominator = a * e - b * b;
            // Parallel segments: any s works, start from p1.
            s = denominator > 1e-7f * a * e ? Clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // For (0,0)-(4,0) and (1,1)-(3,3), s starts at 0 and t comes out as -0.5. t is set to
            // 0 and s becomes 4 / 16 = 0.25, which is (1,0), straight below (1,1).
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return SqrMagnitude(c1 - c2);
}

// Coordinates along the box's axes, with its centre at 0. The conjugate undoes the rotation only
// because Box() stores a unit quaternion.
Vector3 ToLocal(const ColliderShape& box, Vector3 world) {
    return glm::conjugate(box.rotation()) * (world - box.center());
}

Vector3 ClosestOnBox(const ColliderShape& box, Vector3 point) {
    const Vector3 local = ToLocal(box, point);
    const Vector3 clamped = glm::clamp(local, -box.halfExtents(), box.halfExtents());
    if (clamped == local) return point;  // inside: exactly the point, without a round trip
    return box.center() + box.rotation() * clamped;
}

// The part [enter, exit] of segment a-b (parameters in 0..1) inside the box, if any.
bool ClipSegmentToBox(const ColliderShape& box, Vector3 a, Vector3 b, float& enter, float& exit) {
    const Vector3 la = ToLocal(box, a);
    const Vector3 d = ToLocal(box, b) - la;
    const Vector3 h = box.halfExtents();
    // enter and exit are fractions of the segment, as d keeps its full length. With h = 1 and x
    // running from -2 to 2, d is 4 and the part inside is 0.25 to 0.75.
    enter = 0.0f;
    exit = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) <= kTiny) {
            // No movement along this axis: the segment is outside for its whole length or not
            // limited here at all. Lying on the face counts as inside.
            if (std::abs(la[axis]) > h[axis]) return false;
            continue;
        }
        float t0 = (-h[axis] - la[axis]) / d[axis];
        float t1 = (h[axis] - la[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    return true;
}

// Nearest points of segment a-b and a box. Apart from a crossing, the nearest pair always involves a
// segment end or a box edge, so ends and the twelve edges cover every case exactly.
float SegmentBoxClosest(const ColliderShape& box, Vector3 a, Vector3 b, Vector3& onSegment, Vector3& onBox) {
    float enter = 0.0f;
    float exit = 0.0f;
    if (ClipSegmentToBox(box, a, b, enter, exit)) {
        // A crossing has no single nearest pair, so both points become the middle of the inside
        // part. CapsuleContact recognises the case by their zero distance.
        onSegment = onBox = a + (b - a) * ((enter + exit) * 0.5f);
        return 0.0f;
    }
    onSegment = a;
    onBox = ClosestOnBox(box, a);
    float best = SqrMagnitude(onSegment - onBox);
    const Vector3 nearB = ClosestOnBox(box, b);
    if (const float d = SqrMagnitude(b - nearB); d < best) {
        best = d;
        onSegment = b;
        onBox = nearB;
    }
    Vector3 corners[8];
    const Vector3 h = box.halfExtents();
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs of x, y and z: i = 5 is (+x, -y, +z).
        const Vector3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        corners[i] = box.center() + box.rotation() * local;
    }
    for (int i = 0; i < 8; ++i) {
        // Corners whose indices differ in one bit share an edge: corner 1 leads to 3 and 5.
        for (int bit = 1; bit < 8; bit <<= 1) {
            if (i & bit) continue;  // each edge once, from its lower corner
            Vector3 c1;
            Vector3 c2;
            const float d = ClosestSegmentSegment(a, b, corners[i], corners[i | bit], c1, c2);
            if (d < best) {
                best = d;
                onSegment = c1;
                onBox = c2;
            }
        }
    }
    return best;
}

// Separating-axis test of two oriented boxes; a small slack on the rotation terms keeps near-parallel
// edge axes from producing false separations.
bool BoxesOverlap(const ColliderShape& a, const ColliderShape& b) {
    // The boxes are apart if their projections are disjoint on one of fifteen axes: three face
    // normals of each box and nine cross products of their edges. The strict > lets touching boxes
    // overlap.
    const glm::mat3 ra = glm::mat3_cast(a.rotation());
    const glm::mat3 rb = glm::mat3_cast(b.rotation());
    const Vector3 ea = a.halfExtents();
    const Vector3 eb = b.halfExtents();
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // The matrix columns are the box axes in world space, so r[i][j] is the cosine between
            // axis i of a and axis j of b.
            r[i][j] = Dot(ra[i], rb[j]);
            absR[i][j] = std::abs(r[i][j]) + 1e-6f;
        }
    }
    const Vector3 d = b.center() - a.center();
    const float t[3] = {Dot(d, ra[0]), Dot(d, ra[1]), Dot(d, ra[2])};
    for (int i = 0; i < 3; ++i) {
        // Half the width of b along axis i of a. A unit cube turned 45 degrees about z reaches 0.5
        // * 0.707 + 0.5 * 0.707 = 0.707 along x.
        const float rB = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rB) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float rA = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > rA + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The axis is the cross product of edge i of a and edge j of b. It is perpendicular to
            // both, so those two extents add nothing. It is not normalized, which is fine because
            // both sides of the comparison scale alike.
            const float rA = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rB = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > rA + rB) return false;
        }
    }
    return true;
}

// Sphere entry along a unit direction for an origin outside the sphere.
bool RaySphere(Vector3 origin, Vector3 direction, Vector3 center, float radius, float& distance) {
    // Solves t * t + 2 * b * t + c = 0 for the distance t, which holds only for a unit direction.
    // From x = -5 toward a unit sphere at 0, b = -5, c = 24, the discriminant is 1 and the entry
    // is at 5 - 1 = 4.
    const Vector3 m = origin - center;
    const float c = Dot(m, m) - radius * radius;
    if (c < 0.0f) return false;
    const float b = Dot(m, direction);
    // The ray leads away from the centre, so from outside it cannot enter.
    if (b > 0.0f) return false;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    distance = std::max(0.0f, -b - std::sqrt(discriminant));
    return true;
}

Vector3 TowardPoint(Vector3 center, float radius, Vector3 point) {
    const Vector3 offset = point - center;
    const float length2 = Dot(offset, offset);
    if (length2 <= radius * radius) return point;
    // The length is above the radius here, so it cannot be 0.
    return center + offset * (radius / std::sqrt(length2));
}

}  // namespace

ColliderShape ColliderShape::Sphere(Vector3 center, float radius) {
    ColliderShape shape;
    shape.type_ = ShapeType::Sphere;
    shape.center_ = shape.pointA_ = shape.pointB_ = center;
    shape.radius_ = std::abs(radius);
    return shape;
}

ColliderShape ColliderShape::Capsule(Vector3 a, Vector3 b, float radius) {
    ColliderShape shape;
    shape.type_ = ShapeType::Capsule;
    shape.center_ = (a + b) * 0.5f;
    shape.pointA_ = a;
    shape.pointB_ = b;
    shape.radius_ = std::abs(radius);
    return shape;
}

ColliderShape ColliderShape::CapsuleAlong(Vector3 middle, Vector3 axis, float height, float radius) {
    // The caps take one radius at each end: height 2 with radius 0.5 leaves half = 0.5. Height 0.8
    // would give -0.1 and is held at 0, which leaves a ball.
    const float half = std::max(0.0f, std::abs(height) * 0.5f - std::abs(radius));
    return Capsule(middle - axis * half, middle + axis * half, radius);
}

ColliderShape ColliderShape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    ColliderShape shape;
    shape.type_ = ShapeType::Box;
    shape.center_ = center;
    shape.rotation_ = glm::normalize(rotation);
    shape.halfExtents_ = glm::abs(halfExtents);
    return shape;
}

Bounds ColliderShape::bounds() const {
    if (type_ == ShapeType::Box) {
        // Each turned half axis adds its absolute reach: half extents (2, 1, 1) turned 90 degrees
        // about z give (1, 2, 1).
        const glm::mat3 axes = glm::mat3_cast(rotation_);
        Vector3 extents(0.0f);
        for (int column = 0; column < 3; ++column)
            extents += glm::abs(axes[column]) * halfExtents_[column];
        return Bounds::FromMinMax(center_ - extents, center_ + extents);
    }
    const Vector3 r(radius_);
    return Bounds::FromMinMax(glm::min(pointA_, pointB_) - r, glm::max(pointA_, pointB_) + r);
}

Vector3 ColliderShape::ClosestPoint(Vector3 point) const {
    if (type_ == ShapeType::Box) return ClosestOnBox(*this, point);
    // A capsule is a row of balls along its core, and the ball at the core point nearest to
    // `point` holds the answer.
    return TowardPoint(PointOnSegment(point, pointA_, pointB_), radius_, point);
}

float ColliderShape::SqrDistance(Vector3 point) const {
    return SqrMagnitude(ClosestPoint(point) - point);
}

ColliderShape ColliderShape::Translated(Vector3 offset) const {
    ColliderShape moved = *this;
    moved.center_ += offset;
    moved.pointA_ += offset;
    moved.pointB_ += offset;
    return moved;
}

bool ColliderShape::Raycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance,
                            Vector3& normal) const {
    float best = kInfinity;
    if (type_ == ShapeType::Box) {
        // Turning the ray into the box's axes keeps its length, so distances found there are also
        // world distances.
        const Vector3 o = ToLocal(*this, origin);
        const Vector3 d = glm::conjugate(rotation_) * direction;
        // Starting below 0, unlike in ClipSegmentToBox, leaves enter negative for an origin
        // inside, so that case can be told apart and refused.
        float enter = -kInfinity;
        float exit = kInfinity;
        int enterAxis = -1;
        for (int axis = 0; axis < 3; ++axis) {
            const float h = halfExtents_[axis];
            if (std::abs(d[axis]) <= kTiny) {
                if (std::abs(o[axis]) > h) return false;
                continue;
            }
            float t0 = (-h - o[axis]) / d[axis];
            float t1 = (h - o[axis]) / d[axis];
            if (t0 > t1) std::swap(t0, t1);
            // The slab entered last is the face the ray really hits, so its axis gives the normal.
            if (t0 > enter) {
                enter = t0;
                enterAxis = axis;
            }
            exit = std::min(exit, t1);
            if (enter > exit) return false;
        }
        if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) return false;  // inside, or behind
        Vector3 local(0.0f);
        // The normal faces the ray: moving along +x it enters through the -x face.
        local[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
        distance = enter;
        normal = rotation_ * local;
        return true;
    }

    // Must come before the separate pieces: from inside the middle of a long capsule, a ray would
    // otherwise report the far cap's sphere as a hit.
    if (SqrMagnitude(PointOnSegment(origin, pointA_, pointB_) - origin) < radius_ * radius_) return false;
    Vector3 hitCenter(0.0f);
    float t = 0.0f;
    // Whole end spheres are tested. Their halves buried in the capsule cannot give a wrong hit,
    // since a ray from outside meets the outer surface first and the smallest distance wins.
    if (RaySphere(origin, direction, pointA_, radius_, t) && t < best) {
        best = t;
        hitCenter = pointA_;
    }
    if (type_ == ShapeType::Capsule) {
        if (RaySphere(origin, direction, pointB_, radius_, t) && t < best) {
            best = t;
            hitCenter = pointB_;
        }
        // The side: the ray against the infinite cylinder, kept where it lies between the caps.
        const Vector3 axis = pointB_ - pointA_;
        const float length = Magnitude(axis);
        if (length > 1e-6f) {
            const Vector3 u = axis / length;
            const Vector3 m = origin - pointA_;
            const float md = Dot(m, u);
            const float dd = Dot(direction, u);
            // Removing the part along the axis turns the cylinder into a circle in the plane
            // across it. dp is no longer unit length, hence the a in the formula.
            const Vector3 mp = m - u * md;
            const Vector3 dp = direction - u * dd;
            const float a = Dot(dp, dp);
            const float b = Dot(mp, dp);
            const float c = Dot(mp, mp) - radius_ * radius_;
            const float discriminant = b * b - a * c;
            // A ray parallel to the axis, or one starting within the infinite cylinder, can enter
            // only through a cap, which is already tested.
            if (a > kTiny && c >= 0.0f && discriminant >= 0.0f) {
                t = (-b - std::sqrt(discriminant)) / a;
                const float along = md + t * dd;
                if (t >= 0.0f && along >= 0.0f && along <= length && t < best) {
                    best = t;
                    hitCenter = pointA_ + u * along;
                }
            }
        }
    }
    if (best == kInfinity || best > maxDistance) return false;
    distance = best;
    // hitCenter is the core point level with the hit, so the offset from it points straight out of
    // the surface.
    normal = Normalized(origin + direction * best - hitCenter);
    return true;
}

bool ColliderShape::CapsuleContact(const ColliderShape& other, float skin, Vector3& normal, float& depth) const {
    Vector3 onSelf;
    Vector3 onOther;
    float otherRadius = other.radius_;
    if (other.type_ == ShapeType::Box) {
        // A box has no rounding; its surface itself is the core.
        otherRadius = 0.0f;
        SegmentBoxClosest(other, pointA_, pointB_, onSelf, onOther);
    } else {
        ClosestSegmentSegment(pointA_, pointB_, other.pointA_, other.pointB_, onSelf, onOther);
    }
    const float reach = radius_ + otherRadius;
    const Vector3 offset = onSelf - onOther;
    const float distance = Magnitude(offset);
    if (distance > reach + skin) return false;
    // Below this the offset is too short to give a direction. Above it, radii of 0.5 each at
    // distance 0.8 give a depth of 0.2.
    if (distance > 1e-5f) {
        normal = offset / distance;
        depth = std::max(0.0f, reach - distance);
        return true;
    }
    if (other.type_ != ShapeType::Box) {
        // Cores touch: push sideways, away from the other's centre, or up when stacked exactly.
        Vector3 away = center_ - other.center_;
        away.y = 0.0f;
        normal = SqrMagnitude(away) > kTiny ? Normalized(away) : kWorldUp;
        depth = reach;
        return true;
    }
    // The core crosses the box: leave through the face that needs the shortest push.
    const Vector3 la = ToLocal(other, pointA_);
    const Vector3 lb = ToLocal(other, pointB_);
    float best = kInfinity;
    Vector3 localNormal(0.0f, 1.0f, 0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {1.0f, -1.0f}) {
            // The end lying deepest behind the face must clear it by a radius. With half extent 1,
            // radius 0.5 and ends at 0.2 and 0.6, leaving by the + face takes 1.5 - 0.2 = 1.3 and
            // by the - face 1.5 + 0.6 = 2.1.
            const float push = other.halfExtents_[axis] + radius_ - std::min(sign * la[axis], sign * lb[axis]);
            if (push < best) {
                best = push;
                localNormal = Vector3(0.0f);
                localNormal[axis] = sign;
            }
        }
    }
    normal = other.rotation_ * localNormal;
    depth = best;
    return true;
}

bool ShapesOverlap(const ColliderShape& first, const ColliderShape& second) {
    // Relies on Box being last in ShapeType: once ordered, a box in the pair is always b, which
    // leaves three cases to handle.
    const bool ordered = first.type() <= second.type();
    const ColliderShape& a = ordered ? first : second;
    const ColliderShape& b = ordered ? second : first;
    if (b.type() != ShapeType::Box) {
        // Spheres are capsules with a point core.
        Vector3 c1;
        Vector3 c2;
        const float reach = a.radius() + b.radius();
        // The function returns a squared distance, so the reach is squared too.
        return ClosestSegmentSegment(a.pointA(), a.pointB(), b.pointA(), b.pointB(), c1, c2) <= reach * reach;
    }
    if (a.type() == ShapeType::Box) return BoxesOverlap(a, b);
    Vector3 onSegment;
    Vector3 onBox;
    // A core that crosses the box yields 0, which passes even with a radius of 0.
    return SegmentBoxClosest(b, a.pointA(), a.pointB(), onSegment, onBox) <= a.radius() * a.radius();
}

}  // namespace engine
