#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
pkgs=(cmake g++ make pkg-config qt6-base-dev python3-markdown libpugixml-dev libminizip-dev zlib1g-dev libgtest-dev libgmock-dev
      libbenchmark-dev libxcb1-dev clang libclang-rt-14-dev xvfb xauth libgl1-mesa-dev
      fonts-dejavu-core)
# pdftotext (poppler-utils) reads back the text of the PDF reports the tests write.
pkgs+=(poppler-utils)
missing=()
# Qt's network module (in qt6-base-dev) speaks HTTPS for the version check
# through OpenSSL, which it loads at run time.
pkgs+=(libssl3)
# Qt's own catalogues (qtbase_de.qm, qtbase_it.qm): the standard buttons and
# file dialogs in the program's language, here and in the Windows folder.
pkgs+=(qt6-translations-l10n)
# smilint (smitools) checks the strict MIB.
pkgs+=(smitools)
# The manual's pictures are taken from the real windows under Xvfb with a
# window manager (scripts/pictures).
pkgs+=(openbox)
# knxd (with knxtool) is the KNXnet/IP server the bus tests talk to.
pkgs+=(knxd knxd-tools)
# valgrind runs the online check against the simulated and misbehaving PLCs
# once more (snap7 is not built with the sanitizers); patch applies
# snap7's named patches.
pkgs+=(valgrind patch)
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
