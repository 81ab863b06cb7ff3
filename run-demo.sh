#!/usr/bin/env bash
# Builds the programs and starts one in a ready demo directory with a sample family.
#   ./run-demo.sh            the print routines (velmorap)
#   ./run-demo.sh utilities  the utilities (velmorau)
#   ./run-demo.sh sort       sorts the demo's alphabetical name list (velmora-sort)
# The demo directory is ~/.velmora-demo (or $VELMORA_DEMO_DIR), made on first use.
set -euo pipefail
src=$(cd "$(dirname "$0")" && pwd)
"$src/scripts/ensure-deps.sh"
echo "Building velmorap and velmorau (the first build takes a minute) ..."
cmake -S "$src" -B "$src/build/normal" -DVELMORA_WERROR=ON >/dev/null
cmake --build "$src/build/normal" -j"$(nproc 2>/dev/null || echo 2)" --target velmorap velmorau velmora-sort velmora-make-demo >/dev/null
demo=${VELMORA_DEMO_DIR:-$HOME/.velmora-demo}
if [[ ! -e $demo/FOPTIONS.DT4 ]]; then
  mkdir -p "$demo"
  "$src/build/normal/tools/make_demo/velmora-make-demo" "$demo"
fi
cd "$demo"
case ${1:-print} in
  utilities|u|velmorau) exec "$src/build/normal/utilities/velmorau" ;;
  sort|velmora-sort) exec "$src/build/normal/tools/sort/velmora-sort" ;;
  *) exec "$src/build/normal/print/velmorap" ;;
esac
