#pragma once
// The kind of asset an Asset<T> field names ("picture", "sound", "prefab"),
// for the component reference and for content checks. Each asset type
// declares its own beside its class:
//
//   template <> struct engine::AssetKind<Texture> { static constexpr const char* name = "picture";
//   };

namespace engine {

template <class T>
struct AssetKind;

}  // namespace engine
