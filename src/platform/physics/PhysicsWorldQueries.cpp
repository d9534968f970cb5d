// Ray, shape-cast and overlap queries of PhysicsWorld.

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/WorldImpl.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace zup {

using detail::fromBt;
using detail::toBt;
using detail::WorldImpl;

namespace {

// Guards the queries below: a NaN or infinite coordinate would run on into Bullet's transforms and
// bounds.
bool finiteVector(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// How far a query must look: no further than the world reaches. With planes the world's bounds
/// take a walk over its objects, which a short query skips (a plane is then simply met or not).
float rayLength(const WorldImpl& w, const Vector3& origin, const Vector3& direction, float maxDistance) {
    constexpr float kShortQuery = 10000.0f;
    // An infinite maxDistance never counts as short, so it goes on to reach() and the end point
    // stays finite. With planes in the world, 500 comes back as 500 without the walk.
    if (!w.planes.empty() && maxDistance <= kShortQuery) return maxDistance;
    return std::min(maxDistance, w.reach(origin, direction));
}

/// Which collider a ray or sweep result belongs to, and the triangle when a mesh was hit.
Collider* resolveHit(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info,
                     int& triangle) {
    triangle = -1;
    Collider* c = nullptr;
    if (object->getUserIndex() == detail::kColliderObject) {
        c = static_cast<Collider*>(object->getUserPointer());
        if (info && c && c->shape().kind == ShapeKind::Mesh) triangle = info->m_triangleIndex;
    } else if (object->getUserIndex() == detail::kBodyObject) {
        // Compound parts report their child index with part -1; mesh parts report the triangle.
        const int part = info ? info->m_shapePart : -1;
        // A hit on a plain convex shape comes without shape info; for a body with one shape,
        // colliderOfPart does not read these defaults.
        const int index = info ? info->m_triangleIndex : 0;
        c = WorldImpl::colliderOfPart(object, part, index);
        // With part -1 the index counts compound children, so taking it as a triangle would look
        // up the wrong one.
        if (info && part != -1 && c && c->shape().kind == ShapeKind::Mesh) triangle = index;
    }
    return c;
}

/// Barycentric weights and texture coordinate of a point on a mesh collider's triangle.
void fillTriangleDetails(RaycastHit& hit) {
    const Collider& c = *hit.collider;
    const MeshData* mesh = c.shape().mesh.get();
    if (!mesh || hit.triangleIndex < 0 || hit.triangleIndex >= mesh->triangleCount()) return;
    const PhysicsPose pose = c.pose();
    const Vector3 s = c.scale();
    const Vector3 scale{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    uint32_t idx[3];
    Vector3 p[3];
    for (int k = 0; k < 3; ++k) {
        idx[k] = mesh->indices[static_cast<size_t>(hit.triangleIndex) * 3 + k];
        // Places the corners in world space, scale first, then rotation, then position, so that
        // they can be compared with the world-space hit point.
        p[k] = pose.position + pose.rotation * Vector3::scale(mesh->vertices[idx[k]], scale);
    }
    const Vector3 e0 = p[1] - p[0], e1 = p[2] - p[0], e2 = hit.point - p[0];
    const float d00 = Vector3::dot(e0, e0), d01 = Vector3::dot(e0, e1), d11 = Vector3::dot(e1, e1);
    const float d20 = Vector3::dot(e2, e0), d21 = Vector3::dot(e2, e1);
    // The weights solve point = p0 + v * e0 + w * e1. For corners (0,0,0), (2,0,0), (0,2,0) and
    // the point (0.5,0.5,0), d00 and d11 are 4, d01 is 0, d20 and d21 are 1, so denom is 16, v and
    // w are 0.25 and u is 0.5.
    const float denom = d00 * d11 - d01 * d01;
    // A triangle without area makes denom zero; its hit keeps the index but gets no weights.
    if (std::fabs(denom) < 1e-20f) return;
    const float v = (d11 * d20 - d01 * d21) / denom;
    const float w = (d00 * d21 - d01 * d20) / denom;
    const float u = 1.0f - v - w;
    hit.barycentricCoordinate = {u, v, w};
    // Texture coordinates need one entry per vertex; with any other count the hit goes without.
    if (mesh->uv0.size() == mesh->vertices.size()) {
        const Vector2& t0 = mesh->uv0[idx[0]];
        const Vector2& t1 = mesh->uv0[idx[1]];
        const Vector2& t2 = mesh->uv0[idx[2]];
        hit.textureCoord = {t0.x * u + t1.x * v + t2.x * w, t0.y * u + t1.y * v + t2.y * w};
    }
}

/// Keeps the nearest hit per collider, in arrival order.
void keepNearestPerCollider(std::vector<RaycastHit>& hits, const RaycastHit& hit) {
    for (RaycastHit& h : hits) {
        // A mesh can report many triangles for one collider. A nearer one replaces the entry in
        // place, and on equal distance the first stays.
        if (h.collider == hit.collider) {
            if (hit.distance < h.distance) h = hit;
            return;
        }
    }
    hits.push_back(hit);
}

// Sorts only as far as there is room: distances 7, 2, 5 with room for two give 2, 5. The rest of
// hits is left in no set order, and an empty list returns 0. The results are copies, so the next
// query can reuse the scratch list.
int copyNearest(std::vector<RaycastHit>& hits, std::span<RaycastHit> out) {
    const size_t n = std::min(hits.size(), out.size());
    std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(n), hits.end(),
                      [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    std::copy_n(hits.begin(), n, out.begin());
    return static_cast<int>(n);
}

// Takes Bullet's ray results in one of two ways. A single search lowers m_closestHitFraction with
// each hit, so Bullet skips what lies farther, and hits_ holds one entry. A search for many leaves
// the fraction at 1 and keeps the nearest hit of each collider. It refers to the caller's filter
// and list, so it must not outlive the query.
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const WorldImpl& w, const QueryFilter& f, const btVector3& from, const btVector3& to, bool all,
                 std::vector<RaycastHit>& hits)
        : world(w), filter(f), from_(from), to_(to), all_(all), hits_(hits) {
        // As the engine's queries: mesh triangles are hit from their front side only.
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    // Planes are met after Bullet's pass, front side only (Bullet's two triangles face either way).
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getCollisionShape()->getShapeType() == STATIC_PLANE_PROXYTYPE) return false;
        return btCollisionWorld::RayResultCallback::needsCollision(proxy);
    }

    void addPlaneHits() {
        const btVector3 d = to_ - from_;
        for (Collider* c : world.planes) {
            const btCollisionObject* object = WorldImpl::objectOf(*c);
            if (!object || !world.acceptsForQuery(*c, filter)) continue;
            const btTransform& t = object->getWorldTransform();
            // The object's local Y axis is taken as the front of the plane.
            const btVector3 normal = t.getBasis().getColumn(1);
            const btScalar along = normal.dot(d);
            if (along >= 0) continue;  // parallel, or from behind
            // Share of the segment at which the ray meets the plane: from height 10 to -10 over a
            // plane at 0, along is -20 and the dividend -10, so fraction is 0.5 and the distance
            // 10. This runs after rayTest so that m_closestHitFraction holds Bullet's result, and
            // a single search drops planes behind a nearer hit.
            const btScalar fraction = normal.dot(t.getOrigin() - from_) / along;
            if (fraction < 0 || fraction > m_closestHitFraction) continue;
            RaycastHit hit;
            hit.point = fromBt(from_.lerp(to_, fraction));
            hit.normal = fromBt(normal.normalized());
            hit.distance = static_cast<float>(fraction * d.length());
            hit.collider = c;
            if (all_) {
                keepNearestPerCollider(hits_, hit);
            } else {
                m_closestHitFraction = fraction;
                m_collisionObject = object;
                hits_.assign(1, hit);
            }
        }
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int triangle = -1;
        Collider* c = resolveHit(r.m_collisionObject, r.m_localShapeInfo, triangle);
        // Returning the unchanged fraction rejects the hit without shortening the ray, so
        // colliders behind a filtered one are still found.
        if (!c || !world.acceptsForQuery(*c, filter)) return m_closestHitFraction;
        btVector3 normal = r.m_hitNormalLocal;
        // Bullet may hand over the normal in the object's space; only the rotation applies to a
        // direction.
        if (!normalInWorldSpace) normal = r.m_collisionObject->getWorldTransform().getBasis() * normal;
        RaycastHit hit;
        hit.point = fromBt(from_.lerp(to_, r.m_hitFraction));
        hit.normal = fromBt(normal.normalized());
        hit.distance = static_cast<float>(r.m_hitFraction * (to_ - from_).length());
        hit.collider = c;
        hit.body = c->attachedBody();
        hit.triangleIndex = triangle;
        if (all_) {
            keepNearestPerCollider(hits_, hit);
        } else {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            hits_.assign(1, hit);
        }
        // Bullet clips the rest of its search to the value returned: the full ray when collecting
        // many, this hit when only the nearest counts.
        return all_ ? m_closestHitFraction : r.m_hitFraction;
    }

    const WorldImpl& world;
    const QueryFilter& filter;
    btVector3 from_, to_;
    bool all_;
    std::vector<RaycastHit>& hits_;
};

// The sweep counterpart of RayCollector, with the same two ways of keeping hits. It needs the
// sweep's length to turn fractions into distances, and the colliders touched at the start, which
// sweep() gathers before it runs.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const WorldImpl& w, const QueryFilter& f, float length, bool all, std::vector<RaycastHit>& hits,
                   const std::vector<Collider*>& startOverlaps)
        : world(w), filter(f), length_(length), all_(all), hits_(hits), startOverlaps_(startOverlaps) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int triangle = -1;
        Collider* c = resolveHit(r.m_hitCollisionObject, r.m_localShapeInfo, triangle);
        if (!c || !world.acceptsForQuery(*c, filter)) return m_closestHitFraction;
        // Such a collider could be reported at fraction 0 and hide the hits farther on in a single
        // cast. When all hits are wanted, sweep() adds it itself, so it is not listed twice.
        if (std::find(startOverlaps_.begin(), startOverlaps_.end(), c) != startOverlaps_.end()) {
            return m_closestHitFraction;
        }
        btVector3 normal = r.m_hitNormalLocal;
        if (!normalInWorldSpace) normal = r.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
        RaycastHit hit;
        // Bullet gives this point in world space despite its name, so it is not transformed.
        hit.point = fromBt(r.m_hitPointLocal);
        hit.normal = fromBt(normal.normalized());
        hit.distance = static_cast<float>(r.m_hitFraction) * length_;
        hit.collider = c;
        hit.body = c->attachedBody();
        hit.triangleIndex = triangle;
        if (all_) {
            keepNearestPerCollider(hits_, hit);
        } else {
            m_closestHitFraction = r.m_hitFraction;
            hits_.assign(1, hit);
        }
        return m_closestHitFraction;
    }

    const WorldImpl& world;
    const QueryFilter& filter;
    float length_;
    bool all_;
    std::vector<RaycastHit>& hits_;
    const std::vector<Collider*>& startOverlaps_;
};

