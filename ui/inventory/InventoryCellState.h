#pragma once
// What one inventory cell shows, decided from its table row and the saved
// records alone: its picture or silhouette, its frame, its price button
// and its badge.

#include "data/table/GameEnums.h"

// How an item is obtained, as the tables' "GetType" says.
enum class GetType : int { Free = 1, RewardThenSale = 2, Sale = 3, Locked = 4 };

// The row's fields the cell reads (a character's or a punch's).
struct InventoryRow {
    int id = 0;
    int getType = 0;
    PriceType priceType = PriceType::None;
    int price = 0;
};

// What the saved records say of the row's item.
struct InventoryRecord {
    bool owned = false;
    bool equipped = false;
    // Its reward step was reached and it is not claimed yet.
    bool rewardReached = false;
    bool isNew = false;
    int gold = 0;
};

enum class CellFrame { Select, Available, Unavailable };

struct InventoryCellState {
    bool pictureShown = false;  // else the silhouette alone
    CellFrame frame = CellFrame::Unavailable;
    // The price button shown; None when there is none.
    PriceType price = PriceType::None;
    // The gold price can be paid from the gold saved.
    bool affordable = false;
    bool badge = false;

    bool operator==(const InventoryCellState&) const = default;
};

InventoryCellState CellStateOf(const InventoryRow& row, const InventoryRecord& record);

// The item may be equipped by a tap: owned, or free from the start.
bool IsSelectable(const InventoryRow& row, const InventoryRecord& record);
// The item is still locked behind its reward step (or the bundle).
bool IsLockedByReward(const InventoryRow& row, const InventoryRecord& record);
