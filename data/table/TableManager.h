#pragma once
// The game's design tables, read once at start-up and never changed after:
// the stage list of each mode, the clear-reward track, characters, punches,
// base-room items and visitors, with the queries the rest of the game asks.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/table/CSVRow.h"
#include "data/table/GameEnums.h"
#include "data/table/TableBaseItemInfo.h"
#include "data/table/TableChInfo.h"
#include "data/table/TablePunchInfo.h"
#include "data/table/TableRewardInfo.h"
#include "data/table/TableStageInfo.h"
#include "data/table/TableVisitorInfo.h"
#include "game/singleton/SceneSingleton.h"

class TableManager : public SceneSingleton<TableManager> {
public:
    using ModeInfoMap = std::map<int, std::vector<TableStageInfo>>;
    using BaseItemInfoMap = std::map<BaseItemType, std::map<int, TableBaseItemInfo>>;

    TableManager() = default;

    // Reads the six tables through the CSV reader; `finish` runs once, when
    // the last of them has been read (found or not).
    void LoadGameTable(std::function<void()> finish);
    // Tables load only through LoadGameTable, so this hook never reports.
    void Load(std::function<void()> action) override;

    // The completion steps of the six loads, each filling its collection
    // from parsed rows. The stage, reward, character and punch steps append;
    // the base item and visitor steps replace.
    void FillStageTable(const std::vector<CSVRow>& rows);
    void FillRewardTable(const std::vector<CSVRow>& rows);
    void FillChTable(const std::vector<CSVRow>& rows);
    void FillPunchTable(const std::vector<CSVRow>& rows);
    void FillBaseItemTable(const std::vector<CSVRow>& rows);
    void FillVisitorTable(const std::vector<CSVRow>& rows);

    const ModeInfoMap& ModeInfos() const { return modeInfos; }
    const std::vector<TableRewardInfo>& RewardInfoList() const { return rewardInfoList; }
    const std::vector<TableChInfo>& ChInfoList() const { return chInfoList; }
    const std::vector<TablePunchInfo>& PunchInfoList() const { return punchInfoList; }
    const BaseItemInfoMap& BaseItemInfoList() const { return roomItemInfoList; }
    const std::vector<TableVisitorInfo>& VisitorInfoList() const { return visitorInfoList; }

    // Mode queries. A stage number is the 1-based position in the mode's rows.
    // A mode without rows answers 0, 1 or empty as each one says; so do a
    // stage number outside the mode and a group without rows.
    int GetModeStageCount(int mode) const;                           // 0
    int ModeStageNo(int mode, int stageNo) const;                    // 1; the row's asset number
    int ModeStageGroupNo(int mode, int stageNo) const;               // 1
    int GetModeRateAllCount(int mode) const;                         // 0; three stars a stage
    std::vector<int> GetModeGroups(int mode) const;                  // distinct, first-seen order
    std::vector<int> GetModeGroupStages(int mode, int group) const;  // distinct asset numbers
    std::vector<int> GetModeGroupStageIndexs(int mode, int group) const;
    std::vector<int> GetModeStageIndexs(int mode) const;
    int GetModeGroupLastStageNo(int mode, int group) const;  // 0
    std::string GetGroupBg(int mode, int groupNo) const;     // empty

    // Lookups by key: the last row with that key, or nullptr. The records
    // live as long as the manager.
    const TableChInfo* GetChInfo(int id) const;
    const TablePunchInfo* GetPunchInfo(int id) const;
    const TableRewardInfo* GetRewardInfo(int index) const;
    const TableVisitorInfo* GetVisitorInfo(int id) const;
    const TableBaseItemInfo* GetBaseItemInfo(BaseItemType roomItemType, int index) const;

    // The distinct modes of the stage table, in order of first appearance.
    std::vector<int> ModeNums;

private:
    using Fill = void (TableManager::*)(const std::vector<CSVRow>&);

    void ReadTable(const std::string& file, Fill fill);
    void TableLoaded();
    const std::vector<TableStageInfo>* ModeRows(int mode) const;
    const TableStageInfo* StageRow(int mode, int stageNo) const;

    ModeInfoMap modeInfos;
    std::vector<TableRewardInfo> rewardInfoList;
    std::vector<TableChInfo> chInfoList;
    std::vector<TablePunchInfo> punchInfoList;
    BaseItemInfoMap roomItemInfoList;
    std::vector<TableVisitorInfo> visitorInfoList;

    std::vector<std::function<void()>> loadList;
    int loadCount = 0;
    std::function<void()> LoadFinish;
};
