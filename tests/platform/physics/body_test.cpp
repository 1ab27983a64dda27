/*
 * Checks how rigid bodies move against colliders, with fixed steps of 0.02 s. World builds scaled
 * box walls and balls that start without gravity, so a test sees just the forces it switches on.
 * The tests run the engine for a known time and compare position and velocity with values worked
 * out from speed, radius and wall faces. They cover sliding, fast motion, gravity, damping and
 * spin, and which bodies block each other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"

namespace isle {
namespace {
// Fifty steps make one second, which the expected distances rely on.
constexpr float kStep = 0.02f;

struct World {
    Engine engine;
    Scene& scene = engine.GetScene();

    SceneObject* Wall(Vec3 at, Vec3 scale, Vec3 eulerDegrees = {0, 0, 0}) {
        SceneObject* o = scene.CreateObject("wall");
        o->transform.SetPosition(at);
        o->transform.SetLocalScale(scale);
        o->transform.SetEulerAngles(eulerDegrees);
        o->AddComponent<Collider>(); // unit box, scaled
        return o;
    }
    RigidBody* Ball(Vec3 at, Vec3 velocity, float radius = 0.5f,
                    Collider::Shape shape = Collider::Shape::Sphere) {
        SceneObject* o = scene.CreateObject("ball");
        o->transform.SetPosition(at);
        auto* c = o->AddComponent<Collider>();
        c->shape = shape;
        c->radius = radius;
        c->height = radius * 4;
        auto* b = o->AddComponent<RigidBody>();
        b->useGravity = false;
        b->velocity = velocity;
        return b;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(kStep);
    }
};

TEST(Bodies, SlideAlongAWallAndStopInTheCorner) {
    // Each of the shapes reaches 0.5 m sideways, the box being 1 m wide, so the same resting
    // positions hold for them.
    for (auto shape : {Collider::Shape::Sphere, Collider::Shape::Capsule, Collider::Shape::Box}) {
        SCOPED_TRACE(static_cast<int>(shape));
        World w;
        w.Wall({3.5f, 0, 0}, {1, 4, 20}); // face at x = 3
        w.Wall({0, 0, 5.5f}, {20, 4, 1}); // face at z = 5
        RigidBody* ball = w.Ball({0, 0, 0}, {4, 0, 1}, 0.5f, shape);
        Transform& t = ball->GetTransform();
        // Records the furthest point over the steps, since a body that sank in and was pushed back
        // would look right at the end.
        float maxX = -INFINITY;
        for (int i = 0; i < 50; ++i) {
            w.Steps(1);
            maxX = std::max(maxX, t.Position().x);
        }
        // Against the first wall after 0.625 s, then sliding on along z.
        EXPECT_NEAR(t.Position().x, 2.5f, 0.02f);
        EXPECT_LE(maxX, 2.52f);
        // The wall takes away the x speed alone, so one second at 1 m/s along z still covers 1 m.
        EXPECT_NEAR(t.Position().z, 1.0f, 0.05f);
        EXPECT_NEAR(ball->velocity.x, 0, 1e-3f);
        EXPECT_NEAR(ball->velocity.z, 1, 1e-3f);
        // The corner is 3.5 m further along z, and six seconds leave time to reach it and come to
        // rest.
        w.Steps(300);
        EXPECT_NEAR(t.Position().x, 2.5f, 0.02f);
        EXPECT_NEAR(t.Position().z, 4.5f, 0.02f);
        EXPECT_LT(glm::length(ball->velocity), 1e-3f);
    }
}

TEST(Bodies, SlideAlongATurnedWall) {
    World w;
    // A wall at 45 degrees through the origin's far side; the ball hits it going +x.
    SceneObject* wall = w.Wall({4, 0, 0}, {1, 4, 20}, {0, 45, 0});
    RigidBody* ball = w.Ball({0, 0, 0}, {3, 0, 0});
    w.Steps(150);
    const Vec3 p = ball->GetTransform().Position();
    // Half the wall's thickness plus the ball's radius from the wall's middle plane.
    EXPECT_NEAR(std::abs(glm::dot(p - Vec3(4, 0, 0), wall->transform.Right())), 1.0f, 0.02f);
    EXPECT_GT(std::abs(p.z), 2); // slid along it
}

TEST(Bodies, FastBodyDoesNotPassAThinWall) {
    World w;
    w.Wall({5, 0, 0}, {0.1f, 4, 4});
    // Covers 4 m per step, so the second step would jump from x = 4 to 8, clean over a wall 0.1 m
    // thick.
    RigidBody* ball = w.Ball({0, 0, 0}, {200, 0, 0}, 0.2f);
    w.Steps(10);
    EXPECT_LT(ball->GetTransform().Position().x, 5);
}

TEST(Bodies, GravityDampingSpinAndKinematic) {
    World w;
    w.Wall({0, -0.5f, 0}, {40, 1, 40}); // ground, top at y = 0
    RigidBody* falling = w.Ball({0, 3, 0}, {0, 0, 0});
    falling->useGravity = true;
    RigidBody* damped = w.Ball({10, 5, 0}, {4, 0, 0});
    damped->linearDamping = 1;
    RigidBody* spinning = w.Ball({-10, 5, 0}, {0, 0, 0});
    spinning->angularVelocity = {0, glm::half_pi<float>(), 0}; // a quarter turn per second
    // Any damping would leave the ball short of the full quarter turn.
    spinning->angularDamping = 0;
    RigidBody* kinematic = w.Ball({0, 5, 10}, {5, 0, 0});
    kinematic->isKinematic = true;
    w.Steps(50);
    // At rest, the centre is one radius above the ground.
    EXPECT_NEAR(falling->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(falling->velocity.y, 0, 1e-3f);
    // Damping divides the velocity by 1 + 1 * 0.02 in each step, so after 50 steps 4 m/s has
    // dropped to about 1.49.
    EXPECT_NEAR(damped->velocity.x, 4 * std::pow(1 / 1.02f, 50.0f), 1e-3f);
    // A quarter turn about y brings forward from +z to +x.
    EXPECT_NEAR(spinning->GetTransform().Forward().x, 1, 1e-3f);
    // A kinematic body stays put even though it was given a velocity.
    EXPECT_EQ(kinematic->GetTransform().Position(), Vec3(0, 5, 10));
}

TEST(Bodies, MovingBodiesPassThroughEachOtherButNotKinematicOnes) {
    World w;
    RigidBody* a = w.Ball({0, 0, 0}, {2, 0, 0});
    w.Ball({3, 0, 0}, {-2, 0, 0});
    RigidBody* gate = w.Ball({0, 0, 5}, {0, 0, 0}, 1);
    gate->isKinematic = true;
    RigidBody* c = w.Ball({0, 0, 2}, {0, 0, 2});
    w.Steps(100);
    // Two seconds at 2 m/s take it to x = 4, past the other ball's starting point; a collision
    // would have held it near the middle.
    EXPECT_GT(a->GetTransform().Position().x, 3.5f);
    // The gate's near side is at z = 4, less the ball's radius of 0.5. Unhindered, the ball would
    // have reached 6.
    EXPECT_NEAR(c->GetTransform().Position().z, 3.5f, 0.02f);
}
} // namespace
} // namespace isle
