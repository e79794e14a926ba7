#!/usr/bin/env bash
# Times the whole abstimmung process against the fused baseline process (the
# same 1500 error evaluations) with hyperfine, and prints the ratio of the
# medians. Usage: bench/prozessvergleich.sh BINDIR [RUNS]
set -euo pipefail
bin=${1:?usage: $0 BINDIR [RUNS]}
laeufe=${2:-21}
command -v hyperfine >/dev/null || {
  echo "prozessvergleich: hyperfine not found; install the Debian package hyperfine" >&2
  exit 1
}

bericht=$(mktemp)
trap 'rm -f "$bericht"' EXIT
hyperfine -N --style basic --warmup 3 --runs "$laeufe" --export-json "$bericht" \
  "$bin/abstimmung" "$bin/grundlinie"

# The JSON lists the commands in the given order, each with its median.
awk -v n="$laeufe" -F'[:,]' '/"median"/ { m[++k] = $2 } END {
  printf "abstimmung / fused baseline (median of %d runs each): %.3f\n", n, m[1] / m[2] }' "$bericht"

# vergleich --daten on 8 threads against 1: the whole process, map included.
if [[ -x "$bin/vergleich" ]]; then
  ziel=$(mktemp -d)
  trap 'rm -f "$bericht"; rm -rf "$ziel"' EXIT
  hyperfine -N --style basic --warmup 1 --runs "$(((laeufe + 1) / 2))" --export-json "$bericht" \
    "$bin/vergleich --daten $ziel --threads 1" "$bin/vergleich --daten $ziel --threads 8"
  awk -F'[:,]' '/"median"/ { m[++k] = $2 } END {
    printf "vergleich --daten, 1 thread / 8 threads (medians): %.2f (goal 4.5)\n", m[1] / m[2] }' \
    "$bericht"
fi
