#!/usr/bin/env bash
# Takes the README's screenshots from the real program under Xvfb: the main
# window, the language page of the options, the S7 dialog and the message of
# a failed check, in German and Italian. Needs a build (build/src), Xvfb, openbox, xdotool and xwd.
# Usage: docs/screenshots/take.sh [DISPLAY_NUMBER]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
shots="$root/docs/screenshots"
work="$(mktemp -d)"
display=":${1:-68}"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# A program folder of its own: the program, its languages, one project whose
# third S7 rule has a poll time of 0, which OK refuses.
cp "$root/build/src/keystrel" "$work/"
cp -r "$root/build/src/LANGUAGE" "$work/"
mkdir -p "$work/PROJECTS/Demo"
cat > "$work/s7.csv" <<'CSV'
Enable,PLC_Address,PLC_Port,PLC_Type,Rack,Slot,Data_Type,Data_Identifier,DB_Number,PLC_Area,PLC_Add,PLC_Bit,PollTime,Position,Bit,Swap,SwapWord,Mnemonic
Y,192.168.1.10,102,S71500,0,1,Word,DB,10,Inputs (I),0,0,1000,0,0,N,N,Vorlauftemperatur
Y,192.168.1.10,102,S71500,0,1,Real,DB,10,Inputs (I),4,0,500,2,0,N,N,Druck Kessel
Y,192.168.1.11,102,S71200,0,1,Bit,DB,20,Inputs (I),0,3,250,6,1,N,N,Pumpe Ein
CSV
"$root/build/src/keystrel-cli" import "$work/PROJECTS/Demo" s7-read "$work/s7.csv" >/dev/null
sed -i 's/PollTime="250"/PollTime="0"/' "$work/PROJECTS/Demo/S7_Protocol.xml"

export DISPLAY="$display"
# The id of the first visible window not among the ids given, waited for.
new_window() {
    for _ in $(seq 100); do
        for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            case " $* " in *" $w "*) ;; *) echo "$w"; return ;; esac
        done
        sleep 0.2
    done
    echo "no new window" >&2; return 1
}
grab() { xwd -silent -id "$1" > "$work/s.xwd" && python3 "$shots/xwd2png.py" "$work/s.xwd" "$shots/$2.png"; }
for pair in German:de Italian:it; do
    language="${pair%%:*}" suffix="${pair##*:}"
    printf '<Conf_Settings><lastproj><projectname>Demo</projectname></lastproj><lastlang><language>%s</language></lastlang></Conf_Settings>\n' \
        "$language" > "$work/Keystrel.xml"
    Xvfb "$display" -noreset -screen 0 1600x900x24 >/dev/null 2>&1 & xvfb=$!
    sleep 1
    openbox >/dev/null 2>&1 & wm=$!
    sleep 1
    "$work/keystrel" >/dev/null 2>&1 & app=$!
    main=$(new_window)
    sleep 2
    grab "$main" "main_$suffix"
    xdotool mousemove --window "$main" 599 33 click 1    # the options
    options=$(new_window "$main")
    sleep 2
    grab "$options" "options_$suffix"
    xdotool mousemove --window "$options" 189 353 click 1   # Cancel
    while xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$options"; do sleep 0.2; done
    xdotool mousemove --window "$main" 165 218 click 1   # step 3, S7comm access
    s7=$(new_window "$main" "$options")
    sleep 1
    # The dialog opens as large as the screen allows; a few rows show enough.
    xdotool windowsize "$s7" 1500 420
    sleep 2
    grab "$s7" "s7_$suffix"
    height=$(xdotool getwindowgeometry --shell "$s7" | sed -n 's/^HEIGHT=//p')
    xdotool mousemove --window "$s7" 71 $((height - 21)) click 1   # OK: the check fails
    box=$(new_window "$main" "$options" "$s7")
    sleep 2
    # Under Xvfb the box misses its first paint; hiding it and moving the
    # dialog behind it bring the paint.
    xdotool windowminimize "$box"; sleep 0.5
    xdotool windowactivate "$box"; xdotool windowmap "$box"; sleep 0.5
    xdotool windowmove "$s7" 10 10
    sleep 1
    grab "$box" "error_$suffix"
    kill "$app" "$wm"; sleep 0.5; kill "$xvfb"; wait 2>/dev/null || true
done
