#include "services/NotificationManager.h"

#include "platform/log/Log.h"
#include "platform/scene/Field.h"

namespace {
const engine::TypeRegistration<NotificationManager> notificationManagerRegistration(
    "NotificationManager");
}  // namespace

void NotificationManager::SetNotification() { engine::log::Info("NotificationManager: SetNotification"); }
