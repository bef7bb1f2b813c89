#!/usr/bin/env bash
# The README's two commands: `./make.sh run` builds and starts the program, `./make.sh test` builds and runs every
# test. A bare Debian 12 has neither make nor a compiler: the Debian packages the build needs (make among them)
# are installed first, then make does the rest. Any other make target works the same way (`./make.sh bench`).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
exec make --no-print-directory "$@"
