#!/usr/bin/env bash
# Records a monkey run, replays the recording and compares the two final dumps.
#   replay_check.sh MONKEY REPLAY WORKDIR [MONKEY FLAGS...]
set -euo pipefail
monkey=$1 replay=$2 dir=$3
shift 3
mkdir -p "$dir"
"$monkey" --seed 3 --events 400 "$@" --record "$dir/run.script" --final-dump "$dir/live.json" >"$dir/monkey.out"
"$replay" "$dir/run.script" --final-dump "$dir/replayed.json" >/dev/null
if ! cmp -s "$dir/live.json" "$dir/replayed.json"; then
  echo "replayed dump differs from the live one ($dir/live.json, $dir/replayed.json)"
  exit 1
fi
echo "replay matches: $(wc -l <"$dir/run.script") script lines"
