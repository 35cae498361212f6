/*
 * Walks a prefab document's JSON tree and collects a problem for each asset path that does not
 * load. Scan::Node visits a node's prefab, components and overrides, then recurses into its
 * children, extending a JSON pointer on the way so that a problem can name its exact place.
 * Component fields pass through Fields, which asks the type registry which of them hold assets,
 * and every path ends in Check. A named prefab is only loaded, not walked, so problems inside it
 * are not reported here.
 */
#include "core/content/AssetReferences.h"

#include <functional>
#include <map>
#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Prefab.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Texture.h"
#include "platform/scene/TypeRegistry.h"

namespace content {

namespace {

using nlohmann::json;

// Pairs a kind's name with a test that really loads the asset: existing here means that the loader
// succeeds.
template <class T>
std::pair<std::string, std::function<bool(const std::string&)>> Loads() {
    return {engine::AssetKind<T>::name, [](const std::string& path) {
                return static_cast<bool>(engine::AssetDatabase::Get().Load<T>(path));
            }};
}

// Whether an asset of each kind exists, by the kind names fields carry.
const std::map<std::string, std::function<bool(const std::string&)>>& Exists() {
    // Built once, on the first call. A field's asset kind is looked up by these names, so a new
    // kind needs an entry here before its paths are checked.
    static const std::map<std::string, std::function<bool(const std::string&)>> kinds{
        Loads<engine::Texture>(), Loads<engine::AudioClip>(), Loads<engine::PrefabAsset>(),
        Loads<engine::AnimationClip>()};
    return kinds;
}

class Scan {
public:
    // The document's path comes without its extension, which is added so that problems name the
    // file itself.
    explicit Scan(const std::string& file) : m_file(file + ".json") {}

    // `pointer` is the node's own place, empty for the root; the first component of the root's
    // third child is at "/children/2/components/0".
    void Node(const json& node, const std::string& pointer) {
        if (!node.is_object()) return;
        if (const auto prefab = node.find("prefab"); prefab != node.end() && prefab->is_string()) {
            Check(engine::AssetKind<engine::PrefabAsset>::name, *prefab, pointer + "/prefab");
        }
        if (const auto components = node.find("components");
            components != node.end() && components->is_array()) {
            for (size_t i = 0; i < components->size(); ++i) {
                const json& entry = (*components)[i];
                if (entry.is_object() && entry.contains("type") && entry["type"].is_string()) {
                    Fields(entry["type"].get<std::string>(), entry,
                           pointer + "/components/" + std::to_string(i));
                }
            }
        }
        if (const auto overrides = node.find("overrides");
            overrides != node.end() && overrides->is_object()) {
            for (const auto& [path, changes] : overrides->items()) {
                // On a value that is not an object, find returns end, so the type checks can
                // follow it.
                const auto components = changes.find("components");
                if (!changes.is_object() || components == changes.end() || !components->is_object())
                    continue;
                for (const auto& [key, fields] : components->items()) {
                    // The type name is the key's part before '#'; a key without one is used whole.
                    // The pointer keeps the full key, as it stands in the document.
                    Fields(key.substr(0, key.find('#')), fields,
                           pointer + "/overrides/" + path + "/components/" + key);
                }
            }
        }
        if (const auto children = node.find("children");
            children != node.end() && children->is_array()) {
            for (size_t i = 0; i < children->size(); ++i)
                Node((*children)[i], pointer + "/children/" + std::to_string(i));
        }
    }

    std::vector<ContentProblem> problems;

private:
    void Fields(const std::string& typeName, const json& fields, const std::string& pointer) {
        const engine::ComponentType* type = engine::TypeRegistry::Get().Find(typeName);
        if (!type || !fields.is_object()) return;  // the load names what is wrong with it
        for (const auto& [name, value] : fields.items()) {
            const engine::FieldInfo* field = type->FindField(name);
            // Keys that are no fields of the type, such as a component entry's own "type", are
            // passed over here.
            if (!field) continue;
            const std::string kind = field->type().asset;
            if (kind.empty()) continue;
            // A list is checked element by element, so a problem points at the one wrong entry,
            // such as index 1, instead of the whole field.
            if (value.is_array()) {
                for (size_t i = 0; i < value.size(); ++i) {
                    Check(kind, value[i], pointer + "/" + name + "/" + std::to_string(i));
                }
            } else {
                Check(kind, value, pointer + "/" + name);
            }
        }
    }

    void Check(const std::string& kind, const json& value, const std::string& pointer) {
        // An empty string means that no asset is set, which is no problem.
        if (!value.is_string() || value.get<std::string>().empty()) return;
        const auto exists = Exists().find(kind);
        // A kind without a loader in the table passes unchecked.
        if (exists == Exists().end() || exists->second(value.get<std::string>())) return;
        problems.push_back(
            {m_file + ": " + pointer,
             "the " + kind + " \"" + value.get<std::string>() + "\" does not exist"});
    }

    std::string m_file;
};

}  // namespace

std::vector<ContentProblem> MissingAssets(const engine::PrefabAsset& document) {
    Scan scan(document.path);
    scan.Node(document.document, "");
    // `problems` is a member of a local object, so without the move the return would copy it.
    return std::move(scan.problems);
}

}  // namespace content
