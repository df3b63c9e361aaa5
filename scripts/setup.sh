#!/usr/bin/env bash
# Installs the Debian packages that a command needs: "editor" those to build
# and run the programs, "tests" those of the tests, the benchmarks and the
# format check too, "all" (the default) also clang's fuzzing runtime.
# Installs only what is missing; runs apt-get update only when it must install.
set -euo pipefail
what=${1:-all}

editor=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev libqt6opengl6-dev
  libgl-dev libglu1-mesa-dev freeglut3-dev libx11-dev
  libsodium-dev mdbtools-dev libxcb-ewmh-dev
  fonts-dejavu-core
)
tests=(
  libosmesa6-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgmp-dev locales clang-format
  libboost-dev lua5.4 liblua5.4-dev libxtst-dev
  dbus-daemon dbus-bin openbox xdotool
)
fuzz=(clang libclang-rt-14-dev)
case $what in
  editor) packages=("${editor[@]}") ;;
  tests) packages=("${editor[@]}" "${tests[@]}") ;;
  all) packages=("${editor[@]}" "${tests[@]}" "${fuzz[@]}") ;;
  *)
    echo "setup: unknown package set $what (editor, tests or all)" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "$what" != editor ] || exit 0

# The number-text tests check formatting under a German locale.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "setup: generating the de_DE.UTF-8 locale"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 \
    || echo "setup: could not generate de_DE.UTF-8; those tests will be skipped"
fi
