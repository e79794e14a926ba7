#!/usr/bin/env bash
# Times the whole abstimmung process against the fused baseline process
# (the same 1500 error evaluations), interleaved, and prints the medians'
# ratio. Usage: bench/prozessvergleich.sh BINDIR [RUNS]
set -euo pipefail
bin=${1:?usage: $0 BINDIR [RUNS]}
laeufe=${2:-15}

zeit() { # nanoseconds of one run of $1, output discarded
  local a b
  a=$(date +%s%N)
  "$1" >/dev/null
  b=$(date +%s%N)
  echo $((b - a))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

klassen=() grund=()
"$bin/abstimmung" >/dev/null # warm the caches
for ((i = 0; i < laeufe; i++)); do
  klassen+=("$(zeit "$bin/abstimmung")")
  grund+=("$(zeit "$bin/grundlinie")")
done
mk=$(printf '%s\n' "${klassen[@]}" | median)
mg=$(printf '%s\n' "${grund[@]}" | median)
awk -v k="$mk" -v g="$mg" -v n="$laeufe" 'BEGIN {
  printf "abstimmung / fused baseline (median of %d interleaved runs): %.3f\n", n, k / g }'
