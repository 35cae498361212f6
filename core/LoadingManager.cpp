/*
 * Loads the game tables, then seven managers, and starts the game once all of them have reported.
 * The table load's callback builds the list of loads and calls each in turn without waiting for
 * the one before, so the order fixes when loads begin, not when they end. Completions meet in
 * loadCount, and the one that uses it up parses the publisher kit's strings and calls InitGame().
 */
#include "core/LoadingManager.h"

#include "baseroom/BaseRoomManager.h"
#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "platform/app/Service.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/services/PublisherKit.h"
#include "presentation/EffectManager.h"
#include "presentation/ResourceManager.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"
#include "ui/UIManager.h"

namespace {
const engine::TypeRegistration<LoadingManager> loadingManagerRegistration("LoadingManager");

// Wraps one manager's Load() so that managers of different types fit in one list; the instance is
// fetched when the entry is called, not when the list is built.
template <class Manager>
std::function<void(std::function<void()>)> LoadOf() {
    return [](std::function<void()> done) {
        engine::log::Info(std::string("LoadingManager: loading ") +
                          singleton::TypeNameOf<Manager>());
        Manager::instance()->Load(std::move(done));
    };
}
}  // namespace

void LoadingManager::Start() {
    engine::log::Info("LoadingManager: loading the game tables");
    TableManager::instance()->LoadGameTable([this] { LoadManagers(); });
}

void LoadingManager::LoadManagers() {
    loadList = {LoadOf<UserDataManager>(), LoadOf<GameManager>(),     LoadOf<StageManager>(),
                LoadOf<EffectManager>(),   LoadOf<ResourceManager>(), LoadOf<BaseRoomManager>(),
                LoadOf<UIManager>()};
    // Set in full before the first load begins: a manager may report from inside its own Load(),
    // and a count still growing could run out early.
    loadCount = static_cast<int>(loadList.size());
    // Each entry gets its own completion so a manager that reports twice
    // cannot finish the count for another.
    for (const auto& load : loadList) {
        // Shared, because copies of the completion must all see the same flag.
        auto reported = std::make_shared<bool>(false);
        load([this, reported] {
            if (*reported) {
                engine::log::Error("LoadingManager: a manager reported its load twice");
                return;
            }
            *reported = true;
            LoadCompleted();
        });
    }
}

void LoadingManager::LoadCompleted() {
    // Tests the count before lowering it: with seven loads, six calls see 7 down to 2 and return,
    // and the last sees 1 and goes on.
    if (loadCount-- != 1) return;
    GameManager* game = GameManager::instance();
    if (auto* kit = engine::Service<engine::PublisherKit>::Get()) {
        const bool china = game->IsChina();
        const std::string file = china ? "Strings_CN" : "Strings";
        // A failed parse is only logged; the game still starts.
        if (engine::Status parsed = kit->ParseStrings(
                file, china ? game->AvailableLanguagesCN() : game->AvailableLanguages());
            !parsed) {
            engine::log::Error(parsed.error().message);
        }
    }
    game->InitGame();
}
