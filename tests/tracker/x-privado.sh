#!/usr/bin/env bash
# A private X desktop for the tracker tests: Xvfb on a free display number and
# openbox on it. Writes the display number to the file $1 once the window
# manager has taken the screen, then stays until SIGTERM or until the process
# that started it is gone, and takes both servers down with it.
set -u
saida=$1
pasta=$(cd "$(dirname "$0")" && pwd)
pai=$PPID
numero=$(mktemp)
xvfb=""
wm=""

encerrar() {
  local status=$1
  trap - TERM INT HUP EXIT
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -f "$numero"
  exit "$status"
}
trap 'encerrar 0' TERM INT HUP
trap 'encerrar $?' EXIT

# -displayfd: the server takes the first free number and writes it back.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$numero" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do
  [ -s "$numero" ] && break
  kill -0 "$xvfb" 2>/dev/null || exit 1
  sleep 0.05
done
[ -s "$numero" ] || exit 1
tela=":$(tr -dc 0-9 <"$numero")"

DISPLAY=$tela openbox --config-file "$pasta/openbox-rc.xml" >/dev/null 2>&1 &
wm=$!
pronto=""
for _ in $(seq 200); do
  if DISPLAY=$tela xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    pronto=1
    break
  fi
  kill -0 "$wm" 2>/dev/null || exit 1
  sleep 0.05
done
[ -n "$pronto" ] || exit 1

echo "$tela" >"$saida.tmp" && mv "$saida.tmp" "$saida"
while kill -0 "$pai" 2>/dev/null && kill -0 "$xvfb" 2>/dev/null; do
  sleep 0.2 &
  wait $!
done
