#!/usr/bin/env bash
# The strict MIB of a project whose SNMP lists are full, checked by smilint
# at its strictest level: any message fails. Exit 77 (skipped) without
# smilint (Debian's smitools).
#   mib_strict_smilint.sh KEYSTREL_CLI BASE_MODULES_DIR
set -euo pipefail
cli="$1"
base="$2"
if ! command -v smilint >/dev/null; then
  echo "skipped: smilint is not installed (Debian package smitools)"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/Plant"
# 256 rows in each list: integers and strings, descriptions and empty ones
# (named by their place), a few disabled.
row() {  # LIST_LETTER ROW_NUMBER
  local list="$1" n="$2" desc="" type="Int" enable="Y"
  (( n % 3 == 0 )) || desc="${list}value${n}"
  (( n % 2 == 0 )) && type="String"
  (( n % 50 == 7 )) && enable="N"
  printf '<row Enable="%s" Community_Name="Public" Type="%s" Position="%d" Bit="0" NumBits="8" Description="%s" Conversion="None" Mnemonic="m"/>' \
    "$enable" "$type" "$n" "$desc"
}
{
  printf '<SNMP_Trap><SNMP_Trap_Read>'
  for n in $(seq 1 256); do row r "$n"; done
  printf '</SNMP_Trap_Read><SNMP_Trap_Write>'
  for n in $(seq 1 256); do row w "$n"; done
  printf '</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.000-->'
} >"$work/Plant/SNMP_Trap.xml"
"$cli" describe mib-strict "$work/Plant" "$work/GATEWAY-MIB" >/dev/null
# Only the base modules written for this test: the result does not depend
# on what MIBs the machine has.
out="$(SMIPATH="$base" smilint -l 6 "$work/GATEWAY-MIB" 2>&1)" || true
if [ -n "$out" ]; then
  echo "smilint -l 6 on the strict MIB:"
  echo "$out"
  exit 1
fi
echo "smilint -l 6: no message on the strict MIB of a full project"
