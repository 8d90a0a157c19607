#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

# Runs molarium-cli of another commit and of the current tree side by side on the same seeds
# and compares their states byte for byte, so that "this change leaves every run as it was"
# is something to check rather than to hope. For each run that differs it finds, by
# bisection on the number of ticks, the first tick after which the two states part.
#
#   tools/compare-runs.sh [options] COMMIT
#
# Run `tools/compare-runs.sh --help` for the options. Exit status: 0 when no run differs,
# 1 when some do, 2 on an error (bad arguments, a build that fails, a binary that crashes).
set -euo pipefail

usage() {
  cat <<'EOF'
usage: tools/compare-runs.sh [options] COMMIT
       tools/compare-runs.sh [options] --old PATH

Runs `molarium-cli state` of COMMIT (any git revision) and of the current tree on every
program x speed x temperature x seed and compares the final states byte for byte. For each
run that differs, the first tick after which the states part is found by bisection.

The current tree's molarium-cli is built with the release preset (build/release), target
molarium-cli only. COMMIT's is built once, without Qt, tests or benchmarks, in
build/compare/<sha>/ and reused on later calls.

options:
  --old PATH            the old molarium-cli; COMMIT is then not built (nor needed)
  --new PATH            the new molarium-cli instead of building the current tree
  --programs ID,...     program ids (default: every program either binary lists)
  --speeds S,...        speeds, of 0, 5, 25 and 100 (default: 5,25,100)
  --temperatures T,...  temperatures, 1 to 120 (default: 10,50,120)
  --seeds N             this many seeds (default: 20) ...
  --first-seed S        ... starting at S (default: 1)
  --ticks N             ticks per run (default: 200)
  --jobs J              runs at a time, and build jobs (default: 2)
  -h, --help            this text

A run that fails (exit status 1 or 2) in both binaries with the same status and the same
output counts as equal; one that fails in only one binary differs. A binary killed by a
signal, or with any other exit status, is an error: the run and its messages are shown.

exit status: 0 no run differs, 1 some runs differ, 2 error
EOF
}

die() {
  echo "compare-runs: $*" >&2
  exit 2
}

is_uint() { [[ $1 =~ ^[0-9]+$ ]]; }

