#!/usr/bin/env bash
# Runs every harness of build-fuzz for SECONDS each (600 by default), one
# after the other, growing a working corpus in WORK (a temporary folder by
# default) from the seeds in tests/fuzz/corpus. A finding stops that harness
# and leaves crash-*/leak-*/timeout-* in WORK/artifacts.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
seconds=${1:-600}
work=${2:-$(mktemp -d /tmp/navelo-fuzz.XXXXXX)}
status=0
for h in inifile protectedsecret cobranca_pix cobranca_boleto; do
    mkdir -p "$work/$h" "$work/artifacts"
    extra=()
    [[ $h == cobranca_* ]] && extra=(-dict="$root/tests/fuzz/json.dict")
    start=$(date -u +%T)
    TMPDIR=/dev/shm ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$root/build-fuzz/fuzz/fuzz_$h" "${extra[@]}" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$work/artifacts/$h-" "$work/$h" \
        "$root/tests/fuzz/corpus/$h" >"$work/$h.log" 2>&1
    rc=$?
    echo "$h: exit $rc, $start to $(date -u +%T) UTC, $(grep -o 'Done [0-9]* runs' "$work/$h.log")"
    [ $rc -ne 0 ] && status=1
done
echo "logs and corpora in $work"
exit $status
