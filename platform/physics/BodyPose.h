#pragma once
// The 2D pose of a scene object as physics sees it, and the conversions
// between transforms, glm and Box2D. A pose is the world position in the
// view plane and the turn of the object's x axis about the view axis; any
// tilt about the other axes (3D models) is kept when a pose is written back.

#include <box2d/b2_math.h>

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

class Transform;

inline b2Vec2 ToB2(const glm::vec2& v) {
    return {v.x, v.y};
}
inline glm::vec2 ToGlm(const b2Vec2& v) {
    return {v.x, v.y};
}

struct Pose2D {
    glm::vec2 position{0.0f};
    float angle = 0.0f;  // radians, counter-clockwise

    bool operator==(const Pose2D&) const = default;
};

Pose2D ReadPose(const Transform& transform);

// The pose of a transform, read again only when its world values changed:
// the physics sync asks for every body's pose each step, and most have not
// moved since it last asked.
class KeptPose {
public:
    const Pose2D& Of(const Transform& transform);

private:
    std::uint64_t m_stamp = 0;  // the world values m_pose was read from
    Pose2D m_pose;
};
// Moves the transform to `pose`, keeping its depth and its tilt.
void WritePose(Transform& transform, const Pose2D& pose);
// The pose `t` of the way from `from` to `to` (angles are not wrapped: Box2D
// angles are continuous).
Pose2D Lerp(const Pose2D& from, const Pose2D& to, float t);
// `angle` brought into [-pi, pi].
float WrapAngle(float angle);

// A 2D affine map: linear part and translation.
struct Affine2D {
    glm::mat2 linear{1.0f};
    glm::vec2 translation{0.0f};

    glm::vec2 Apply(const glm::vec2& p) const { return linear * p + translation; }
    // How far the map stretches lengths at most (for circle radii).
    float MaxScale() const;
    bool NearlyEquals(const Affine2D& other, float tolerance) const;
};

// Maps the local space of `object` into the frame of a body at `bodyPose`.
Affine2D LocalToBodyFrame(const Transform& object, const Pose2D& bodyPose);

}  // namespace engine