# Splits a comma-separated list of whole numbers into the named array, each within [min, max].
parse_list() {
  local option=$1 text=$2 min=$3 max=$4
  local -n into=$5
  local item
  into=()
  IFS=, read -r -a items <<<"$text"
  [ ${#items[@]} -gt 0 ] || die "$option needs a list of numbers"
  for item in "${items[@]}"; do
    if ! is_uint "$item" || [ "$item" -lt "$min" ] || [ "$item" -gt "$max" ]; then
      die "$option: '$item' is not a number from $min to $max"
    fi
    into+=("$((10#$item))")
  done
}

# Paths given on the command line are the caller's; the script works from the tree's root.
caller_dir=$PWD
root=$(cd "$(dirname "$0")/.." && pwd)
absolute() { case $1 in /*) echo "$1" ;; *) echo "$caller_dir/$1" ;; esac; }

commit=""
old_bin=""
new_bin=""
programs=()
speeds=(5 25 100)
temperatures=(10 50 120)
seeds=20
first_seed=1
# Long enough for the runs of a physics change to have parted; short enough that the whole
# comparison stays near a quarter of an hour on two cores (see README).
ticks=200
jobs=2

while [ $# -gt 0 ]; do
  arg=$1
  shift
  value=""
  if [[ $arg == --*=* ]]; then
    value=${arg#*=}
    arg=${arg%%=*}
    set -- "$value" "$@"
  fi
  case $arg in
    -h | --help)
      usage
      exit 0
      ;;
    --old | --new | --programs | --speeds | --temperatures | --seeds | --first-seed | --ticks | --jobs)
      [ $# -gt 0 ] || die "$arg needs a value"
      value=$1
      shift
      case $arg in
        --old) old_bin=$(absolute "$value") ;;
        --new) new_bin=$(absolute "$value") ;;
        --programs) parse_list "$arg" "$value" 0 65535 programs ;;
        --speeds)
          parse_list "$arg" "$value" 0 100 speeds
          for s in "${speeds[@]}"; do
            case $s in 0 | 5 | 25 | 100) ;; *) die "--speeds takes 0, 5, 25 and 100" ;; esac
          done
          ;;
        --temperatures) parse_list "$arg" "$value" 1 120 temperatures ;;
        --seeds | --first-seed | --ticks | --jobs)
          is_uint "$value" || die "$arg needs a whole number"
          value=$((10#$value))
          case $arg in
            --seeds) seeds=$value ;;
            --first-seed) first_seed=$value ;;
            --ticks) ticks=$value ;;
            --jobs) jobs=$value ;;
          esac
          ;;
      esac
      ;;
    -*) die "unknown option '$arg' (see --help)" ;;
    *)
      [ -z "$commit" ] || die "one COMMIT only (see --help)"
      commit=$arg
      ;;
  esac
done
[ -n "$commit" ] || [ -n "$old_bin" ] || die "a COMMIT or --old PATH is needed (see --help)"
[ "$seeds" -ge 1 ] || die "--seeds must be at least 1"
[ "$jobs" -ge 1 ] || die "--jobs must be at least 1"
last_seed=$((first_seed + seeds - 1))
[ "$last_seed" -le 4294967295 ] || die "seeds past 4294967295"

cd "$root"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/compare-runs.XXXXXX")
progress_pid=""
cleanup() {
  if [ -n "$progress_pid" ]; then kill "$progress_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 2' INT TERM

# Shows the end of a failed build's log and stops.
build_failed() {
  echo "compare-runs: building $1 failed; the end of $2:" >&2
  tail -n 30 "$2" >&2
  exit 2
}

old_name=$old_bin
if [ -z "$old_bin" ]; then
  # Resolved before any build, so that a mistyped revision stops at once.
  sha=$(git rev-parse --verify --quiet "$commit^{commit}") || die "'$commit' is no commit"
fi

new_name=$new_bin
if [ -z "$new_bin" ]; then
  log=$tmp/build-new.log
  echo "compare-runs: building molarium-cli of the current tree (build/release)" >&2
  if [ ! -f build/release/CMakeCache.txt ]; then
    cmake --preset release >"$log" 2>&1 || build_failed "the current tree" "$log"
  fi
  cmake --build build/release --target molarium-cli -j "$jobs" >>"$log" 2>&1 ||
    build_failed "the current tree" "$log"
  new_bin=$root/build/release/src/cli/molarium-cli
  new_name="the current tree  $new_bin"
fi

if [ -z "$old_bin" ]; then
  old_name="$(git rev-parse --short "$sha") ($commit)"
  dir=$root/build/compare/$sha
  old_bin=$dir/molarium-cli
  mkdir -p "$dir"
  # Two comparisons started at once build the commit once.
  exec 9>"$dir/lock"
  flock 9
  if [ ! -x "$old_bin" ]; then
    echo "compare-runs: building molarium-cli of $old_name in build/compare/$sha" >&2
    log=$dir/build.log
    rm -rf "$dir/src" "$dir/build"
    mkdir -p "$dir/src"
    git archive "$sha" | tar -x -C "$dir/src" || die "cannot unpack $old_name into $dir/src"
    cmake -S "$dir/src" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DMOLARIUM_QT=OFF -DMOLARIUM_TESTS=OFF -DMOLARIUM_BENCH=OFF -DMOLARIUM_FUZZ=OFF \
      >"$log" 2>&1 || build_failed "$old_name" "$log"
    cmake --build "$dir/build" --target molarium-cli -j "$jobs" >>"$log" 2>&1 ||
      build_failed "$old_name" "$log"
    built=$(find "$dir/build" -name molarium-cli -type f -perm -u+x | head -n 1)
    [ -n "$built" ] || build_failed "$old_name" "$log"
    # Copied last, so that a binary in place means a finished build.
    cp "$built" "$old_bin.part"
    mv "$old_bin.part" "$old_bin"
  fi
  exec 9>&-
  old_name="$old_name  $old_bin"
fi

for bin in "$old_bin" "$new_bin"; do
  if [ ! -f "$bin" ] || [ ! -x "$bin" ]; then die "$bin is no program"; fi
done

# Program ids and titles from both binaries' lists: a program only one of them has differs.
declare -A titles=()
listed=()
for bin in "$new_bin" "$old_bin"; do
  list=$("$bin" list 2>/dev/null) || continue
  while IFS=$'\t' read -r id title code; do
    [ -n "$id" ] || continue
    [ -z "${titles[$id]+x}" ] || continue
    titles[$id]=$title
    # The placeholder shown before a choice has no chooser code and runs nothing.
    [ "$code" = "-" ] || listed+=("$id")
  done <<<"$list"
done
if [ ${#programs[@]} -eq 0 ]; then
  programs=("${listed[@]}")
  [ ${#programs[@]} -gt 0 ] || die "neither binary lists any program"
fi
for id in "${programs[@]}"; do
  [ -n "${titles[$id]+x}" ] || die "program $id is in neither binary's list"
done

# One case, run by xargs in its own shell: compares, and bisects when the final states differ.
# Each case writes its outcome to its own file: "equal", "differ TICK" or "error".
compare_case() {
  local p=$1 s=$2 t=$3 n=$4
  local name=$p-$s-$t-$n
  local work=$tmp/work/$name result=$tmp/result/$name
  local parted lo hi mid new_status=0
  # Compares the two states after $1 ticks: 0 equal, 1 different, 2 an error (written down).
  same_after() {
    local k=$1 side bin status
    local args=(state --program "$p" --speed "$s" --temperature "$t" --seed "$n" --ticks "$k")
    local -A statuses=()
    for side in old new; do
      if [ $side = old ]; then bin=$old_bin; else bin=$new_bin; fi
      status=0
      "$bin" "${args[@]}" >"$work.$side.out" 2>"$work.$side.err" || status=$?
      statuses[$side]=$status
      case $status in
        0 | 1 | 2) ;;
        *)
          {
            if [ "$status" -gt 128 ]; then
              echo "program $p speed $s temperature $t seed $n: the $side binary ($bin)" \
                "was killed by signal $((status - 128)) ($(kill -l "$status" 2>/dev/null || echo ?))" \
                "after --ticks $k"
            else
              echo "program $p speed $s temperature $t seed $n: the $side binary ($bin)" \
                "exited with status $status after --ticks $k"
            fi
            echo "  $(basename "$bin") ${args[*]}"
            sed 's/^/  | /' "$work.$side.err"
          } >"$result.error"
          return 2
          ;;
      esac
    done
    new_status=${statuses[new]}
    [ "${statuses[old]}" = "${statuses[new]}" ] || return 1
    cmp -s "$work.old.out" "$work.new.out" || return 1
    # A failure is the same only with the same message.
    [ "${statuses[old]}" = 0 ] || cmp -s "$work.old.err" "$work.new.err" || return 1
    return 0
  }
  local status=0
  same_after "$ticks" || status=$?
  # Runs that fail alike are equal, but a comparison in which every run fails compares
  # nothing: they are counted apart.
  if [ $status = 0 ] && [ "$new_status" != 0 ]; then
    { echo "status $new_status"; cat "$work.new.err"; } >"$result.failed"
  fi
  if [ $status = 1 ]; then
    # The first k whose state differs: the states after lo ticks are equal (lo = -1 stands
    # for "before the start"), those after hi ticks differ.
    lo=-1
    hi=$ticks
    while [ $((hi - lo)) -gt 1 ]; do
      mid=$(((lo + hi) / 2))
      status=0
      same_after "$mid" || status=$?
      case $status in
        0) lo=$mid ;;
        1) hi=$mid ;;
        *) break ;;
      esac
    done
    [ $status = 2 ] || status=1
    parted=$hi
  fi
  rm -f "$work".*
  case $status in
    0) echo equal >"$result" ;;
    1) echo "differ $parted" >"$result" ;;
    *) echo error >"$result" ;;
  esac
}
export -f compare_case
export tmp ticks old_bin new_bin
mkdir -p "$tmp/work" "$tmp/result"

cases=()
for p in "${programs[@]}"; do
  for s in "${speeds[@]}"; do
    for t in "${temperatures[@]}"; do
      for ((n = first_seed; n <= last_seed; n++)); do
        cases+=("$p $s $t $n")
      done
    done
  done
done
total=${#cases[@]}

echo "old: $old_name"
echo "new: $new_name"
echo "${#programs[@]} programs x ${#speeds[@]} speeds x ${#temperatures[@]} temperatures" \
  "x $seeds seeds ($first_seed to $last_seed), $ticks ticks, $jobs at a time"

if [ -t 2 ]; then
  (
    while sleep 2; do
      done_count=$(find "$tmp/result" -type f ! -name '*.*' | wc -l)
      printf '\rcompare-runs: %d of %d runs compared' "$done_count" "$total" >&2
    done
  ) &
  progress_pid=$!
fi
started=$SECONDS
# A case without an outcome is reported below, so xargs' own status adds nothing.
printf '%s\n' "${cases[@]}" | xargs -P "$jobs" -n 4 bash -c 'compare_case "$@"' compare_case ||
  true
if [ -n "$progress_pid" ]; then
  kill "$progress_pid" 2>/dev/null || true
  wait "$progress_pid" 2>/dev/null || true
  progress_pid=""
  printf '\r\033[K' >&2
fi

# The table, in the order of the cases.
width=5
for p in "${programs[@]}"; do
  [ "${#titles[$p]}" -le "$width" ] || width=${#titles[$p]}
done
differ=0
errors=0
failed_alike=0
first_failure=""
header_done=""
for c in "${cases[@]}"; do
  read -r p s t n <<<"$c"
  result=$tmp/result/$p-$s-$t-$n
  outcome=error
  [ ! -f "$result" ] || read -r outcome <"$result"
  case $outcome in
    equal)
      if [ -f "$result.failed" ]; then
        failed_alike=$((failed_alike + 1))
        if [ -z "$first_failure" ]; then
          first_failure="program $p speed $s temperature $t seed $n: $(head -n 2 "$result.failed" |
            paste -s -d ' ')"
        fi
      fi
      ;;
    differ*)
      if [ -z "$header_done" ]; then
        printf '%-7s  %-*s  %5s  %11s  %10s  %s\n' program "$width" title speed temperature \
          seed "parts at tick"
        header_done=1
      fi
      printf '%-7s  %-*s  %5s  %11s  %10s  %s\n' "$p" "$width" "${titles[$p]}" "$s" "$t" "$n" \
        "${outcome#differ }"
      differ=$((differ + 1))
      ;;
    *)
      errors=$((errors + 1))
      if [ -f "$result.error" ]; then
        cat "$result.error" >&2
      else
        echo "program $p speed $s temperature $t seed $n: no outcome" >&2
      fi
      ;;
  esac
done
if [ $failed_alike -gt 0 ]; then
  echo "$failed_alike runs failed alike in both binaries and count as equal; the first:"
  echo "  $first_failure"
fi
echo "$differ of $total runs differ"
echo "compare-runs: $total runs compared in $((SECONDS - started)) s" >&2
if [ $errors -gt 0 ]; then
  echo "compare-runs: $errors of $total runs could not be compared (above)" >&2
  exit 2
fi
[ $differ -eq 0 ] || exit 1
