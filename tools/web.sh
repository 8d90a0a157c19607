#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

# Builds the browser program and serves it on this machine for a try in a browser:
#   bash tools/web.sh [PORT]        (default 8765; open http://127.0.0.1:PORT/)
# MOLARIUM_WEB_NO_SERVE=1 only builds. The result, build/web/site, is a plain folder of static
# files that can be copied to any web server.
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8765}"
# Emscripten's JavaScript tools need Debian's own Node modules (acorn), also when another Node
# comes first on the PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
cmake --preset web >/dev/null
cmake --build --preset web --target molarium-site
echo "web.sh: built build/web/site ($(du -sh build/web/site | cut -f1))"
if [ "${MOLARIUM_WEB_NO_SERVE:-0}" = 1 ]; then
  exit 0
fi
echo "web.sh: serving on http://127.0.0.1:${port}/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
