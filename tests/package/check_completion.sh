#!/usr/bin/env bash
# The bash completion of both programs, sourced from COMPLETION_FOLDER as bash-completion
# loads it: commands, each command's options, project and other files by their extension,
# and the names of a project's settings.
#
#   check_completion.sh COMPLETION_FOLDER QUILLION_CLI
# QUILLION_CLI is what the person types: a path, or a name found on PATH.
set -uo pipefail
folder=$1
cli=$2
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QUILLION_HOME=$work/home
mkdir -p "$QUILLION_HOME" "$work/calendars/sub"
cd "$work/calendars" || exit 1
"$cli" new club.qlf >/dev/null 2>&1 || fail "$cli new club.qlf failed"
touch notes.txt club.bcl events.csv

# shellcheck source=/dev/null
source "$folder/quillion-cli" && source "$folder/quillion" || fail "the completion files do not load"
compopt() { :; }  # only valid while bash itself completes

# The words offered for the command line "$@", the last word being completed; one a line.
offered() {
  local function=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  "$function"
  ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}
expect() {
  local wanted=$1 got
  shift
  got=$(offered "$@")
  [[ $got == "$wanted" ]] || fail "completing '${*:2}' offers [$got], not [$wanted]"
}
nl=$'\n'

commands=$(offered _quillion_cli "$cli" "")
for command in new generate genpub publish settings backup restore import-csv where; do
  grep -qx -- "$command" <<<"$commands" || fail "no command $command among [$commands]"
done
expect "backup" _quillion_cli "$cli" ba
expect "--dry-run${nl}--force${nl}--insecure" _quillion_cli "$cli" publish club.qlf --
expect "--password-stdin" _quillion_cli "$cli" settings club.qlf -
expect "club.qlf${nl}sub" _quillion_cli "$cli" generate ""
expect "club.qlf${nl}sub" _quillion_cli "$cli" publish --force ""
expect "club.bcl${nl}sub" _quillion_cli "$cli" restore club.qlf ""
expect "events.csv${nl}sub" _quillion_cli "$cli" import-csv club.qlf ""
expect "" _quillion_cli "$cli" import-csv club.qlf events.csv --link ""
expect "off${nl}on" _quillion_cli "$cli" ics-feed club.qlf o
expect "" _quillion_cli "$cli" where ""
expect "general.html\\ file=${nl}general.html\\ prefix=" _quillion_cli "$cli" settings club.qlf general.html
expect "ftp.ftp\\ server=" _quillion_cli "$cli" settings club.qlf general.title=x 'ftp.ftp\ s'

expect "club.qlf${nl}sub" _quillion quillion ""
expect "generate${nl}genpub" _quillion quillion club.qlf gen
expect "-minimized" _quillion quillion club.qlf publish -
exit $status
