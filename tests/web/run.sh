#!/usr/bin/env bash
# Plays a built web folder in Debian's headless Chromium (tests/web/*.test.mjs, run
# by node's test runner), or measures it (tests/web/measure.mjs). Used by
# `./web --test` and `./web --measure`; on its own:
#   tests/web/run.sh build/web [--measure]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
site="$(realpath "${1:?usage: run.sh SITE_FOLDER [--measure]}")"
mode="${2:-test}"

# puppeteer-core from the npm registry, at the version the lock file names, kept in
# build/ (it drives the system's Chromium; it downloads no browser of its own).
# Debian's nodejs comes without npm; some nodejs builds bring their own.
command -v npm >/dev/null || "$root/tools/setup/install-deps.sh" <(echo npm)
modules="$root/build/web-node"
mkdir -p "$modules"
if ! cmp -s "$here/package-lock.json" "$modules/package-lock.json" || [[ ! -d "$modules/node_modules" ]]; then
    cp "$here/package.json" "$here/package-lock.json" "$modules/"
    (cd "$modules" && npm ci --no-audit --no-fund --loglevel=error)
fi

# The site on a free port of 127.0.0.1, for as long as the tests run.
log="$(mktemp)"
/usr/bin/python3 "$root/tools/web/serve.py" "$site" --port 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 100); do
    grep -q "served at" "$log" && break
    sleep 0.1
done
address="$(grep -o 'http://127.0.0.1:[0-9]*/' "$log" | head -1)"
if [[ -z "$address" ]]; then
    cat "$log" >&2
    exit 1
fi

export TIDEWELL_WEB_URL="$address" TIDEWELL_SHOTS="${TIDEWELL_SHOTS:-$root/build/web-shots}"
cd "$modules"
cp "$here"/*.mjs .
if [[ "$mode" == --measure ]]; then
    node measure.mjs
else
    node --test ./*.test.mjs
fi
