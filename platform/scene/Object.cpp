/*
 * Gives each object an id counted up from 1 and a token its destructor clears.
 */
#include "platform/scene/Object.h"

namespace engine {

namespace {
int g_nextInstanceId = 1;
}

Object::Object() : m_instanceId(g_nextInstanceId++), m_token(std::make_shared<LifeToken>()) {
    m_token->object = this;
}

Object::~Object() {
    m_token->object = nullptr;
}

}  // namespace engine
