#pragma once
// Face pictures, the trail material and other shared pictures, loaded on demand.

#include "core/singleton/SceneSingleton.h"

class ResourceManager : public SceneSingleton<ResourceManager> {
};
