#pragma once
// Keys the engine routes: editing keys for input fields, and the ones the game
// may bind (Escape / the phone's back key, Enter, F11).
namespace engine {

enum class Key { Backspace, Delete, Enter, Escape, Tab, Left, Right, Up, Down, Home, End, F11 };

}  // namespace engine
