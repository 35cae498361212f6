#pragma once
// Base of everything that lives in a scene: a unique instance id and the
// life token that weak references test.

#include <memory>

namespace engine {

class Object;

// Shared between an object and every reference to it; cleared when the
// object is destroyed so references read as absent instead of dangling.
struct LifeToken {
    Object* object = nullptr;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return m_instanceId; }
    const std::shared_ptr<LifeToken>& GetLifeToken() const { return m_token; }

protected:
    Object();
    virtual ~Object();

private:
    int m_instanceId;
    std::shared_ptr<LifeToken> m_token;
};

}  // namespace engine
