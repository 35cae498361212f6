#pragma once
// The stick's part of the debug view: where it points and the launch angle
// that direction gives (degrees counter-clockwise from straight up, as a
// launch takes it), at the stick's base on the screen and in the world from
// the character's wrist, or from the flying fist while one is out.

namespace engine {
class DebugPainter;
}
class Joystick;
class Player;

// The painter is in the world when called and is left in the screen.
void DrawStickDebug(engine::DebugPainter& painter, const Joystick& stick, const Player* player);
