#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace isle {
class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. Embedded in the
// object. The world matrix, its inverse and the world rotation are each kept until the
// transform or one above it changes. A transform with all three stale has only such
// children, so marking stops at the first one already marked.
class Transform {
public:
    explicit Transform(SceneObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *owner_; }
    Transform* Parent() const { return parent_; }
    const std::vector<Transform*>& Children() const { return children_; }
    Transform* Child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    size_t ChildCount() const { return children_.size(); }
    Transform* FindChild(std::string_view name) const;
    // Keeps the world pose by default, as when an object is dragged under another.
    void SetParent(Transform* parent, bool keepWorldPose = true);

    // The setters take their vectors by reference: by value, every caller in the browser's
    // build copies each one first.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        Changed();
    }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) {
        localRotation_ = glm::normalize(q);
        Changed();
    }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        Changed();
    }
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 EulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }
    Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
    Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }

    const Mat4& LocalToWorld() const;
    const Mat4& WorldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    void LookAt(Vec3 target, Vec3 worldUp = {0, 1, 0});
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }

    // Counts the changes that reached this transform (its own or one above it). Read after
    // any of its world values, an unchanged count means they are all still what they were:
    // what is worked out from the pose can be kept until the count moves.
    uint32_t Changes() const { return changes_; }

private:
    friend class SceneObject;
    friend class Scene;
    // This transform and everything under it must recompute its world matrix.
    void Changed() {
        if (stale_ == kAllStale) return;
        stale_ = kAllStale;
        ++changes_;
        if (carriesCollider_) ReportMoved();
        for (Transform* c : children_)
            c->Changed();
    }
    void ReportMoved();
    enum : uint8_t { kWorldStale = 1, kInverseStale = 2, kRotationStale = 4, kAllStale = 7 };

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_{1};
    mutable Mat4 inverse_{1};
    mutable Quat rotation_{1, 0, 0, 0};
    mutable uint8_t stale_ = kAllStale;
    uint32_t changes_ = 0;
    // Physics wants to hear when it moves (Scene::TakeMovedColliders).
    bool carriesCollider_ = false;
};
} // namespace isle
