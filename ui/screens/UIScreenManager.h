#pragma once
// The screens and popups of the UI by name, and which full screen is up.
//
// A switch of the full screen waits for the end of the frame that asked for
// it, as a scene change does: the handlers and routines of that frame still
// run on the screen they started on, and of several switches asked for in
// one frame the last is made. Then every other registered screen that is up
// goes down and the new one is initialised and shown; a switch to the screen
// that is up initialises it again.
//
// A popup (or a result over the play screen) opens and closes at once: it
// takes nothing down, and what opened it is seen on screen in that frame.

#include <map>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class UIScreen;

class UIScreenManager : public engine::Component {
public:
    // `screen` is known as `name` from now on, and hidden until it is
    // switched to or opened; a name registered again names the new screen.
    void Register(const std::string& name, UIScreen& screen);
    // The full screen `name` at the end of the frame; an unknown name is
    // logged and ignored.
    void Switch(const std::string& name);
    // Shows or hides `name` at once, over whatever is up.
    void Open(const std::string& name);
    void Close(const std::string& name);

    // The screen registered as `name`, or none.
    UIScreen* Find(const std::string& name) const;
    // The full screen switched to last; empty before the first switch.
    const std::string& Current() const { return m_current; }

private:
    // The screen `name`, or none, logged with what was asked of it.
    UIScreen* Known(const std::string& name, const char* request) const;
    void ApplySwitch();

    std::map<std::string, engine::Ref<UIScreen>> m_screens;
    std::string m_current;
    std::string m_pending;
};
