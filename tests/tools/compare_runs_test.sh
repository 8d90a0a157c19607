#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

# Checks tools/compare-runs.sh against stand-ins for molarium-cli whose runs part at known
# ticks, fail or crash, and against the real molarium-cli, once as itself and once a tick
# ahead from a known tick on.
#
#   compare_runs_test.sh TOOL MOLARIUM_CLI
set -euo pipefail
tool=$1
cli=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/compare-runs-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
# The stand-in that crashes should leave no core file behind.
ulimit -c 0

# A stand-in molarium-cli: lists two programs and the placeholder, and prints its options as
# its state. Its rules file (NAME.rules, "PROGRAM SEED what [arg]") makes a run move from
# tick K on ("part K"), fail with a message ("fail MESSAGE") or crash ("crash").
make_fake() {
  local file=$tmp/$1
  cat >"$file" <<'EOF'
#!/usr/bin/env bash
set -eu
if [ "$1" = list ]; then
  printf '1\tFirst\t1-1\n100\tAbout\t-\n2\tSecond\t1-2\n'
  exit 0
fi
[ "$1" = state ] || { echo "molarium-cli: unknown command '$1'" >&2; exit 2; }
shift
while [ $# -gt 0 ]; do
  case $1 in
    --program) p=$2 ;;
    --speed) s=$2 ;;
    --temperature) t=$2 ;;
    --seed) n=$2 ;;
    --ticks) k=$2 ;;
    *) echo "molarium-cli: unknown option '$1'" >&2; exit 2 ;;
  esac
  shift 2
done
moved=""
while read -r rp rn what arg; do
  [ "$rp" = "$p" ] && [ "$rn" = "$n" ] || continue
  case $what in
    part) [ "$k" -lt "$arg" ] || moved=',"moved":true' ;;
    fail) echo "molarium-cli: $arg" >&2; exit 2 ;;
    crash) echo "molarium-cli: falling over" >&2; kill -SEGV $$ ;;
  esac
done <"$0.rules"
echo "{\"program\":$p,\"speed\":$s,\"temperature\":$t,\"seed\":$n,\"ticks\":$k$moved}"
EOF
  chmod +x "$file"
  printf '%s' "$2" >"$file.rules"
}

# The real molarium-cli, one tick ahead once 7 ticks are asked for: its runs part at tick 7.
cat >"$tmp/ahead" <<EOF
#!/usr/bin/env bash
args=()
while [ \$# -gt 0 ]; do
  if [ "\$1" = --ticks ] && [ "\$2" -ge 7 ]; then
    args+=(--ticks "\$((\$2 + 1))")
    shift 2
  else
    args+=("\$1")
    shift
  fi
done
exec "$cli" "\${args[@]}"
EOF
chmod +x "$tmp/ahead"

make_fake new ""
# Program 1's seeds part at the start, after the first tick, in the middle and at the last
# tick; seed 1 and program 2 never part.
make_fake parting $'1 2 part 0\n1 3 part 1\n1 4 part 23\n1 5 part 40\n'
# Program 2 fails in both alike (seed 1); program 1 seed 1 fails here only, seed 2 with
# another message than the new binary's.
make_fake failing $'2 1 fail no such program\n1 1 fail no such program\n1 2 fail another message\n'
make_fake new-failing $'2 1 fail no such program\n1 2 fail no such program\n'
make_fake crashing $'1 3 crash\n'

small=(--speeds 25 --temperatures 50 --ticks 40)
row() { printf '^%s +%s +25 +50 +%s +%s$' "$1" "$2" "$3" "$4"; }

failures=0
# check NAME STATUS 'ARGS...' PATTERN...: runs the tool and expects the exit status and each
# pattern (an extended regular expression) on a line of its output, stdout and stderr.
check() {
  local name=$1 want=$2 args=$3
  shift 3
  local status=0 pattern
  # shellcheck disable=SC2086 # ARGS is a list of words on purpose
  bash "$tool" $args >"$tmp/out" 2>&1 || status=$?
  local ok=1
  [ "$status" = "$want" ] || ok=""
  for pattern in "$@"; do
    grep -Eq -- "$pattern" "$tmp/out" || {
      ok=""
      echo "$name: no line matches: $pattern"
    }
  done
  if [ -z "$ok" ]; then
    echo "FAILED $name: exit status $status, expected $want; the output:"
    sed 's/^/  | /' "$tmp/out"
    failures=$((failures + 1))
  else
    echo "ok $name"
  fi
}

check "same binary on both sides: nothing differs" 0 \
  "--old $tmp/new --new $tmp/new --seeds 5 ${small[*]}" \
  '^0 of 10 runs differ$'
check "each parting run with the first tick its states differ" 1 \
  "--old $tmp/parting --new $tmp/new --seeds 5 ${small[*]}" \
  "$(row 1 First 2 0)" "$(row 1 First 3 1)" "$(row 1 First 4 23)" "$(row 1 First 5 40)" \
  '^4 of 10 runs differ$'
check "the options of one case are passed on" 1 \
  "--old $tmp/parting --new $tmp/new --programs 1 --first-seed 4 --seeds 1 ${small[*]}" \
  "$(row 1 First 4 23)" '^1 of 1 runs differ$'
check "a run parting after the last tick asked for is equal" 0 \
  "--old $tmp/parting --new $tmp/new --programs 1 --first-seed 5 --seeds 1 ${small[*]} --ticks 39" \
  '^0 of 1 runs differ$'
check "failing alike is equal and noted; failing in one or otherwise differs" 1 \
  "--old $tmp/failing --new $tmp/new-failing --seeds 2 ${small[*]}" \
  "$(row 1 First 1 0)" "$(row 1 First 2 0)" \
  '^1 runs failed alike in both binaries' 'program 2 speed 25 temperature 50 seed 1: status 2 molarium-cli: no such program' \
  '^2 of 4 runs differ$'
check "a crash is an error naming the run and showing its messages" 2 \
  "--old $tmp/crashing --new $tmp/new --seeds 3 ${small[*]}" \
  'program 1 speed 25 temperature 50 seed 3: the old binary .* killed by signal 11' \
  '\| molarium-cli: falling over' '^0 of 6 runs differ$' '1 of 6 runs could not be compared'
check "an unknown program is refused" 2 \
  "--old $tmp/new --new $tmp/new --programs 3" \
  'program 3 is in neither'
check "an unknown speed is refused" 2 \
  "--old $tmp/new --new $tmp/new --speeds 50" \
  'speeds takes 0, 5, 25 and 100'
check "the real molarium-cli against itself" 0 \
  "--old $cli --new $cli --programs 117 --seeds 1 --speeds 100 --temperatures 50 --ticks 20" \
  '^0 of 1 runs differ$'
check "the real molarium-cli against itself a tick ahead from tick 7" 1 \
  "--old $cli --new $tmp/ahead --programs 117 --seeds 1 --speeds 100 --temperatures 50 --ticks 20" \
  '^117 +Noble Gas +100 +50 +1 +7$' '^1 of 1 runs differ$'

[ "$failures" = 0 ] || {
  echo "$failures checks failed"
  exit 1
}
