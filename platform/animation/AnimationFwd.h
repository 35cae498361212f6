#pragma once
// Forward declarations of clips, players and curves, for headers that only name them.

namespace engine {

struct AnimationClip;
struct ClipTrack;
struct ClipEvent;
class ClipPlayback;
class ClipMixer;
class Animation;
class Animator;
struct AnimatorState;
class AnimationCurve;
struct Keyframe;
class AnimationEventReceiver;
class ColorTarget;
class AlphaTarget;
class PictureTarget;
enum class Ease;
enum class TimeMode;

}  // namespace engine
