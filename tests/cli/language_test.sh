#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

# The language changes words, never a run: molarium-cli state of a few programs is byte for
# byte the same in English, in the pseudo-language (every message looked up) and in every
# shipped language. Also: an unknown language is refused with the shipped ones named, list
# gives its titles in the language, and the CSV header stays English when asked to.
#
#   language_test.sh MOLARIUM_CLI PSEUDO.mo [SHIPPED_CODE ...]
set -u
cli=$1
pseudo=$2
shift 2
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Each with a seed, so that the runs can be the same at all. Changes of State, Simple Reaction
# with a key, Electron Structure (it draws its element's
# name), Gases and the Noble Gas, with their panels clicked and a particle key shown.
runs=(
  "--program 101 --seed 3 --ticks 400 --temperature 80 --key 0.5,0.5"
  "--program 104 --seed 5 --ticks 300 --set concentration=high --set solvent=on --key 0.4,0.6"
  "--program 128 --seed 7 --ticks 200 --set 1100 --set 1100 --set 1102"
  "--program 129 --seed 9 --ticks 300"
  "--program 117 --seed 11 --ticks 300 --set molecules=10 --label 0.5,0.5"
)
for run in "${runs[@]}"; do
  # shellcheck disable=SC2086
  english=$("$cli" state $run) || fail "state $run"
  # shellcheck disable=SC2086
  [ "$("$cli" state $run --lang-file "$pseudo")" = "$english" ] ||
    fail "state $run differs in the pseudo-language"
  for code in "$@"; do
    # shellcheck disable=SC2086
    [ "$("$cli" state $run --lang "$code")" = "$english" ] || fail "state $run differs in $code"
  done
done

# An unknown language: refused, with the shipped ones named.
if message=$("$cli" list --lang xx 2>&1); then
  fail "list --lang xx was accepted"
fi
case $message in
  *"no language 'xx'"*"shipped are: en"*) ;;
  *) fail "unknown language message: $message" ;;
esac

# list's titles in the language: every one looked up.
while IFS=$'\t' read -r id title code; do
  case $title in
    "⟦"*"⟧") ;;
    *) fail "list title of $id not looked up: $title ($code)" ;;
  esac
done < <("$cli" list --lang-file "$pseudo")

# The CSV header: in the language by default, English for machines.
shown=$("$cli" series --program 104 --ticks 3 --lang-file "$pseudo" | head -1)
machine=$("$cli" series --program 104 --ticks 3 --lang-file "$pseudo" --csv-header machine | head -1)
[ "$shown" = "⟦time⟧,⟦temperature⟧,⟦red⟧,⟦blue⟧,⟦green⟧,⟦yellow⟧" ] || fail "shown header: $shown"
[ "$machine" = "time,temperature,red,blue,green,yellow" ] || fail "machine header: $machine"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "every run the same in every language; messages, titles and headers as they should be"
