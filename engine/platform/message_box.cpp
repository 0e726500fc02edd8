/*
 * Shows an error box through SDL with no parent window, blocking until dismissed.
 */
#include "engine/platform/message_box.h"

#include <SDL.h>

namespace engine {

void showErrorDialog(const std::string& title, const std::string& message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace engine
