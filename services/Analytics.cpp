#include "services/Analytics.h"

#include "platform/log/Log.h"
#include "platform/scene/Field.h"

namespace Vantoro {

namespace {
const engine::TypeRegistration<Analytics> registration("Vantoro.Analytics");
}  // namespace

void Analytics::InitAttribution() { engine::log::Info("Vantoro.Analytics: InitAttribution"); }
void Analytics::InitEventAnalytics() { engine::log::Info("Vantoro.Analytics: InitEventAnalytics"); }
void Analytics::InitSocialSdk() { engine::log::Info("Vantoro.Analytics: InitSocialSdk"); }
void Analytics::SetupOrvaneAnalyticFilter() { engine::log::Info("Vantoro.Analytics: SetupOrvaneAnalyticFilter"); }
void Analytics::SendGameStart() { engine::log::Info("Vantoro.Analytics: game start"); }

}  // namespace Vantoro
