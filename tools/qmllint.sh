#!/usr/bin/env bash
# Lints every view of the QML module against the types the build registered (run after a build): the copies
# the build placed beside the module's qmldir, for each view the source tree has now.
# An unknown property, a missing import, an unresolved type or an unqualified access fails. The Controls'
# deferred items (a dialog's contentItem, a slider's handle) carry ids on purpose: that check only informs.
# Lines calling Qt.callLater carry "qmllint disable type": the qmllint of Qt 6.4 takes that method for a property.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
cd "$build"
mapfile -t views < <(cd "$root" && find qml -name '*.qml' | sort | sed 's|^|Velmora/|')
/usr/lib/qt6/bin/qmllint --deferred-property-id info --bare -I . -I /usr/lib/x86_64-linux-gnu/qt6/qml "${views[@]}"