// Gathers the colliders that touch a probe object. contactTest reports contact points, often
// several for a pair, so a collider already in found_ is passed over. The order is that of
// Bullet's reports, not distance.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const WorldImpl& w, const QueryFilter& f, const btCollisionObject* self,
                     std::vector<Collider*>& found)
        : world(w), filter(f), self_(self), found_(found) {}

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        const btCollisionObjectWrapper* other = a->getCollisionObject() == self_ ? b : a;
        Collider* c = WorldImpl::colliderOfWrapper(other);
        if (c && world.acceptsForQuery(*c, filter) && std::find(found_.begin(), found_.end(), c) == found_.end()) {
            found_.push_back(c);
        }
        return 0;
    }

    const WorldImpl& world;
    const QueryFilter& filter;
    const btCollisionObject* self_;
    std::vector<Collider*>& found_;
};

/// A capsule shape between two cap centres, and the pose that places it.
btCapsuleShape capsuleBetween(const Vector3& p0, const Vector3& p1, float radius, btTransform& pose) {
    const Vector3 axis = p1 - p0;
    const float length = axis.magnitude();
    // Bullet's capsule lies along Y, so up is turned onto the axis. Cap centres that coincide give
    // no axis to divide out, and identity serves because the capsule is then a sphere.
    const Quaternion rot = length > 1e-6f ? Quaternion::fromToRotation(Vector3::up(), axis / length)
                                          : Quaternion::identity();
    pose = btTransform(toBt(rot), toBt((p0 + p1) * 0.5f));
    // Bullet's height runs between the cap centres, without the caps: centres at heights 0 and 2
    // with radius 0.5 give height 2, a capsule 3 long, placed at height 1.
    return btCapsuleShape(radius, length);
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance, const QueryFilter& filter) const {
    RaycastHit hit;
    // A span of one puts raycastAll in its nearest-only mode, so Bullet can cut the search short
    // at each hit.
    if (raycastAll(ray, maxDistance, std::span<RaycastHit>(&hit, 1), filter) == 0) return std::nullopt;
    return hit;
}

