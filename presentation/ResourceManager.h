#pragma once
// The shared pictures the actors ask for: face pictures for each expression
// and kind of character, chosen at random among the variants of a list, and
// the material of the fist's trail for the equipped character. Every list is
// a scene value; nothing here changes while the game runs.

#include <vector>

#include "game/singleton/SceneSingleton.h"
#include "platform/render/Texture.h"
#include "platform/scene/Field.h"
#include "presentation/LineMaterial.h"

// Whose face is asked for. The ordinary lists hold the faces of enemies and
// hostages; the player's come from the special lists when the equipped
// character is one of B_Type_Ids (else the ordinary ones).
enum class FaceOwner { Enemy, Player };

class ResourceManager : public SceneSingleton<ResourceManager> {
public:
    using Face = engine::Asset<engine::Texture>;
    using Faces = std::vector<Face>;

    // Empty when the list asked for is empty.
    Face GetSmile(FaceOwner owner);
    Face GetAngry(FaceOwner owner);
    Face GetDie(FaceOwner owner);
    Face GetLaunch(FaceOwner owner);
    Face GetScare();
    Face GetCryPrincess();
    Face GetSmilePrincess();
    Face GetScareAlien();
    Face GetDieAlien();
    Face GetSmileAlien();
    // The trail material of the equipped character (entry id − 1); the first
    // one, with a logged error, when the list is too short; none when empty.
    const LineMaterial* GetMaterial() const;

    // Scene values.
    std::vector<LineMaterial> punchLineRendererM;
    Faces facial_Smile, facial_Angry, facial_Die, facial_Launch, facial_Scare;
    Faces facial_SmilePrincess, facial_CryPrincess;
    Faces facial_SmileAlien, facial_ScareAlien, facial_DieAlien;
    // One entry per id of B_Type_Ids, in the same order.
    Faces facial_B_Attack, facial_B_Fail, facial_B_Idle, facial_B_Clear;
    std::vector<int> B_Type_Ids;

private:
    Face Expression(FaceOwner owner, const Faces& special, const Faces& ordinary);
    Face Pick(const Faces& faces);
};
