#pragma once
// How the room's 3D positions (x across, y up, z into the room) land on our
// 2D view: a point further into the room is drawn higher, shortened by
// `depthScale`, and shifted sideways by `shear` for each unit of depth.
// Whatever is further into the room is drawn first, so a walker in front of
// a sofa covers it and one behind it is covered.

#include <glm/glm.hpp>

struct ObliqueProjection {
    float depthScale = 0.6f;
    float shear = 0.0f;

    glm::vec2 Project(const glm::vec3& room) const {
        return {room.x + room.z * shear, room.y + room.z * depthScale};
    }
    // The floor step (x, z) that moves a projected floor point by `viewStep`
    // units of the view.
    glm::vec2 FloorStep(glm::vec2 viewStep) const {
        const float z = viewStep.y / depthScale;
        return {viewStep.x - z * shear, z};
    }
    // Drawing order: deeper first; at equal depth the lower order first.
    static bool DrawsBefore(float depthA, int orderA, float depthB, int orderB) {
        if (depthA != depthB) return depthA > depthB;
        return orderA < orderB;
    }
};
