/*
 * Carries position and turn between 3D transforms and the flat poses used by physics. ReadPose and
 * WritePose are the two directions, and both measure the turn with AngleOf so that they agree. The
 * affine part expresses an object's geometry in the frame of a body.
 */
#include "platform/physics/BodyPose.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Transform.h"

namespace engine {

namespace {
constexpr glm::vec3 VIEW_AXIS{0.0f, 0.0f, 1.0f};

// The turn of the rotated x axis, seen along the view axis.
float AngleOf(const glm::quat& q) {
    // These are x and y of the rotated x axis. For a quarter turn about z, w and z are about
    // 0.7071, giving x = 0, y = 1 and an angle of pi/2.
    const float x = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float y = 2.0f * (q.x * q.y + q.w * q.z);
    return std::atan2(y, x);
}
}  // namespace

Pose2D ReadPose(const Transform& transform) {
    const glm::vec3 p = transform.position();
    return {{p.x, p.y}, AngleOf(transform.rotation())};
}

const Pose2D& KeptPose::Of(const Transform& transform) {
    const std::uint64_t stamp = transform.worldStamp();
    // An unchanged stamp skips the matrix and angle work.
    if (stamp != m_stamp) {
        m_pose = ReadPose(transform);
        m_stamp = stamp;
    }
    return m_pose;
}

void WritePose(Transform& transform, const Pose2D& pose) {
    const glm::vec3 p = transform.position();
    transform.SetPosition({pose.position.x, pose.position.y, p.z});
    const glm::quat q = transform.rotation();
    if (q.x == 0.0f && q.y == 0.0f) {
        // A flat object: set the turn exactly, so repeated writes cannot drift.
        transform.SetRotation(glm::angleAxis(pose.angle, VIEW_AXIS));
    } else {
        // Only the missing turn is applied, from the left and so about the world's view axis,
        // which leaves the tilt as it was.
        const float delta = pose.angle - AngleOf(q);
        transform.SetRotation(glm::normalize(glm::angleAxis(delta, VIEW_AXIS) * q));
    }
}

Pose2D Lerp(const Pose2D& from, const Pose2D& to, float t) {
    return {from.position + (to.position - from.position) * t,
            from.angle + (to.angle - from.angle) * t};
}

float WrapAngle(float angle) {
    constexpr float PI = 3.14159265358979f;
    // remainder rounds to the nearest whole turn: 4.712 becomes 4.712 - 6.283 = -1.571.
    return std::remainder(angle, 2.0f * PI);
}

float Affine2D::MaxScale() const {
    return std::max(glm::length(linear[0]), glm::length(linear[1]));
}

bool Affine2D::NearlyEquals(const Affine2D& other, float tolerance) const {
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < 2; ++r) {
            if (std::abs(linear[c][r] - other.linear[c][r]) > tolerance) return false;
        }
        if (std::abs(translation[c] - other.translation[c]) > tolerance) return false;
    }
    return true;
}

Affine2D LocalToBodyFrame(const Transform& object, const Pose2D& bodyPose) {
    const glm::mat4 world = object.WorldMatrix();
    const float c = std::cos(bodyPose.angle);
    const float s = std::sin(bodyPose.angle);
    // The inverse of the body's rigid frame: rotate back by the body's angle.
    const glm::mat2 unrotate(c, -s, s, c);
    Affine2D map;
    map.linear = unrotate * glm::mat2(glm::vec2(world[0]), glm::vec2(world[1]));
    map.translation = unrotate * (glm::vec2(world[3]) - bodyPose.position);
    return map;
}

}  // namespace engine
