/*
 * Builds a fresh world with physics for each test, fills it with simple shapes and records the
 * contact callbacks they receive. A test places objects with the Box and Ball helpers, may attach
 * a ContactLog, then calls Step and compares the log or the poses with what it expects. Bodies
 * move only when Step ticks the world, so fields set on a component after a helper returns still
 * count for the first step.
 */
#pragma once
// A world with physics that the test ticks by hand, one fixed step per tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"

namespace physics_test {

using namespace engine;

/// Writes every contact callback it gets as "Enter:Other", "Stay:Other", "Exit:Other",
/// "Hit:Other", "Left:Other".
class ContactLog : public Component {
    ZORVIK_COMPONENT(ContactLog)
  public:
    std::vector<std::string> lines;
    // Copies in the order of the "Hit" lines, so hits[0] belongs to the first of them.
    std::vector<Collision2D> hits;
    void OnTriggerEnter2D(Collider2D& o) override { Add("Enter", o); }
    void OnTriggerStay2D(Collider2D& o) override { Add("Stay", o); }
    void OnTriggerExit2D(Collider2D& o) override { Add("Exit", o); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        hits.push_back(c);
        Add("Hit", *c.collider);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Add("Left", *c.collider); }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

  private:
    void Add(const char* what, Collider2D& o) {
        std::string line = what;
        line += ':';
        line += o.gameObject().name();
        lines.push_back(std::move(line));
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    /// Runs `n` frames of exactly one fixed step each.
    void Step(int n = 1) {
        // The fixed step is 0.02 s, so Step(50) covers one second of simulated time.
        for (int i = 0; i < n; ++i) world.Tick(0.02f);
    }
    // Adds no Rigidbody2D, so the box is a static collider unless the test gives it a body.
    Object& Box(const std::string& name, Vec2 pos, Vec2 size, bool trigger = false) {
        Object& o = world.CreateObject(name);
        o.SetPosition(pos);
        auto& c = o.AddComponent<BoxCollider2D>();
        c.size = size;
        c.isTrigger = trigger;
        return o;
    }
    Object& Ball(const std::string& name, Vec2 pos, float radius = 0.25f,
                 RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        Object& o = world.CreateObject(name);
        o.SetPosition(pos);
        o.AddComponent<Rigidbody2D>().bodyType = type;
        o.AddComponent<CircleCollider2D>().radius = radius;
        return o;
    }

    World world;  // first: outlives the physics world
    PhysicsWorld physics{world};
};

}  // namespace physics_test
