/*
 * Turns a table row and the saved records into what a cell shows, without touching the scene or
 * any manager. CellStateOf settles the picture and badge first, then either the frame or the
 * price, so a cell for sale keeps the default Unavailable frame.
 */
#include "ui/inventory/InventoryCellState.h"

namespace {
bool Is(const InventoryRow& row, GetType type) {
    return row.getType == static_cast<int>(type);
}
}  // namespace

bool IsSelectable(const InventoryRow& row, const InventoryRecord& record) {
    return record.owned || Is(row, GetType::Free);
}

bool IsLockedByReward(const InventoryRow& row, const InventoryRecord& record) {
    return !record.owned && !record.rewardReached &&
           (Is(row, GetType::RewardThenSale) || Is(row, GetType::Locked));
}

InventoryCellState CellStateOf(const InventoryRow& row, const InventoryRecord& record) {
    InventoryCellState cell;
    const bool known = Is(row, GetType::Free) || record.owned || record.rewardReached;
    cell.pictureShown = known || Is(row, GetType::Sale);
    // A reached reward is for sale until it is claimed, whatever its kind.
    const bool claimable = record.rewardReached;
    cell.badge = claimable && record.isNew;
    // An owned Sale row leaves the sale unless its reward is reached; the other kinds are for sale
    // only while it is.
    const bool forSale = Is(row, GetType::Sale) ? !record.owned || claimable : claimable;
    if (!forSale) {
        if (record.equipped) {
            cell.frame = CellFrame::Select;
        } else if (IsSelectable(row, record)) {
            cell.frame = CellFrame::Available;
        }
        return cell;
    }
    cell.price = row.priceType;
    // With 500 gold saved, a Gold price of 500 is affordable and 501 is not; other price types
    // leave this false.
    cell.affordable = row.priceType == PriceType::Gold && record.gold >= row.price;
    return cell;
}
