/*
 * Gives the camera tests an engine scene to put cameras in and a way to compare positions. A test
 * builds its cameras with MakeCamera, adds the behaviour under test to the returned object, runs
 * frames and checks places with Near.
 */
#pragma once
// A headless engine with a main camera object, as the stage's camera is set
// up: tagged "MainCamera", looking from z = -10.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/EngineFixture.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace cameratest {

// The tolerance bounds the straight-line distance, not each axis; a failure prints both points.
inline ::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected,
                                       float tolerance = 1e-4f) {
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

enum class CameraRole { Main, Other };

class CameraTest : public enginetest::EngineTest, public ::testing::Test {
protected:
    engine::GameObject& MakeCamera(const std::string& name, const glm::vec3& position,
                                   CameraRole role) {
        engine::GameObject& object = scene().CreateObject(name);
        // The tag marks the main camera, so an Other camera must be passed explicitly.
        if (role == CameraRole::Main) object.SetTag("MainCamera");
        object.transform().SetLocalPosition(position);
        object.AddComponent<engine::Camera>();
        return object;
    }
};

}  // namespace cameratest
