/*
 * Stores the local pose and derives the world pose from it lazily. Setters change local values and
 * call markDirty, which flags the subtree; the next world query runs refresh, which brings the
 * ancestors up to date first. World setters convert into the parent's frame and end in the local
 * setters. The hierarchy half keeps parent links and child or root lists in step, and tells World
 * when a move may change scene or activation.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/StructureVersion.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace zup {
namespace {
// One counter serves all transforms, so two refreshes never yield the same version, even on
// different objects.
uint64_t nextVersion() {
    static uint64_t v = 0;
    return ++v;
}
}  // namespace

// Copies the local pose only. Parent, children and caches take their defaults, so the copy starts
// unlinked and dirty and builds its world pose on first use.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::markDirty() {
    // Set before the early return, so a change is reported even if nobody has read the world pose
    // since the last one.
    hasChanged_ = true;
    if (dirty_) return;  // a dirty transform has only dirty descendants
    dirty_ = true;
    for (Transform* child : children_) child->markDirty();
}

// Asking the parent through its getters refreshes it first, so a read climbs to the nearest clean
// ancestor and leaves the chain below it clean. That keeps the rule markDirty relies on: nothing
// clean sits under something dirty.
void Transform::refresh() const {
    if (!dirty_) return;
    const Matrix4x4 local = Matrix4x4::trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
        localToWorld_ = parent_->localToWorldMatrix() * local;
        worldRotation_ = parent_->rotation() * localRotation_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
    version_ = nextVersion();
}

// Refreshes first because version_ moves only in refresh; a pending change would otherwise go
// unseen.
uint64_t Transform::worldVersion() const {
    refresh();
    return version_;
}

void Transform::setLocalPosition(const Vector3& p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(const Quaternion& q) {
    localRotation_ = Quaternion::normalize(q);
    markDirty();
}
void Transform::setLocalScale(const Vector3& s) {
    localScale_ = s;
    markDirty();
}
Vector3 Transform::localEulerAngles() const { return localRotation_.eulerAngles(); }
void Transform::setLocalEulerAngles(const Vector3& degrees) { setLocalRotation(Quaternion::euler(degrees)); }
void Transform::setLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = Quaternion::normalize(q);
    markDirty();
}

Vector3 Transform::position() const {
    refresh();
    const Matrix4x4& m = localToWorld_;
    return {m.m[12], m.m[13], m.m[14]};
}

void Transform::setPosition(const Vector3& p) {
    // Under a parent at x = 10 without turn or scale, a world x of 12 is stored as local x 2.
    setLocalPosition(parent_ ? parent_->worldToLocalMatrix().multiplyPoint3x4(p) : p);
}

Quaternion Transform::rotation() const {
    refresh();
    return worldRotation_;
}

void Transform::setRotation(const Quaternion& q) {
    // World rotation is parent times local, so the local part is the parent's inverse times q.
    setLocalRotation(parent_ ? Quaternion::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::setEulerAngles(const Vector3& degrees) { setRotation(Quaternion::euler(degrees)); }

void Transform::setPositionAndRotation(const Vector3& p, const Quaternion& q) {
    setPosition(p);
    setRotation(q);
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    // The world matrix seen in the object's own rotated frame; its diagonal
    // is the scale along the object's axes (skew is dropped).
    const Matrix4x4& m = localToWorldMatrix();
    const Quaternion unrotate = Quaternion::inverse(rotation());
    const Vector3 x = unrotate * m.getColumn(0).toVector3();
    const Vector3 y = unrotate * m.getColumn(1).toVector3();
    const Vector3 z = unrotate * m.getColumn(2).toVector3();
    return {x.x, y.y, z.z};
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    refresh();
    return localToWorld_;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

void Transform::setForward(const Vector3& direction) { setRotation(Quaternion::lookRotation(direction)); }
void Transform::setUp(const Vector3& direction) {
    setRotation(Quaternion::fromToRotation(Vector3::up(), direction));
}
void Transform::setRight(const Vector3& direction) {
    setRotation(Quaternion::fromToRotation(Vector3::right(), direction));
}

Vector3 Transform::transformPoint(const Vector3& p) const { return localToWorldMatrix().multiplyPoint3x4(p); }
Vector3 Transform::transformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::transformVector(const Vector3& v) const { return localToWorldMatrix().multiplyVector(v); }
Vector3 Transform::inverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().multiplyPoint3x4(p); }
Vector3 Transform::inverseTransformDirection(const Vector3& d) const { return Quaternion::inverse(rotation()) * d; }
Vector3 Transform::inverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().multiplyVector(v); }

void Transform::translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::World) {
        setPosition(position() + delta);
    } else {
        // Only the rotation is applied to delta, so a step of 1 covers one world unit whatever the
        // object's scale.
        setPosition(position() + transformDirection(delta));
    }
}

void Transform::rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion q = Quaternion::euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left.
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        setLocalRotation(localRotation_ * Quaternion::angleAxis(degrees, axis));
    } else {
        setRotation(Quaternion::angleAxis(degrees, axis) * rotation());
    }
}

void Transform::rotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = Quaternion::angleAxis(degrees, axis);
    // Swings the offset from the pivot, then turns the object by the same q, so its view of the
    // pivot stays the same.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 dir = worldPosition - position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays
    // as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::lookRotation(dir, worldUp));
}

void Transform::lookAt(const Transform& target, const Vector3& worldUp) { lookAt(target.position(), worldUp); }

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// The checks come first, so a refusal changes nothing. The world pose is then read while the old
// parent still holds, the object moves between lists, and the pose is rebuilt under the new
// parent.
bool Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return true;
    if (parent && (parent == this || parent->isChildOf(*this))) {
        Log::warning("[Core] cannot parent " + gameObject().name() + " under its own descendant");
        return false;
    }
    GameObject& go = gameObject();
    if (parent && parent->gameObject().isTemplate() != go.isTemplate()) {
        Log::warning("[Core] cannot mix template and scene objects in one tree (" + go.name() + ")");
        return false;
    }
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_) {
        std::erase(parent_->children_, this);
    } else {
        std::erase(World::roots(go.sceneHandle_), &go);
    }
    parent_ = parent;
    ++structureVersion();
    if (parent) {
        parent->children_.push_back(this);
        // The scene handle is stored in each object, so the whole subtree is rewritten when the
        // new parent lives in another scene.
        if (go.sceneHandle_ != parent->gameObject().sceneHandle_)
            World::setSceneRecursive(go, parent->gameObject().sceneHandle_);
    } else if (!go.isTemplate()) {
        World::roots(go.sceneHandle_).push_back(&go);
    }
    markDirty();
    if (worldPositionStays) {
        setPositionAndRotation(worldPos, worldRot);
        // What the new parents scale along this object's own axes.
        setLocalScale(Vector3::one());
        // With local scale one, this reads what the parents alone contribute. A world scale of 6
        // under parents scaled by 2 becomes a local 3; a zero parent scale leaves the world value
        // undivided.
        const Vector3 parentScale = lossyScale();
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        setLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)});
    }
    // The new parent may differ in activity from the old one, so awake, onEnable or onDisable may
    // run here, after links and pose are final.
    World::refreshActivation(go);
    return true;
}

// For a root the position comes from the scene's root list. An object found in no list, such as a
// template root, reports 0.
int Transform::getSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    std::vector<Transform*> rootsAsTransforms;
    if (parent_) {
        list = &parent_->children_;
    } else {
        for (GameObject* g : World::roots(gameObject().sceneHandle_)) rootsAsTransforms.push_back(&g->transform());
        list = &rootsAsTransforms;
    }
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::setSiblingIndex(int index) {
    ++activationVersion();
    auto move = [index](auto& list, auto item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // Clamped after the erase: in a list of four, index 10 becomes 3, the end of the remaining
        // three.
        const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, item);
    };
    if (parent_) {
        move(parent_->children_, this);
    } else {
        move(World::roots(gameObject().sceneHandle_), &gameObject());
    }
}

void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }

// Follows the path one part at a time through direct children. Empty parts are skipped, so "a//b"
// equals "a/b", and an empty path gives null. The first child with a matching name is taken; a
// later sibling of the same name is not tried.
Transform* Transform::find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        const std::string part = path.substr(start, slash - start);
        start = slash + 1;
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// Each child's subtree is searched before the next sibling, so a deep match under the first child
// wins over a direct second child.
Transform* Transform::findDeep(const std::string& name) const {
    for (Transform* child : children_) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = child->findDeep(name)) return found;
    }
    return nullptr;
}

// The walk begins at this, so an object counts as its own child; setParent's cycle test builds on
// the same climb.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::detachChildren() {
    // A copy, because setParent erases each child from children_ during the loop.
    const std::vector<Transform*> children = children_;
    for (Transform* child : children) child->setParent(nullptr, true);
}

}  // namespace zup
