/*
 * Finds where a moving sphere first touches a triangle mesh. Run moves the sweep into the mesh's
 * space and hands a Sweeper to Bullet, which calls processTriangle for the triangles near the
 * path. A triangle is tested for overlap at the start, then for a touch on its face, and failing
 * that on its edges and corners. Candidate keeps the nearest touch across triangles, and Run turns
 * it back into world space.
 */
#include "engine/physics/SphereSweep.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <glm/geometric.hpp>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {

using glm::vec3;

// The point of triangle abc nearest to p (Ericson, Real-Time Collision Detection 5.1.5).
vec3 ClosestOnTriangle(const vec3& p, const vec3& a, const vec3& b, const vec3& c) {
    const vec3 ab = b - a;
    const vec3 ac = c - a;
    const vec3 ap = p - a;
    const float d1 = glm::dot(ab, ap);
    const float d2 = glm::dot(ac, ap);
    // Here p lies behind a along both edges, so no other point of the triangle is nearer. The
    // tests at b and c work the same way.
    if (d1 <= 0.0f && d2 <= 0.0f) {
        return a;
    }
    const vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp);
    const float d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) {
        return b;
    }
    // vc, vb and va are the unscaled weights of c, b and a for p's projection onto the plane. One
    // at or below zero puts the projection on or past the opposite edge, and the two comparisons
    // beside it confirm that p falls between that edge's ends.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        return a + ab * (d1 / (d1 - d3));
    }
    const vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp);
    const float d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) {
        return c;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        return a + ac * (d2 / (d2 - d6));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // The projection is inside the triangle, and dividing by the sum makes the three weights add
    // up to 1.
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// The sweep in the mesh's own space, kept as the nearest hit so far.
struct Sweeper : btTriangleCallback {
    vec3 origin;
    vec3 direction;
    float radius;
    float best;
    bool hit = false;
    bool inside = false;
    vec3 point{0.0f};

    void Candidate(float t, const vec3& at) {
        // A negative t is a touch behind the start. The strict comparison keeps the first of two
        // equal touches.
        if (t >= 0.0f && t < best) {
            best = t;
            point = at;
            hit = true;
        }
    }

    // The line against a sphere of the sweep's radius around v.
    void Corner(const vec3& v) {
        const vec3 m = origin - v;
        const float b = glm::dot(m, direction);
        const float c = glm::dot(m, m) - radius * radius;
        const float discriminant = b * b - c;
        // With b below zero the sphere is heading toward v, and the smaller root is the first
        // touch. For radius 1 and v 5 straight ahead, b is -5 and c is 24, so t is 5 - 1 = 4.
        if (b < 0.0f && discriminant >= 0.0f) {
            Candidate(-b - std::sqrt(discriminant), v);
        }
    }

    // The line against the cylinder of the sweep's radius around segment p0-p1.
    void Edge(const vec3& p0, const vec3& p1) {
        const vec3 e = p1 - p0;
        const vec3 m = origin - p0;
        const float ee = glm::dot(e, e);
        const float em = glm::dot(e, m);
        const float ed = glm::dot(e, direction);
        // The quadratic is multiplied through by ee, and a equals ee times the squared sine of the
        // angle between edge and path, so it nears zero when they are parallel. A zero-length edge
        // also stops here, before the division by ee.
        const float a = ee - ed * ed;
        if (a <= 1e-9f * ee) {
            return;  // running along the edge: its corners decide
        }
        const float b = ee * glm::dot(m, direction) - em * ed;
        const float c = ee * (glm::dot(m, m) - radius * radius) - em * em;
        const float discriminant = b * b - a * c;
        if (discriminant < 0.0f) {
            return;
        }
        const float t = (-b - std::sqrt(discriminant)) / a;
        // u is where along the edge the touch lies, 0 at p0 and 1 at p1. The cylinder has no ends,
        // so touches beyond them are left to Corner.
        const float u = (em + t * ed) / ee;
        if (u >= 0.0f && u <= 1.0f) {
            Candidate(t, p0 + e * u);
        }
    }

    void processTriangle(btVector3* triangle, int, int) override {
        if (inside) {
            return;
        }
        const vec3 a = ToGlm(triangle[0]);
        const vec3 b = ToGlm(triangle[1]);
        const vec3 c = ToGlm(triangle[2]);
        const vec3 nearest = ClosestOnTriangle(origin, a, b, c);
        if (glm::dot(origin - nearest, origin - nearest) < radius * radius) {
            inside = true;
            return;
        }
        vec3 n = glm::cross(b - a, c - a);
        const float length = glm::length(n);
        if (length > 1e-12f) {
            n /= length;
            float side = glm::dot(origin - a, n);
            // Triangles are solid from both sides: the normal is turned to face the start,
            // whatever the winding.
            if (side < 0.0f) {
                n = -n;
                side = -side;
            }
            const float approach = -glm::dot(direction, n);
            if (approach > 0.0f) {
                // The centre stops one radius short of the plane. From 5 above it with radius 1
                // and approach 0.5, t is (5 - 1) / 0.5 = 8.
                const float t = (side - radius) / approach;
                const vec3 touch = origin + direction * t - n * radius;
                // Inside the triangle when the nearest triangle point is the touch point itself.
                if (glm::dot(ClosestOnTriangle(touch, a, b, c) - touch,
                             ClosestOnTriangle(touch, a, b, c) - touch) < 1e-8f) {
                    Candidate(t, touch);
                    return;  // the face is met before its edges and corners
                }
            }
        }
        Edge(a, b);
        Edge(b, c);
        Edge(c, a);
        Corner(a);
        Corner(b);
        Corner(c);
    }
};

}  // namespace

SphereSweep::Result SphereSweep::Run(const btBvhTriangleMeshShape& mesh, const btTransform& pose,
                                     const glm::vec3& origin, float radius, const glm::vec3& direction,
                                     float maxDistance) {
    // btTransform::inverse transposes the basis, so pose must be a rotation and translation
    // without scale.
    const btTransform inverse = pose.inverse();
    Sweeper sweeper;
    sweeper.origin = ToGlm(inverse * ToBullet(origin));
    sweeper.direction = glm::normalize(ToGlm(inverse.getBasis() * ToBullet(direction)));
    sweeper.radius = radius;
    sweeper.best = maxDistance;
    const vec3 end = sweeper.origin + sweeper.direction * maxDistance;
    // The box around the centre's path grows by the radius to take in triangles that only the
    // sphere's side can brush.
    const vec3 extent(radius);
    mesh.processAllTriangles(&sweeper, ToBullet(glm::min(sweeper.origin, end) - extent),
                             ToBullet(glm::max(sweeper.origin, end) + extent));
    // Checked before hit, since triangles visited earlier may already have recorded a touch.
    if (sweeper.inside) {
        return Result::StartsInside;
    }
    if (!sweeper.hit) {
        return Result::Miss;
    }
    const vec3 centre = sweeper.origin + sweeper.direction * sweeper.best;
    distance = sweeper.best;
    point = ToGlm(pose * ToBullet(sweeper.point));
    // The vector from touch to centre is one radius long, so the radius must be above zero for the
    // normal to exist.
    normal = glm::normalize(ToGlm(pose.getBasis() * ToBullet(centre - sweeper.point)));
    return Result::Hit;
}

}  // namespace engine