int PhysicsWorld::raycastAll(const Ray& ray, float maxDistance, std::span<RaycastHit> out,
                             const QueryFilter& filter) const {
    // The negated test refuses NaN as well as zero and negative distances. A zero direction gives
    // no end point. The length below counts in multiples of the direction, which makes it a
    // distance for a unit vector.
    if (out.empty() || !(maxDistance > 0) || !finiteVector(ray.origin) || !finiteVector(ray.direction) ||
        ray.direction.sqrMagnitude() < 0.5f) {
        return 0;
    }
    const float length = rayLength(*impl_, ray.origin, ray.direction, maxDistance);
    const btVector3 from = toBt(ray.origin);
    const btVector3 to = toBt(ray.origin + ray.direction * length);
    auto& hits = impl_->scratchHits;
    hits.clear();
    RayCollector collector(*impl_, filter, from, to, out.size() > 1, hits);
    impl_->world.rayTest(from, to, collector);
    collector.addPlaneHits();
    const int n = copyNearest(hits, out);
    for (int i = 0; i < n; ++i) {
        // Done after the choice, so triangles are worked out only for hits that are handed back.
        if (out[i].triangleIndex >= 0) fillTriangleDetails(out[i]);
    }
    return n;
}

std::optional<RaycastHit> PhysicsWorld::linecast(const Vector3& start, const Vector3& end,
                                                 const QueryFilter& filter) const {
    const Vector3 d = end - start;
    const float length = d.magnitude();
    // A start and end that all but coincide give no direction to cast in, so nothing is hit, even
    // inside a collider.
    if (length < 1e-6f) return std::nullopt;
    return raycast(Ray(start, d), length, filter);
}

