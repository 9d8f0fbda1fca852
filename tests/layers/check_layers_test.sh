#!/usr/bin/env bash
# The layer check passes on the tree, and catches an upward include and a backend header in a
# small tree made for the purpose.
set -euo pipefail
check="$1/scripts/check-layers"
"$check" "$1"

tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/core" "$tree/player" "$tree/content"
printf '#include "platform/scene/Component.h"\n#include "core/Fine.h"\n' >"$tree/player/Fine.h"
printf '#include "gameplay/GameManager.h"\n' >"$tree/content/Fine.cpp"
printf '#pragma once\n\n#include "player/Fine.h"\n' >"$tree/core/Upward.h"
printf '#include <SDL2/SDL.h>\n' >"$tree/player/Backend.cpp"

if out="$("$check" "$tree")"; then
  echo "an upward include and a backend header passed the check"
  exit 1
fi
expected=$'core/Upward.h:3: core/ may not include player/ (a layer above it)\nplayer/Backend.cpp:1: game code may not include a backend library\'s header; use the platform\'s types'
if [ "$out" != "$expected" ]; then
  printf 'unexpected report:\n%s\n' "$out"
  exit 1
fi
