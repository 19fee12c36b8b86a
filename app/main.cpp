// sugar-isles: the game. Modes are picked by the command line; every mode reports bad input in
// one line and exits non-zero.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("sugar-isles %s\n", SUGAR_VERSION);
    return 0;
  }
  if (argc == 1) {
    std::printf("sugar-isles %s: the game window is not part of this build yet; try --version\n", SUGAR_VERSION);
    return 0;
  }
  std::fprintf(stderr, "sugar-isles: unknown argument '%s' (try --version)\n", argv[1]);
  return 2;
}
