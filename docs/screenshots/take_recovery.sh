#!/usr/bin/env bash
# Takes the README's screenshot of the recovery question, as a user meets it:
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
xdotool windowmove "$knx" 0 0; xdotool windowsize "$knx" 1280 560
sleep 1
xdotool windowactivate "$box"; sleep 1
xwd -silent -root > "$work/s.xwd" && python3 "$shots/xwd2png.py" "$work/s.xwd" "$shots/recovery_question.png"
xdotool key --window "$box" y   # Yes
sleep 2
xwd -silent -root > "$work/s.xwd" && python3 "$shots/xwd2png.py" "$work/s.xwd" "$work/restored.png"
cp "$work/restored.png" "${TMPDIR:-/tmp}/keystrel_recovery_restored.png"
height=$(xdotool getwindowgeometry --shell "$knx" | sed -n 's/^HEIGHT=//p')
xdotool mousemove --window "$knx" 71 $((height - 21)) click 1   # OK saves
sleep 2
rules=$(grep -o 'Mnemonic="rule [0-9]*"' "$work/PROJECTS/Plant/KNX_SetAccess.xml" | wc -l)
echo "saved rules: $rules; recovery file left: $(ls "$work/PROJECTS/Plant/.recovery" | wc -l)"
