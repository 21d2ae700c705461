#!/usr/bin/env bash
# Walks the real program as a user does and takes a picture at each stop: the program is started
# under a virtual X server on a fresh program folder, the steps are played with xdotool, and every
# "shot NAME" line saves the screen as OUT/NAME.png.
#   scripts/screen-walk.sh BIN STEPS OUT [WIDTHxHEIGHT]
# BIN: the built program (build/src/app/zovek); STEPS: scripts/screen-walk/*.steps; OUT: a folder.
# A steps line is an xdotool command ("key Return", "type admin", "mousemove 400 300 click 1"),
# "sleep N", "shot NAME", "include FILE" (another steps file beside this one), or a comment (#).
# The window is made as large as the screen first (there is no window manager to maximise it).
# Needs Xvfb, xdotool and ImageMagick's import (installed through apt-get when missing).
set -u
bin=$(readlink -f "$1") steps=$(readlink -f "$2") out=$3 size=${4:-1280x1024}
mkdir -p "$out"
out=$(readlink -f "$out")
for tool in Xvfb:xvfb import:imagemagick xdotool:xdotool; do
  command -v "${tool%%:*}" >/dev/null || { sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo;
    $sudo apt-get install -y -qq --no-install-recommends "${tool#*:}" >/dev/null; }
done
prog=${PROG:-$(mktemp -d /tmp/zovek-walk.prog.XXXX)}; win=$prog/.win; mkdir -p "$win"
export ZOVEK_PROGRAM_DIR=$prog ZOVEK_WINDOWS_DIR=$win HOME=$win
disp=:$((70 + RANDOM % 20))
Xvfb "$disp" -screen 0 "${size}x24" >/dev/null 2>&1 & xpid=$!
sleep 1
( cd "$prog" && DISPLAY=$disp exec "$bin" >"$prog/.out" 2>&1 ) & apid=$!
trap 'kill "$apid" 2>/dev/null; sleep 1; kill -9 "$apid" 2>/dev/null; kill "$xpid" 2>/dev/null' EXIT
sleep 4
w=${size%x*} h=${size#*x}

play() {
  local file=$1 line
  while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in
      ''|'#'*) ;;
      sleep*) eval "$line" ;;
      shot\ *) DISPLAY=$disp import -window root "$out/${line#shot }.png"; echo "shot ${line#shot }" ;;
      include\ *) play "$(dirname "$file")/${line#include }" ;;
      maximise) DISPLAY=$disp xdotool search --onlyvisible --name "ZOVEK" windowmove %@ 0 0 windowsize %@ "$w" "$h" 2>/dev/null ;;
      *) DISPLAY=$disp xdotool $line ;;
    esac
  done < "$file"
}
play "$steps"
echo "pictures in $out (program folder $prog, output in $prog/.out)"
