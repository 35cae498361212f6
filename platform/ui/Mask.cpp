/*
 * Registers the mask under its content name, with no fields to describe.
 */
#include "platform/ui/Mask.h"

#include "platform/scene/Field.h"

namespace engine {

namespace {
const TypeRegistration<Mask> maskType("Mask");
}  // namespace

}  // namespace engine
