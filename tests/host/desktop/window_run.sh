#!/usr/bin/env bash
# The end-to-end run in a real window on a virtual X display: a real click (xdotool) on the
# hall's start button in place of the scripted tap opens level 1, the script plays it to the
# win, and the sound device's output (SDL's disk driver) holds sound.
#   window_run.sh HOST_PROGRAM SCRATCH_FOLDER
set -euo pipefail
host="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
cat > "$work/script.txt" <<'SCRIPT'
wait 2
tap 240 463
wait 1
hold 0.2
wait 4
play-level
wait 1
tap 349 382
wait 6
tap 240 395
wait 3
state
quit
SCRIPT

# What runs on the virtual display: the host, and the click once it holds the hall.
cat > "$work/inner.sh" <<'INNER'
set -euo pipefail
host="$1"
work="$2"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" \
  "$host" --window --script "$work/script.txt" --writable "$work/data/" --screenshots "$work/shots" \
  > "$work/out.txt" 2> "$work/err.txt" &
pid=$!
for _ in $(seq 1 200); do
  grep -q '^holding' "$work/out.txt" 2>/dev/null && break
  sleep 0.1
done
grep -q '^holding' "$work/out.txt" || { echo "the host never held"; kill "$pid"; exit 1; }
window=$(xdotool search --sync --name '^Brindlemoor$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
# The start button stands at (240, 60) of the 480 x 1040 design, origin bottom left.
x=$((WIDTH * 240 / 480))
y=$((HEIGHT - HEIGHT * 60 / 1040))
sleep 0.5
xdotool mousemove --window "$window" "$x" "$y" click 1
wait "$pid"
INNER
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/inner.sh" "$host" "$work"

grep -q '^state scene=MainMapLayer level=0 unlocked=2 coins=15 status=0$' "$work/out.txt" || {
  echo "the level was not won through the window:"; cat "$work/out.txt" | grep -v '^host' | tail -5; exit 1; }
python3 - "$work/sound.raw" <<'PY'
import math, struct, sys
data = open(sys.argv[1], 'rb').read()
count = len(data) // 4
samples = struct.unpack('<%df' % count, data[:count * 4])
level = math.sqrt(sum(v * v for v in samples) / max(1, count))
if count == 0 or level < 0.01:
    sys.exit('the sound device heard nothing: %d samples, level %.4f' % (count, level))
print('sound device: %.1f s, level %.3f' % (count / 2 / 44100, level))
PY
echo "won through the window"
