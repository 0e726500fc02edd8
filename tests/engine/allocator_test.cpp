// The process takes its memory from mimalloc when the build links it: the C
// library's malloc, operator new and SDL's allocations all land in its heap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#if TORNQ_MIMALLOC
#include <SDL.h>
#include <mimalloc.h>

TEST(Allocator, EveryAllocationOfTheProcessComesFromMimalloc) {
    void* raw = std::calloc(1, 24);
    EXPECT_TRUE(mi_is_in_heap_region(raw));
    std::free(raw);
    auto text = std::make_unique<std::string>(100, 'x');
    EXPECT_TRUE(mi_is_in_heap_region(text.get()));
    EXPECT_TRUE(mi_is_in_heap_region(text->data()));
    void* sdl = SDL_calloc(1, 40);
    EXPECT_TRUE(mi_is_in_heap_region(sdl));
    SDL_free(sdl);
}
#endif
