#!/usr/bin/env bash
# Installs what is missing, builds Release into build/ and starts the game.
# Arguments are passed to the game (for example: ./play.sh --headless --bots 2).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/setup.sh" "$root/build" Release
cmake --build "$root/build" --target splitslope
exec "$root/build/splitslope" "$@"
