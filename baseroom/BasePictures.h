#pragma once
// The pictures of base items, visitors and punches by the names the tables
// give them. The tables name a picture as the screens load it
// ("Image/SubObject/SubObject_01"); the room's art is kept under
// Image/Base ("Image/Base/Sub_01"). Each lookup tries the table's path
// first and the art's second, so either layout of the pictures works.

#include <string>

#include "data/table/GameEnums.h"
#include "platform/render/Texture.h"
#include "platform/scene/Field.h"

namespace basepictures {

using Picture = engine::Asset<engine::Texture>;

// The picture of a main or sub object from its table `image`; none when
// neither path holds it.
Picture Item(BaseItemType type, const std::string& image);
Picture Visitor(const std::string& image);
Picture Punch(const std::string& punchName);
// The first of `paths` that loads; none, with a logged warning, when none does.
Picture First(std::initializer_list<std::string> paths);

}  // namespace basepictures
