#pragma once
// The text form of the per-stage maps: every entry as "{key}:{value}&", in
// the map's order; an empty map is the empty text.

#include <string>
#include <string_view>

#include "data/user/OrderedIntMap.h"
#include "platform/base/Expected.h"

// Which entry counts when a text names a key twice.
enum class RepeatedKey { FirstWins, LastWins };

std::string FormatPairList(const OrderedIntMap& map);
// Empty pieces (two "&" in a row) are skipped; a piece that is not two
// integers joined by ":" is an error naming it.
engine::Expected<OrderedIntMap> ParsePairList(std::string_view text, RepeatedKey repeated);
