#pragma once
// The shipped UI root over saved progress in a temp folder (the play
// screen's fixture), switched to the lobby, with a small character table:
// one row of each way to get an item.

#include <string>

#include "data/table/CSVReader.h"
#include "data/table/TableManager.h"
#include "stage_playscreen/PlayScreenFixture.h"
#include "ui/UILobby.h"
#include "ui/UIManager.h"

namespace lobbytest {

// id 1 free; 2 for 1,500 gold; 3 for an ad; 4 a reward then 3,000 gold;
// 5 locked to the bundle.
inline constexpr const char* CHARACTERS =
    "Id,Name,Image,GetType,PriceType,Price\n"
    "1,Player_01,Player_01,1,0,0\n"
    "2,Player_02,Player_02,3,1,1500\n"
    "3,Player_03,Player_03,3,2,0\n"
    "4,Player_04,Player_04,2,1,3000\n"
    "5,Player_05,Player_05,4,0,0\n";

class LobbyTest : public playscreentest::PlayScreenTest {
protected:
    LobbyTest() {
        TableManager::instance()->FillChTable(CSVReader::ParseRows(CHARACTERS));
        if (ui) {
            ui->SetLobby();
            Frames(1);
        }
    }
    UILobby& Lobby() const { return *ui->UiLobby()->GetComponent<UILobby>(); }
    engine::GameObject& LobbyWidget(const std::string& path) const {
        engine::GameObject* object = Lobby().gameObject().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? *object : Lobby().gameObject();
    }
    bool LobbyShown(const std::string& path) const { return LobbyWidget(path).activeInHierarchy(); }
};

}  // namespace lobbytest
