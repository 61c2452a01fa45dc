#include <SDL.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <vector>

#include "pack/packer.h"
#include "pack/recipe.h"

// korve-pack ASSETS OUTPUT [GENERATED...]: builds the resource pack from the sources in ASSETS, and the files of
// the folders that the build generated, into the folder OUTPUT.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: korve-pack ASSETS OUTPUT [GENERATED...]\n");
    return 2;
  }
  try {
    pack::Packer(argv[1], argv[2], std::vector<std::filesystem::path>(argv + 3, argv + argc)).run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "korve-pack: %s\n", error.what());
    return 1;
  }
  return 0;
}
