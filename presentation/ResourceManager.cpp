/*
 * Hands out face pictures and the trail material from lists filled in by the scene. The getters
 * that take an owner go through Expression, which may settle on a fixed picture for the equipped
 * character; the others draw a random entry through Pick. The equipped id is read from the user
 * data at each request, so a change of character shows at the next one.
 */
#include "presentation/ResourceManager.h"

#include <algorithm>

#include "data/user/UserDataManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace {
const engine::TypeRegistration<ResourceManager> resourceManagerRegistration(
    "ResourceManager", [](auto& t) {
        t.Field("punchLineRendererM", &ResourceManager::punchLineRendererM);
        t.Field("facial_Smile", &ResourceManager::facial_Smile);
        t.Field("facial_Angry", &ResourceManager::facial_Angry);
        t.Field("facial_Die", &ResourceManager::facial_Die);
        t.Field("facial_Launch", &ResourceManager::facial_Launch);
        t.Field("facial_Scare", &ResourceManager::facial_Scare);
        t.Field("facial_SmilePrincess", &ResourceManager::facial_SmilePrincess);
        t.Field("facial_CryPrincess", &ResourceManager::facial_CryPrincess);
        t.Field("facial_SmileAlien", &ResourceManager::facial_SmileAlien);
        t.Field("facial_ScareAlien", &ResourceManager::facial_ScareAlien);
        t.Field("facial_DieAlien", &ResourceManager::facial_DieAlien);
        t.Field("facial_B_Attack", &ResourceManager::facial_B_Attack);
        t.Field("facial_B_Fail", &ResourceManager::facial_B_Fail);
        t.Field("facial_B_Idle", &ResourceManager::facial_B_Idle);
        t.Field("facial_B_Clear", &ResourceManager::facial_B_Clear);
        t.Field("B_Type_Ids", &ResourceManager::B_Type_Ids);
    });
}  // namespace

// The special lists pair up with the expressions under other names: a smile uses the clear list,
// anger the fail list, death the idle list and launch the attack list.
ResourceManager::Face ResourceManager::GetSmile(FaceOwner owner) {
    return Expression(owner, facial_B_Clear, facial_Smile);
}

ResourceManager::Face ResourceManager::GetAngry(FaceOwner owner) {
    return Expression(owner, facial_B_Fail, facial_Angry);
}

ResourceManager::Face ResourceManager::GetDie(FaceOwner owner) {
    return Expression(owner, facial_B_Idle, facial_Die);
}

ResourceManager::Face ResourceManager::GetLaunch(FaceOwner owner) {
    return Expression(owner, facial_B_Attack, facial_Launch);
}

ResourceManager::Face ResourceManager::GetScare() {
    return Pick(facial_Scare);
}
ResourceManager::Face ResourceManager::GetCryPrincess() {
    return Pick(facial_CryPrincess);
}
ResourceManager::Face ResourceManager::GetSmilePrincess() {
    return Pick(facial_SmilePrincess);
}
ResourceManager::Face ResourceManager::GetScareAlien() {
    return Pick(facial_ScareAlien);
}
ResourceManager::Face ResourceManager::GetDieAlien() {
    return Pick(facial_DieAlien);
}
ResourceManager::Face ResourceManager::GetSmileAlien() {
    return Pick(facial_SmileAlien);
}

// Ids count from 1: with four materials, id 4 gives entry 3, while 0 and 5 fall back to the first.
// The pointer refers into punchLineRendererM, so it is valid only while that list is left
// unchanged.
const LineMaterial* ResourceManager::GetMaterial() const {
    if (punchLineRendererM.empty()) {
        engine::log::Error("ResourceManager: no trail materials");
        return nullptr;
    }
    const int id = UserDataManager::instance()->EquipChId();
    if (id < 1 || id > static_cast<int>(punchLineRendererM.size())) {
        engine::log::Error("ResourceManager: no trail material for character {}, using the first",
                           id);
        return &punchLineRendererM.front();
    }
    return &punchLineRendererM[static_cast<size_t>(id - 1)];
}

// The position of the id in B_Type_Ids is also the position in the special list: with ids 4, 9 and
// 12, character 9 gets special[1]. A listed id whose list is too short is logged and then gets an
// ordinary face, as enemies and unlisted characters do.
ResourceManager::Face ResourceManager::Expression(FaceOwner owner, const Faces& special,
                                                  const Faces& ordinary) {
    if (owner == FaceOwner::Player) {
        const int id = UserDataManager::instance()->EquipChId();
        auto listed = std::find(B_Type_Ids.begin(), B_Type_Ids.end(), id);
        if (listed != B_Type_Ids.end()) {
            const auto index = static_cast<size_t>(listed - B_Type_Ids.begin());
            if (index < special.size()) return special[index];
            engine::log::Error("ResourceManager: no special face for character {}", id);
        }
    }
    return Pick(ordinary);
}

ResourceManager::Face ResourceManager::Pick(const Faces& faces) {
    if (faces.empty()) return {};
    // The upper end passed is the size itself, so the index stays inside the list only as long as
    // Range excludes that end.
    return faces[static_cast<size_t>(scene().random().Range(0, static_cast<int>(faces.size())))];
}
