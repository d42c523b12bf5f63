#!/usr/bin/env bash
# Takes the README's screenshots of the recovery question and of the rules it
# restored, as a user meets them:
# the program (the test driver, offscreen) holds 200 pasted KNX rules and is
# killed; the real program, started again under Xvfb with openbox, opens the
# KNX dialog, which asks. Then Yes restores the rules and OK saves them.
# Needs a build (build/src, build/tests/recovery_driver), Xvfb, openbox,
# xdotool and xwd.
# Usage: docs/screenshots/take_recovery.sh [DISPLAY_NUMBER]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
shots="$root/docs/screenshots"
work="$(mktemp -d)"
display=":${1:-69}"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

cp "$root/build/src/keystrel" "$work/"
cp -r "$root/build/src/LANGUAGE" "$work/"
mkdir -p "$work/PROJECTS/Plant/bin"
printf '<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj></Conf_Settings>\n' > "$work/Keystrel.xml"

# The edits, and the kill.
QT_QPA_PLATFORM=offscreen "$root/build/tests/recovery_driver" "$work" Plant 200 kill > "$work/driver.out" 2>/dev/null &
driver=$!
for _ in $(seq 600); do grep -q ready "$work/driver.out" && break; sleep 0.2; done
kill -9 "$driver"; wait "$driver" 2>/dev/null || true
test -f "$work/PROJECTS/Plant/.recovery/KNX_SetAccess.xml.recovery"

export DISPLAY="$display"
new_window() {
    for _ in $(seq 100); do
        for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            case " $* " in *" $w "*) ;; *) echo "$w"; return ;; esac
        done
        sleep 0.2
    done
    echo "no new window" >&2; return 1
}
Xvfb "$display" -noreset -screen 0 1280x800x24 >/dev/null 2>&1 &
sleep 1
openbox >/dev/null 2>&1 &
sleep 1
(cd "$work" && ./keystrel >/dev/null 2>&1) &
main=$(new_window)
sleep 2
xdotool mousemove --window "$main" 165 262 click 1   # step 4, KNX access
knx=$(new_window "$main")
box=$(new_window "$main" "$knx")
sleep 2
xdotool windowsize "$knx" 1260 560
# Under Xvfb the box misses its first paint; hiding it and moving the
# dialog behind it bring the paint.
xdotool windowminimize "$box"; sleep 0.5
xdotool windowactivate "$box"; xdotool windowmap "$box"; sleep 0.5
xdotool windowmove "$knx" 10 10
xdotool windowmove "$box" 380 250
# A new size makes Qt paint the whole box again.
xdotool windowsize "$box" 620 130
sleep 2
xwd -silent -root > "$work/s.xwd" && python3 "$shots/xwd2png.py" "$work/s.xwd" "$work/question.png"
xdotool key --window "$box" y   # Yes
sleep 2
xwd -silent -root > "$work/s.xwd" && python3 "$shots/xwd2png.py" "$work/s.xwd" "$work/restored.png"
cp "$work/restored.png" "$shots/recovery_restored.png"
height=$(xdotool getwindowgeometry --shell "$knx" | sed -n 's/^HEIGHT=//p')
xdotool mousemove --window "$knx" 71 $((height - 21)) click 1   # OK saves
# Row 201 holds only the typed mnemonic: OK asks whether to save without it.
question=$(new_window "$main" "$knx" "$box")
sleep 1
xdotool key --window "$question" y
sleep 2
rules=$(grep -o 'Mnemonic="rule [0-9]*"' "$work/PROJECTS/Plant/KNX_SetAccess.xml" | wc -l)
echo "saved rules: $rules; recovery file left: $(ls "$work/PROJECTS/Plant/.recovery" | wc -l)"
