# Sourced by play.sh and test.sh: makes sure the Debian packages the build needs are present.
# As root it installs what is missing; otherwise it prints the one line that would.
SUGAR_PACKAGES="cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev rapidjson-dev
libpugixml-dev libstb-dev libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libgl1-mesa-dri
libegl-mesa0 libgles2 clang-format xdg-utils xvfb xauth python3"

sugar_missing_packages() {
  local p
  for p in $SUGAR_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || printf '%s ' "$p"
  done
}

sugar_ensure_packages() {
  local missing
  missing=$(sugar_missing_packages)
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
