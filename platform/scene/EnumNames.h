#pragma once
// The names of an enumeration's values, in value order. An enum that a
// component field holds lists them, so the component reference can say what
// each value means; NamedEnumTraits (platform/animation/NamedEnumField.h)
// also reads and writes the field by these names:
//
//   template <> struct engine::EnumNames<BodyType2D> {
//       static constexpr std::array names{"Dynamic", "Kinematic", "Static"};
//   };

#include <array>
#include <type_traits>

namespace engine {

template <class E>
struct EnumNames;

template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::names)>> : std::true_type {};

}  // namespace engine
