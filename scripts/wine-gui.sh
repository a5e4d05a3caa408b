#!/usr/bin/env bash
# Runs a program of a Windows build with real windows: under wine (the loader that fits the
# program: wine64 for the 64-bit build, wine32's for the hosts' 32-bit one), on a virtual X
# display that xvfb-run starts for this run alone, in a copy of a wine prefix kept for window
# tests, so that runs go side by side (a wine server belongs to one prefix and one display).
# That prefix lets wine draw the window frames itself (the virtual display has no window
# manager), has wine's own Tahoma (the forms' font) and Marlett (the caption buttons), and
# links Tahoma to IPA P Gothic for its Japanese glyphs, as Japanese Windows links it to
# MS UI Gothic (which, with the fallback face of edit boxes, is IPA P Gothic here too).
#   scripts/wine-gui.sh PROGRAM.exe [ARGS...]     (LITHONOTE_WINE_PREFIX: the prefix folder;
#                                                  LITHONOTE_WINE: the loader, else the one
#                                                  that fits PROGRAM's machine)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=${LITHONOTE_WINE_PREFIX:-$root/build/wine-gui}
# The machine a PE file is built for: the word after the signature its header offset points to.
pe_machine() {
  local offset
  offset=$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null | tr -d ' ')
  [ -n "$offset" ] && od -An -tx2 -j$((offset + 4)) -N2 "$1" 2>/dev/null | tr -d ' '
}
wine=${LITHONOTE_WINE:-}
if [ -z "$wine" ]; then
  case $(pe_machine "$1") in
    014c) bits=32 candidates="/usr/lib/wine/wine /usr/lib/i386-linux-gnu/wine/wine" ;;
    *) bits=64 candidates="/usr/lib/wine/wine64 /usr/lib/x86_64-linux-gnu/wine/wine64 /usr/bin/wine64" ;;
  esac
  for candidate in $candidates; do
    if [ -x "$candidate" ]; then wine=$candidate; break; fi
  done
  [ -n "$wine" ] || { echo "wine-gui: no wine for $bits-bit programs is installed (wine$bits)" >&2; exit 2; }
fi
[ -x "$wine" ] || { echo "wine-gui: $wine is not a wine loader" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "wine-gui: xvfb-run is not installed (xvfb)" >&2; exit 2; }
wineserver=$(dirname "$wine")/wineserver
# The prefix is made by wine64 where it is there: such a prefix runs 32-bit programs too.
setup_wine=$wine
[ -x "$(dirname "$wine")/wine64" ] && setup_wine=$(dirname "$wine")/wine64
export WINEPREFIX=$prefix WINEDEBUG=-all
mkdir -p "$prefix"
(
  flock 9
  if [ ! -f "$prefix/.lithonote-ready-6" ]; then
    "$setup_wine" wineboot --init >/dev/null 2>&1
    "$setup_wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null
    # Wine's own Tahoma and the Marlett of the caption buttons, where the package keeps them.
    for font in tahoma.ttf marlett.ttf; do
      if [ -f "/usr/share/wine/fonts/$font" ]; then
        cp "/usr/share/wine/fonts/$font" "$prefix/drive_c/windows/Fonts/"
      fi
    done
    "$setup_wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
      /v Tahoma /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f >/dev/null
    # Edit boxes shape their text through wine's Uniscribe, which falls back to SimSun for
    # Han characters, and the grids ask for MS UI Gothic: both are IPA P Gothic here, as a
    # Japanese Windows has them.
    for face in 'SimSun' 'MS UI Gothic'; do
      "$setup_wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d IPAPGothic /f >/dev/null
    done
    "$wineserver" -w
    # A program that crashes ends at once instead of waiting in the debugger; 32-bit programs
    # read their own view of the machine's keys.
    views=32
    [[ $setup_wine == *64 ]] && views="64 32"
    for view in $views; do
      "$setup_wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
        /v Debugger /d false /f /reg:$view >/dev/null
    done
    "$wineserver" -w
    touch "$prefix/.lithonote-ready-6"
  fi
) 9>"$prefix.lock"
run_prefix=$(mktemp -d "$prefix.run.XXXXXX")
trap 'WINEPREFIX=$run_prefix "$wineserver" -k 2>/dev/null || true; rm -rf "$run_prefix"' EXIT
cp -a "$prefix/." "$run_prefix/"
export WINEPREFIX=$run_prefix
# A display of this run's own: its number is held by a lock for the whole run, since two
# xvfb-run -a starting at once may pick the same one.
for display in $(seq 99 199); do
  exec 8>"/tmp/.lithonote-display-$display.lock"
  if flock -n 8 && [ ! -e "/tmp/.X$display-lock" ]; then break; fi
  exec 8>&-
done
status=0
xvfb-run -n "$display" -s "-screen 0 1280x1024x24" \
  sh -c '"$0" "$@"; status=$?; "'"$wineserver"'" -k; exit $status' "$wine" "$@" || status=$?
exit $status
