/*
 * Sorts each SDL event by type and passes presses, moves and releases through one table, m_held,
 * keyed by device and finger. Press adds an entry; MoveTo and Release act only on a source already
 * in it, so a drag or release whose press was not recorded yields no pointer event. Keys and the
 * wheel bypass the table and go straight to the Input.
 */
#include "platform/sdl/SdlPointers.h"

#include <SDL2/SDL.h>

#include <optional>
#include <set>

namespace engine {

namespace {

// Android's back button shares Escape and the keypad's Enter shares Enter; nullopt makes Translate
// drop the key.
std::optional<Key> MapKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_F11:
            return Key::F11;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return std::nullopt;
    }
}

}  // namespace

void SdlPointers::Translate(const SDL_Event& event, glm::vec2 window, Input& input) {
    const Letterbox letterbox = Letterbox::Fit(window);
    auto mouseAt = [&](int x, int y) {
        return letterbox.ToReference({static_cast<float>(x), static_cast<float>(y)});
    };
    // SDL gives finger positions as fractions of the window, so x = 0.25 in a window 800 wide
    // becomes 200 before the letterbox mapping.
    auto fingerAt = [&](float x, float y) {
        return letterbox.ToReference(glm::vec2(x, y) * window);
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                Press({MOUSE, 0}, mouseAt(event.button.x, event.button.y), input);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                // Set even with no button held, when MoveTo does nothing.
                input.SetMousePosition(mouseAt(event.motion.x, event.motion.y));
                MoveTo({MOUSE, 0}, mouseAt(event.motion.x, event.motion.y), input);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                Release({MOUSE, 0}, mouseAt(event.button.x, event.button.y), input);
            }
            break;
        case SDL_FINGERDOWN:
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                Press({event.tfinger.touchId, event.tfinger.fingerId},
                      fingerAt(event.tfinger.x, event.tfinger.y), input);
            }
            break;
        case SDL_FINGERMOTION:
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                MoveTo({event.tfinger.touchId, event.tfinger.fingerId},
                       fingerAt(event.tfinger.x, event.tfinger.y), input);
            }
            break;
        case SDL_FINGERUP:
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                Release({event.tfinger.touchId, event.tfinger.fingerId},
                        fingerAt(event.tfinger.x, event.tfinger.y), input);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                const float notches = static_cast<float>(event.wheel.y);
                // A flipped wheel reports its values negated, so this turns them back.
                input.AddWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches
                                                                               : notches);
            }
            break;
        case SDL_KEYDOWN:
            // Holding a key makes SDL send repeated downs; only the first is pushed.
            if (event.key.repeat == 0) {
                if (auto key = MapKey(event.key.keysym.sym)) input.PushKey(*key);
            }
            break;
        case SDL_KEYUP:
            if (auto key = MapKey(event.key.keysym.sym)) input.PushKeyUp(*key);
            break;
        default:
            break;
    }
}

void SdlPointers::Press(Source source, glm::vec2 position, Input& input) {
    // A second down for a held source keeps its first id and position.
    if (m_held.contains(source)) return;
    std::set<int> used;
    for (const auto& [_, held] : m_held) used.insert(held.id);
    // With ids 0 and 2 held, the search stops at 1; pointers already down keep their ids.
    int id = 0;
    while (used.contains(id)) ++id;
    m_held[source] = {id, position};
    input.Push({PointerEvent::Type::Down, position, id});
}

void SdlPointers::MoveTo(Source source, glm::vec2 position, Input& input) {
    auto it = m_held.find(source);
    // A repeated position sends no Move. The stored one must stay current because ReleaseAll ends
    // pointers there.
    if (it == m_held.end() || it->second.position == position) return;
    it->second.position = position;
    input.Push({PointerEvent::Type::Move, position, it->second.id});
}

void SdlPointers::Release(Source source, glm::vec2 position, Input& input) {
    auto it = m_held.find(source);
    if (it == m_held.end()) return;
    // Pushed before the erase, which would invalidate the iterator the id is read through.
    input.Push({PointerEvent::Type::Up, position, it->second.id});
    m_held.erase(it);
}

// No event supplies a position here, so each Up uses the last one stored. A real release arriving
// later finds no entry and is ignored.
void SdlPointers::ReleaseAll(Input& input) {
    for (const auto& [_, held] : m_held)
        input.Push({PointerEvent::Type::Up, held.position, held.id});
    m_held.clear();
}

}  // namespace engine
