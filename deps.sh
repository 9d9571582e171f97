#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need,
# only when one is missing. Sourced by run.sh and test.sh.
set -euo pipefail

QM_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev          # libFuzzer for the fuzzing targets
  libgtest-dev libgmock-dev libbenchmark-dev
  adwaita-icon-theme                # real icons for the outline accuracy tests
  lib2geom-dev libboost-dev libpolyclipping-dev libpugixml-dev nlohmann-json3-dev
  librsvg2-bin                      # renders the SVG the host writes
  locales                           # a comma-decimal locale for the locale-independence tests
)

qm_missing=()
for p in "${QM_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || qm_missing+=("$p")
done
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
if ((${#qm_missing[@]})); then
  echo "Installing: ${qm_missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${qm_missing[@]}"
fi

# Tests check that no file or dump changes with a comma-decimal locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  ${SUDO:-} localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "note: could not create the de_DE.UTF-8 locale"
fi