namespace {

// Shared by the sphere and capsule casts. It first finds what the shape touches at its start, then
// sweeps it, so that start contacts are kept apart from hits on the way. It uses the world's
// scratch lists, so one sweep must finish before another query begins.
int sweep(const WorldImpl& w, const btConvexShape& shape, const btTransform& start, const Vector3& direction,
          float maxDistance, std::span<RaycastHit> out, const QueryFilter& filter, bool all) {
    if (out.empty() || !(maxDistance > 0) || !finiteVector(direction) || direction.sqrMagnitude() < 1e-12f) return 0;
    // Normalised here, so callers may pass a direction of any length and length is still a
    // distance.
    const Vector3 dir = direction.normalized();
    const float length = rayLength(w, fromBt(start.getOrigin()), dir, maxDistance);
    btTransform end = start;
    end.setOrigin(start.getOrigin() + toBt(dir * length));

    // Colliders the shape starts inside: left out of a single cast, reported at distance 0 by all-hits.
    auto& startOverlaps = w.scratchColliders;
    startOverlaps.clear();
    // The probe is never added to the world; it only lends its shape and pose to contactTest.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(start);
    OverlapCollector overlaps(w, filter, &probe, startOverlaps);
    const_cast<btDiscreteDynamicsWorld&>(w.world).contactTest(&probe, overlaps);

    auto& hits = w.scratchHits;
    hits.clear();
    SweepCollector collector(w, filter, length, all, hits, startOverlaps);
    w.world.convexSweepTest(&shape, start, end, collector);
    if (all) {
        for (Collider* c : startOverlaps) {
            RaycastHit hit;
            // A start inside has no surface point to report, so the normal faces back along the
            // sweep and point keeps its default.
            hit.normal = -dir;
            hit.collider = c;
            hit.body = c->attachedBody();
            hits.push_back(hit);
        }
    }
    const int n = copyNearest(hits, out);
    for (int i = 0; i < n; ++i) {
        if (out[i].triangleIndex >= 0) fillTriangleDetails(out[i]);
    }
    return n;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::sphereCast(const Ray& ray, float radius, float maxDistance,
                                                   const QueryFilter& filter) const {
    if (!(radius > 0) || !finiteVector(ray.origin)) return std::nullopt;
    btSphereShape shape(radius);
    RaycastHit hit;
    const btTransform start(btQuaternion::getIdentity(), toBt(ray.origin));
    if (sweep(*impl_, shape, start, ray.direction, maxDistance, std::span(&hit, 1), filter, false) == 0) {
        return std::nullopt;
    }
    return hit;
}

int PhysicsWorld::sphereCastAll(const Ray& ray, float radius, float maxDistance, std::span<RaycastHit> out,
                                const QueryFilter& filter) const {
    if (!(radius > 0) || !finiteVector(ray.origin)) return 0;
    btSphereShape shape(radius);
    const btTransform start(btQuaternion::getIdentity(), toBt(ray.origin));
    // Room for a single hit does not switch modes as in raycastAll: a collider around the start is
    // reported here, while sphereCast leaves it out.
    return sweep(*impl_, shape, start, ray.direction, maxDistance, out, filter, true);
}

std::optional<RaycastHit> PhysicsWorld::capsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                                                    const Vector3& direction, float maxDistance,
                                                    const QueryFilter& filter) const {
    if (!(radius > 0) || !finiteVector(point1) || !finiteVector(point2)) return std::nullopt;
    btTransform start;
    btCapsuleShape shape = capsuleBetween(point1, point2, radius, start);
    RaycastHit hit;
    if (sweep(*impl_, shape, start, direction, maxDistance, std::span(&hit, 1), filter, false) == 0) {
        return std::nullopt;
    }
    return hit;
}

int PhysicsWorld::capsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                 const Vector3& direction, float maxDistance, std::span<RaycastHit> out,
                                 const QueryFilter& filter) const {
    if (!(radius > 0) || !finiteVector(point1) || !finiteVector(point2)) return 0;
    btTransform start;
    btCapsuleShape shape = capsuleBetween(point1, point2, radius, start);
    // The distance of a hit is how far the capsule moved before touching, not how far its centre
    // is from the surface.
    return sweep(*impl_, shape, start, direction, maxDistance, out, filter, true);
}

