#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
#   scripts/ensure-deps.sh        what the README's two commands need
#   scripts/ensure-deps.sh --ci   and what .ci/run adds: clang for the fuzz targets, lintian
#                                 for the package, GRAMPS for the GEDCOM trip through it
set -euo pipefail
packages=(g++ cmake make pkg-config libncurses-dev libgtest-dev tmux man-db
          libcairo2-dev libfontconfig-dev libfreetype-dev fonts-dejavu-core poppler-utils)
ci_packages=(clang libclang-rt-14-dev lintian gramps)
case ${1:-} in
  --ci) packages+=("${ci_packages[@]}") ;;
  "") ;;
  *) echo "usage: scripts/ensure-deps.sh [--ci]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing packages and no sudo to install them: as root, run apt-get install ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
# The variable goes after sudo, which would drop it from the environment in front of it.
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
