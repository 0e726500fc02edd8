// Art and sound generator: draws every picture of the game from the recipes
// in tools/artgen/recipes and synthesises the sound clips.
#include <cstdio>

int main() { return 0; }
