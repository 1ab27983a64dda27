/*
 * Turns local position, rotation and scale into world values and back through the chain of
 * parents. Setters given a world value convert it through the parent, store only the local one and
 * call Changed; matrices are rebuilt when next read, the parent's before the child's. SetParent
 * also edits both child lists and has the owner recompute its active state.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene.h"

namespace isle {

Transform* Transform::FindChild(std::string_view name) const {
    for (Transform* c : children_)
        if (c->owner_->name == name) return c;
    return nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return; // never under its own child
    // Read while the old parent is still in place: once parent_ changes, the local values no
    // longer give this pose.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    owner_->GetScene().NoteReparented();
    Changed();
    if (keepWorldPose) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Scale is divided out per axis: world 6 under a parent scaled 2 becomes local 3, and a
        // zero parent axis takes the world value undivided. No Changed call follows, since
        // SetRotation has just left everything stale and nothing rebuilds a matrix in between.
        const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3{1, 1, 1};
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                       ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    owner_->RefreshActiveInHierarchy();
}

void Transform::ReportMoved() {
    owner_->GetScene().NoteColliderMoved(*owner_);
}

Vec3 Transform::LocalEulerAngles() const {
    return EulerFromQuat(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vec3& d) {
    localRotation_ = QuatFromEuler(d);
    Changed();
}

const Mat4& Transform::LocalToWorld() const {
    if (!(stale_ & kWorldStale)) return world_;
    // A point is scaled first, then rotated, then moved; the parent's matrix stands on the left
    // and so acts last.
    const Mat4 m = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                   glm::scale(Mat4(1), localScale_);
    world_ = parent_ ? parent_->LocalToWorld() * m : m;
    stale_ &= ~kWorldStale;
    return world_;
}

const Mat4& Transform::WorldToLocal() const {
    if (!(stale_ & kInverseStale)) return inverse_;
    inverse_ = glm::inverse(LocalToWorld());
    stale_ &= ~kInverseStale;
    return inverse_;
}

Vec3 Transform::Position() const {
    if (!parent_) return localPosition_;
    return Vec3(parent_->LocalToWorld() * Vec4(localPosition_, 1));
}

void Transform::SetPosition(const Vec3& world) {
    localPosition_ = parent_ ? Vec3(parent_->WorldToLocal() * Vec4(world, 1)) : world;
    Changed();
}

Quat Transform::Rotation() const {
    if (!parent_) return localRotation_;
    if (stale_ & kRotationStale) {
        rotation_ = glm::normalize(parent_->Rotation() * localRotation_);
        stale_ &= ~kRotationStale;
    }
    return rotation_;
}

void Transform::SetRotation(Quat world) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
    Changed();
}

Vec3 Transform::EulerAngles() const {
    return EulerFromQuat(Rotation());
}
void Transform::SetEulerAngles(const Vec3& d) {
    SetRotation(QuatFromEuler(d));
}

Vec3 Transform::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1));
}
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(WorldToLocal() * Vec4(world, 1));
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 dir = target - Position();
    // A target at the transform's own position gives no direction, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(QuatLookRotation(dir, worldUp));
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    if (glm::length(axis) < 1e-6f) return;
    const Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // The offset from the pivot is turned: (1,0,0) around the origin, 90 degrees about +Y, lands
    // on (0,0,-1). The same turn is then applied to the rotation in world space.
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}
} // namespace isle
