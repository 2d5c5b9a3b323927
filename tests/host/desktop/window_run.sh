#!/usr/bin/env bash
# The end-to-end run in a real window on a virtual X display: a grab of the display while the
# hall is held matches the host's own picture of that frame, a real click (xdotool) on the
# hall's start button in place of the scripted tap opens level 1, the script plays it to the
# win, and the sound device's output (SDL's disk driver) holds the map music before the click
# and the button sound after it.
#   window_run.sh HOST_PROGRAM SCRATCH_FOLDER BUTTON_SOUND
set -euo pipefail
host="$1"
work="$2"
button_sound="$3"
rm -rf "$work"
mkdir -p "$work"
cat > "$work/script.txt" <<'SCRIPT'
wait 2
tap 240 463
wait 2
screenshot hall
hold 3
wait 6
play-level
wait 1
tap 349 382
wait 6
tap 240 395
wait 3
state
quit
SCRIPT

# The window's area of the display against the host's picture of the same frame. Debian's own
# interpreter runs it: it has the imaging library that grabs an X display.
cat > "$work/grab.py" <<'GRAB'
import os, sys
from PIL import Image, ImageChops, ImageGrab, ImageStat
path, left, top, width, height = sys.argv[1], *map(int, sys.argv[2:])
shown = ImageGrab.grab(xdisplay=os.environ['DISPLAY']).convert('RGB').crop((left, top, left + width, top + height))
drawn = Image.open(path).convert('RGB').resize(shown.size, Image.BILINEAR)
difference = sum(ImageStat.Stat(ImageChops.difference(shown, drawn)).mean) / 3 / 255
print('window %dx%d against the host picture %dx%d: mean difference %.4f' % (width, height, *Image.open(path).size, difference))
sys.exit(0 if difference < 0.03 else 'the window does not show the frame the host drew')
GRAB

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
/usr/bin/python3 "$work/grab.py" "$work/shots/hall.png" "$X" "$Y" "$WIDTH" "$HEIGHT" > "$work/grab.txt" 2>&1 || {
  cat "$work/grab.txt"; kill "$pid"; exit 1; }
# The click lands in the wait after the hold.
sleep 3
xdotool mousemove --window "$window" "$x" "$y" click 1
wait "$pid"
INNER
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/inner.sh" "$host" "$work"
cat "$work/grab.txt"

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
# The hold shows one frame and mixes nothing, so it leaves the one long silence in the device's
# output: the map music plays before it, and the button sound of the click comes after it, found
# by its own waveform over the music.
/usr/bin/python3 - "$work/sound.raw" "$button_sound" <<'PY'
import sys, wave
import numpy as np
rate, window = 44100, 2205
mix = np.fromfile(sys.argv[1], dtype='<f4').astype(np.float64)
mix = mix[:len(mix) // 2 * 2].reshape(-1, 2).mean(axis=1)
with wave.open(sys.argv[2]) as button_file:
    button = np.frombuffer(button_file.readframes(button_file.getnframes()), dtype='<i2') / 32768.0
levels = np.sqrt((mix[:len(mix) // window * window].reshape(-1, window) ** 2).mean(axis=1))
sounding = np.flatnonzero(levels > 1e-4)
if len(sounding) < 2:
    sys.exit('the sound device heard nothing')
gaps = np.diff(sounding)
longest = int(np.argmax(gaps))
quiet_from, quiet_to = (sounding[longest] + 1) * window, sounding[longest + 1] * window
if quiet_to - quiet_from < rate // 2:
    sys.exit('no silence where the host held the hall: longest %.2f s' % ((quiet_to - quiet_from) / rate))
music = np.sqrt((mix[max(0, quiet_from - rate // 2):quiet_from] ** 2).mean())
after = mix[quiet_to:quiet_to + 5 * rate]
match = np.correlate(after, button, mode='valid')
energy = np.sqrt(np.convolve(after ** 2, np.ones(len(button)), mode='valid')) * np.linalg.norm(button)
likeness = float((match / np.maximum(energy, 1e-9)).max()) if len(match) else 0.0
print('held from %.2f s to %.2f s; music before %.3f, button likeness after %.2f' %
      (quiet_from / rate, quiet_to / rate, music, likeness))
if music < 0.02:
    sys.exit('no map music before the click')
if likeness < 0.35:
    sys.exit('no button sound after the click')
PY
echo "won through the window"
