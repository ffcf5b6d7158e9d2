/*
 * Gives physics tests a world, one-call builders for placed colliders and a way to advance by
 * single physics steps. The builders go through Object, which sets position and layer before the
 * collider is added, and then fill in shape and trigger flag, so a collider is fully set up by the
 * next Step. ContactCounter can be added to such an object to record its trigger callbacks.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/SphereCollider.hpp"

// Counts the contacts its object hears.
class ContactCounter : public engine::Behaviour<ContactCounter> {
public:
    void OnTriggerEnter(engine::Collider&) override { ++enters; }
    void OnTriggerExit(engine::Collider&) override { ++exits; }
    // Running totals that are not reset between steps, so a test that warms up first must compare
    // against an earlier reading.
    int enters = 0;
    int exits = 0;
};

// A world with helpers to place colliders and run whole physics steps.
class PhysicsFixture : public ::testing::Test {
protected:
    engine::PhysicsWorld& physics() { return world.System<engine::PhysicsWorld>(); }

    // One frame of exactly one physics step.
    void Step() { world.Frame(0.02f); }

    engine::GameObject& Object(const std::string& name, engine::Vector3 position, int layer = 0) {
        engine::GameObject& object = world.CreateGameObject(name);
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        return object;
    }
    engine::SphereCollider& Sphere(const std::string& name, engine::Vector3 position, float radius,
                                   bool trigger = false, int layer = 0) {
        // The collider starts with its default shape; the requested one is written before any step
        // runs.
        auto& collider = Object(name, position, layer).AddComponent<engine::SphereCollider>();
        collider.radius = radius;
        collider.isTrigger = trigger;
        return collider;
    }
    engine::BoxCollider& Box(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                             bool trigger = false, int layer = 0) {
        auto& collider = Object(name, position, layer).AddComponent<engine::BoxCollider>();
        collider.size = size;
        collider.isTrigger = trigger;
        return collider;
    }

    engine::World world;
};
