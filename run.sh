#!/usr/bin/env bash
# Installs what is missing, builds, and starts a program of the suite.
# usage: ./run.sh [tovrel|quovlet|hennsvik|make_course] [ARGUMENT...]
set -euo pipefail
root=$(dirname "$0")

program=tovrel
case ${1:-} in
    tovrel | quovlet | hennsvik | make_course) program=$1 && shift ;;
esac
"$root/scripts/build" release programs >&2 </dev/null
exec "$root/build/release/bin/$program" "$@"
