#pragma once
// Forward declarations of transitions, for headers that only name them.

namespace engine {

struct Tween;
class TweenHandle;
class TweenRunner;
class Transition;
class TweenSet;
struct TweenSpec;

}  // namespace engine
