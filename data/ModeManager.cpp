/*
 * Registers ModeManager under its name and lists the field names of its challenge record.
 */
#include "data/ModeManager.h"

#include "platform/scene/Field.h"

// Each string is paired with a member by hand, so renaming a member leaves the name in the data
// unchanged.
template <>
struct engine::RecordFields<ChallengeModeInfo> {
    static constexpr auto members =
        std::make_tuple(std::pair{"unlockClearMode", &ChallengeModeInfo::unlockClearMode},
                        std::pair{"unlockClearStage", &ChallengeModeInfo::unlockClearStage},
                        std::pair{"rewardType", &ChallengeModeInfo::rewardType},
                        std::pair{"rewardId", &ChallengeModeInfo::rewardId});
};

namespace {
const engine::TypeRegistration<ModeManager> modeManagerRegistration("ModeManager", [](auto& t) {
    t.Field("challengeModeInfo", &ModeManager::challengeModeInfo);
});
}  // namespace
