#pragma once
// A popup the layout names: the UI root registers every one it finds on
// its canvas with the screen manager under `screenName`, so that buttons,
// the back key and other screens reach it by name.

#include <string>

#include "ui/screens/UIScreen.h"

class UIPopup : public UIScreen {
public:
    std::string screenName;  // layout
};

// Registers the popup's own fields with the registration of each kind.
template <class Builder>
void PopupFields(Builder& t) {
    t.Field("screenName", &UIPopup::screenName);
}