namespace {

int overlap(const WorldImpl& w, btCollisionShape& shape, const btTransform& pose, std::span<Collider*> out,
            const QueryFilter& filter) {
    if (out.empty()) return 0;
    auto& found = w.scratchColliders;
    found.clear();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCollector collector(w, filter, &probe, found);
    const_cast<btDiscreteDynamicsWorld&>(w.world).contactTest(&probe, collector);
    // When more colliders are found than out can take, the first ones Bullet reported are kept,
    // with no choice by distance.
    const size_t n = std::min(found.size(), out.size());
    std::copy_n(found.begin(), n, out.begin());
    return static_cast<int>(n);
}

}  // namespace

int PhysicsWorld::overlapSphere(const Vector3& center, float radius, std::span<Collider*> out,
                                const QueryFilter& filter) const {
    // Unlike the casts, a radius of 0 is accepted and tests a single point; NaN still fails the
    // comparison.
    if (!(radius >= 0) || !finiteVector(center)) return 0;
    btSphereShape shape(radius);
    return overlap(*impl_, shape, btTransform(btQuaternion::getIdentity(), toBt(center)), out, filter);
}

int PhysicsWorld::overlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                             std::span<Collider*> out, const QueryFilter& filter) const {
    if (!finiteVector(center) || !finiteVector(halfExtents)) return 0;
    btBoxShape shape(toBt(Vector3{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)}));
    // Bullet takes a box's margin out of its inside, and setMargin keeps the outer size, so a
    // margin of 0 makes the core the full box.
    shape.setMargin(0);
    return overlap(*impl_, shape, btTransform(toBt(rotation), toBt(center)), out, filter);
}

int PhysicsWorld::overlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                 std::span<Collider*> out, const QueryFilter& filter) const {
    if (!(radius >= 0) || !finiteVector(point0) || !finiteVector(point1)) return 0;
    btTransform pose;
    // Equal points make a sphere here too. The call also fills in pose, so it must come before the
    // overlap test.
    btCapsuleShape shape = capsuleBetween(point0, point1, radius, pose);
    return overlap(*impl_, shape, pose, out, filter);
}

}  // namespace zup
