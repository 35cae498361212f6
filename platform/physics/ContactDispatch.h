#pragma once
// Hands the events of a step to the game, after the step: each event goes to
// the components of both parties, first a's side, then b's. A party is the
// collider's object and, when the collider sits on a child of its body, the
// body's object too. Only enabled components of active objects hear it.
//
// Handlers may create, destroy and change anything. An event is dropped as
// soon as either collider is destroyed or marked for destruction (with its
// object or a parent), so nothing reaches the game from an object that is
// gone; a collider disabled by a handler still delivers the events of the
// step in which its contacts happened.

#include <vector>

#include "platform/physics/ContactEvent.h"

namespace engine {

void DispatchContactEvents(const std::vector<ContactEvent>& events);

}  // namespace engine
