#pragma once
// Forward declarations of the physics layer, for headers that only name it.

namespace engine {

class PhysicsWorld;
class RigidBody2D;
class Collider2D;
class CircleCollider2D;
class BoxCollider2D;
class PolygonCollider2D;
class EdgeCollider2D;
class ChainCollider2D;
class HingeJoint2D;
struct Collision2D;
struct ContactPoint2D;
struct RaycastHit2D;

}  // namespace engine
