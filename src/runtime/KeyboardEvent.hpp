#pragma once
// A key the game answers, sent to the stage. Only the keys below reach the game: the
// platform turns its own key codes into them.

#include "runtime/Event.hpp"

namespace fp::runtime {

enum class Key { Escape, Tab, BackTab, Left, Right, Up, Down, Enter, Space };

class KeyboardEvent : public Event {
public:
    static constexpr std::string_view KEY_DOWN = "keyDown";

    KeyboardEvent(std::string_view type, Key key) : Event(type, false), key(key) {}

    Key key;

    std::shared_ptr<Event> clone() const override { return std::make_shared<KeyboardEvent>(*this); }
};

}  // namespace fp::runtime
