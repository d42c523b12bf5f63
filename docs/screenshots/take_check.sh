#!/usr/bin/env bash
# Takes the README's screenshot of "Check online": a project with S7-1200
# and S7-300 rows against two simulated PLCs (keystrel-plcsim), the S7-300
# protected, checked from the S7 dialog. Needs a build (build/src), Xvfb,
# openbox, xdotool and xwd.
# Usage: docs/screenshots/take_check.sh [DISPLAY_NUMBER]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
shots="$root/docs/screenshots"
work="$(mktemp -d)"
display=":${1:-69}"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

cat > "$work/s71200.plc" <<'PLC'
DB 10 16 01 F4 00 00 42 C8 00 00 41 00 00 2A   # DBW0 500, DBD4 100.0, DBB8 'A'
M 0 16 00 05
I 0 4 00 08
PLC
"$root/build/src/keystrel-plcsim" --port 0 "$work/s71200.plc" > "$work/a.out" &
"$root/build/src/keystrel-plcsim" --port 0 --protected > "$work/b.out" &
sleep 1
a=$(sed -n 's/.*://p' "$work/a.out") b=$(sed -n 's/.*://p' "$work/b.out")

cp "$root/build/src/keystrel" "$work/"
cp -r "$root/build/src/LANGUAGE" "$work/"
mkdir -p "$work/PROJECTS/Plant"
cat > "$work/s7.csv" <<CSV
Enable,PLC_Address,PLC_Port,PLC_Type,Rack,Slot,Data_Type,Data_Identifier,DB_Number,PLC_Area,PLC_Add,PLC_Bit,PollTime,Position,Bit,Swap,SwapWord,Mnemonic
Y,127.0.0.1,$a,S71200,0,1,Word,DB,10,Inputs (I),0,0,1000,0,0,N,N,Flow setpoint
Y,127.0.0.1,$a,S71200,0,1,Real,DB,10,Inputs (I),4,0,500,2,0,N,Y,Boiler pressure
Y,127.0.0.1,$a,S71200,0,1,Char,DB,10,Inputs (I),8,0,500,6,0,N,N,Mode
Y,127.0.0.1,$a,S71200,0,1,Word,DB,11,Inputs (I),0,0,500,7,0,N,N,Alarms
Y,127.0.0.1,$a,S71200,0,1,DInt,DB,10,Inputs (I),14,0,500,9,0,N,N,Counter
Y,127.0.0.1,$a,S71200,0,1,Byte,OB,0,Flags (M) (Merker),1,0,500,13,0,N,N,Step
Y,127.0.0.1,$a,S71200,0,1,Bit,OB,0,Inputs (I),1,3,250,14,1,N,N,Pump on
Y,127.0.0.1,$b,S7300,0,2,Int,DB,5,Inputs (I),0,0,1000,15,0,Y,N,Tank level
Y,127.0.0.1,$b,S7300,0,2,Word,DB,5,Inputs (I),2,0,1000,17,0,N,N,Valve state
CSV
"$root/build/src/keystrel-cli" import "$work/PROJECTS/Plant" s7-read "$work/s7.csv" >/dev/null
printf '<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj></Conf_Settings>\n' > "$work/Keystrel.xml"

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
grab() { xwd -silent -id "$1" > "$work/s.xwd" && python3 "$shots/xwd2png.py" "$work/s.xwd" "$shots/$2.png"; }
Xvfb "$display" -noreset -screen 0 1600x900x24 >/dev/null 2>&1 &
sleep 1
openbox >/dev/null 2>&1 &
sleep 1
"$work/keystrel" >/dev/null 2>&1 &
main=$(new_window)
sleep 2
xdotool mousemove --window "$main" 165 218 click 1   # step 3, S7comm access
s7=$(new_window "$main")
sleep 1
xdotool windowsize "$s7" 1500 420
sleep 2
height=$(xdotool getwindowgeometry --shell "$s7" | sed -n 's/^HEIGHT=//p')
xdotool mousemove --window "$s7" 779 $((height - 21)) click 1   # Check online
check=$(new_window "$main" "$s7")
sleep 3
xdotool windowsize "$check" 1280 360
sleep 2
grab "$check" check_online
