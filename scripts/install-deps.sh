#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing, and generates the
# comma-decimal locale the number tests run under.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsqlite3-dev
  # The template scripts, which the data check runs again to compare with the committed templates.
  python3
  # The XML reader and writer of the build-time manifest tool (tools/manifest).
  libpugixml-dev
  # Recast and Detour: the navigation meshes and path queries of the world scenes.
  librecast-dev
  # The MD5 digest of the A/B test's stable buckets.
  nettle-dev
  # PNG and JPEG pictures of the editor file tools (header-only).
  libstb-dev
  # Texts, saves and tables must read and write a decimal point under a comma-decimal locale.
  locales
  # The desktop front end: window, texts (found through fontconfig, with a font that covers
  # Chinese), PNG screenshots, sound, and the X server and software OpenGL its tests draw with.
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libfontconfig-dev fonts-wqy-microhei
  fonts-dejavu-core xvfb xauth libgl1-mesa-dri)

# The locale the tests switch to, as /etc/locale.gen names it.
test_locale="de_DE.UTF-8"

# Runs a command as root: directly when we are root, else through sudo.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "Please run as root: $*" >&2
    return 1
  fi
}

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# `locale -a` spells the name "de_DE.utf8".
if ! locale -a 2>/dev/null | grep -qix "de_DE\.utf-\?8"; then
  echo "Generating the locale $test_locale"
  # Enabled in /etc/locale.gen, so that a later locale-gen keeps it.
  if grep -qs "^# *$test_locale UTF-8" /etc/locale.gen; then
    as_root sed -i "s/^# *$test_locale UTF-8/$test_locale UTF-8/" /etc/locale.gen
  elif ! grep -qs "^$test_locale UTF-8" /etc/locale.gen; then
    echo "$test_locale UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
  fi
  as_root locale-gen >/dev/null
fi
