# Sourced by play.sh and test.sh: makes sure the Debian packages the build needs are present.
# As root it installs what is missing; otherwise it prints the one line that would.
SUGAR_PACKAGES="cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev rapidjson-dev
libpugixml-dev libstb-dev libfreetype-dev libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libgl1-mesa-dri
libegl-mesa0 libgles2 clang-format xdg-utils xvfb xauth python3"

# The browser build and its test: Emscripten (with the acorn its optimiser needs) and Chromium.
# npm (for the test's driver) comes with node where node is not Debian's own.
SUGAR_WEB_PACKAGES="cmake make emscripten node-acorn chromium python3 libstb-dev rapidjson-dev"

sugar_missing_packages() {
  local p
  for p in ${1:-$SUGAR_PACKAGES}; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || printf '%s ' "$p"
  done
}

sugar_ensure_packages() {
  local missing
  missing=$(sugar_missing_packages "${1:-$SUGAR_PACKAGES}")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    DEBIAN_FRONTEND=noninteractive apt-get install -y $missing ||
      { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $missing; }
  else
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get install -y $missing"
    return 1
  fi
}

sugar_ensure_web_packages() {
  if command -v npm >/dev/null; then
    sugar_ensure_packages "$SUGAR_WEB_PACKAGES"
  else
    sugar_ensure_packages "$SUGAR_WEB_PACKAGES npm"
  fi
}

# The fuzz targets (fuzz/run.sh): clang with libFuzzer and the sanitizer runtimes.
SUGAR_FUZZ_PACKAGES="clang libclang-rt-dev"
sugar_ensure_fuzz_packages() {
  sugar_ensure_packages "$SUGAR_FUZZ_PACKAGES"
}

# What CI adds: the 32-bit headers and libraries of the compile check, and clang-tidy.
SUGAR_CI_PACKAGES="g++-multilib clang-tidy"
sugar_ensure_ci_packages() {
  sugar_ensure_packages "$SUGAR_CI_PACKAGES"
}
