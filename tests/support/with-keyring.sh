#!/usr/bin/env bash
# Runs one test inside a private D-Bus session with an unlocked gnome-keyring, so the secret store is the
# real Secret Service and nothing of the user's own keyring is touched.
set -euo pipefail
tmp=$(mktemp -d)
# Every process of this session carries the marker, the keyring daemons D-Bus starts on demand too. They end
# with the test: one left behind outlives the bus and holds ctest's output open until ctest's timeout.
export VELMORA_KEYRING_SESSION="$tmp"
cleanup() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [ "$pid" = "$$" ] && continue
    if { tr '\0' '\n' < "$environ"; } 2>/dev/null | grep -qxF "VELMORA_KEYRING_SESSION=$tmp"; then
      kill -KILL "$pid" 2>/dev/null || true
    fi
  done
  rm -rf "$tmp"
}
trap cleanup EXIT
export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" XDG_DATA_HOME="$tmp/home/.local/share"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- bash -c '
  eval "$(echo -n test | gnome-keyring-daemon --unlock --components=secrets)"
  export GNOME_KEYRING_CONTROL
  exec "$@"' bash "$@"
