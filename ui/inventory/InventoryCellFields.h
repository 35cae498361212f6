/*
 * Ties the names in a cell's layout to the members of InventoryCell. The two images are parameters
 * because characters and punches name them differently; the other names are shared, so a field
 * added here reaches both kinds at once.
 */
#pragma once
// The layout fields every inventory cell has; `pictureName` and
// `silhouetteName` are what its kind calls its two images.

#include "platform/scene/Field.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/inventory/InventoryCell.h"

// The members belong to the base class, so one template serves the registration of each derived
// cell.
template <class Builder>
void InventoryCellFields(Builder& t, const char* pictureName, const char* silhouetteName) {
    t.Field(pictureName, &InventoryCell::picture);
    t.Field(silhouetteName, &InventoryCell::silhouette);
    t.Field("btn_PriceGold", &InventoryCell::btn_PriceGold);
    t.Field("text_PriceGold", &InventoryCell::text_PriceGold);
    t.Field("btn_PriceAds", &InventoryCell::btn_PriceAds);
    t.Field("bg_Select", &InventoryCell::bg_Select);
    t.Field("bg_Available", &InventoryCell::bg_Available);
    t.Field("bg_Unavailable", &InventoryCell::bg_Unavailable);
    t.Field("noti", &InventoryCell::noti);
    t.Field("equipped", &InventoryCell::equipped);
    t.Field("lock", &InventoryCell::lock);
    t.Field("pictureFormat", &InventoryCell::pictureFormat);
    t.Field("unaffordableTint", &InventoryCell::unaffordableTint);
}
