#!/usr/bin/env bash
# Times a start to a usable menu with a catalogue of 10,000 games against one with the sample's three. Each is served
# on loopback, and each data folder already keeps the stored copy of the last answer, as on a device. Run it after
# `./run --headless --frames 1` and building `ferngrove_start_up` (see docs/benchmarks.md). Its arguments go to both
# players: `--headless`, or none under a display.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/release
work=$root/build/large-catalogue
rm -rf "$work"
mkdir -p "$work/served"

# The large catalogue is the packed one with 9,997 more copies of its entry of fireflies.
for size in small large; do
    "$build/ferngrove" pack "$root/content" "$work/$size/dist" > /dev/null
    ln -s "../$size/dist/server" "$work/served/$size"
done
python3 - "$work/large/dist/server/summary" "$work/large/dist/app/shipped/summary.json" <<'EOF'
import json, sys

for path in sys.argv[1:]:
    with open(path, encoding="utf-8-sig") as file:
        catalogue = json.load(file)
    offer = catalogue["gameconfig"]["fireflies"]
    for number in range(1, 9_998):
        name = f"game{number}"
        catalogue["gamelist"].append(name)
        catalogue["gameconfig"][name] = dict(offer, showName=f"Game {number}")
    with open(path, "w") as file:
        json.dump(catalogue, file, separators=(",", ":"))
EOF

# Quits in the first frame after the menu has made its cards.
cat > "$work/quit-at-menu.lua" <<'EOF'
local waiter = SceneObject("Waiter")
waiter:SurviveSceneLoads()
local runner = waiter:AddComponent(Coroutine_Runner)
local function check()
    if SceneObject.Find("Grid/colouring") then
        Application.Quit(0)
    else
        runner:YieldAndCallback(nil, check)
    end
end
check()
EOF

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/served" > /dev/null 2>&1 &
server=$!
trap 'kill $server' EXIT
until curl -sf "http://127.0.0.1:$port/small/summary" > /dev/null; do sleep 0.1; done

start() {
    echo "$build/ferngrove" run "$work/$1/dist/app" --data "$work/$1/data" --service "http://127.0.0.1:$port/$1" \
        --exec "$work/quit-at-menu.lua" "${players[@]}"
}
players=("$@")
# shellcheck disable=SC2046
"$build/ferngrove_start_up" $(start large) --against $(start small)
