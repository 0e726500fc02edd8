/*
 * Parses the arguments after the program name and runs the game, or exits with 2 on a parse error.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/options.h"

int main(int argc, char** argv) {
    app::ParseResult parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "tornq: " << parsed.error << std::endl;
        return 2;
    }
    return app::RunGame(parsed.options);
}
