#include <cstdio>

#include "app/version.h"

int main() {
    std::printf("tornq %s\n", app::version());
    return 0;
}
