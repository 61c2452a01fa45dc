# Shared by the scripts: the project root, the package check and the build of one preset.
# shellcheck shell=bash

KORVE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export KORVE_ROOT

# Installs the packages of scripts/packages.txt that are missing, refreshing the package lists once first.
korve_install_packages() {
  local wanted missing=()
  mapfile -t wanted < <(grep -v -e '^#' -e '^[[:space:]]*$' "$KORVE_ROOT/scripts/packages.txt")
  for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# Configures and builds one preset.
korve_build() {
  local preset="$1"
  (cd "$KORVE_ROOT" && cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset")
}
