#!/usr/bin/env bash
# The manual pages: groff formats them without a warning, and quillion-cli(1) describes
# exactly the commands that quillion-cli help lists (none missing, none left over).
#
#   check_man_pages.sh MAN_FOLDER QUILLION_CLI
set -uo pipefail
man_dir=$1
cli=$2
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

for page in "$man_dir"/*.1; do
  warnings=$(LC_ALL=C.UTF-8 groff -ww -z -man "$page" 2>&1)
  [[ -z $warnings ]] || fail "groff warns about $(basename "$page"):"$'\n'"$warnings"
done

# The commands of the help text: the first word of each indented line, less help itself.
listed=$("$cli" help | awk '/^Commands:/ { on = 1; next } on && /^  [^ ]/ { print $1 } /^$/ { on = 0 }' |
         grep -vx -e help -e --version | sort)
# The items of the page's COMMANDS section (options nested in them start with \-).
documented=$(awk '/^\.SH/ { on = ($2 == "COMMANDS"); next }
                  on && prev == ".TP" && $1 ~ /^\.BI?$/ && $2 !~ /^\\-/ { print $2 }
                  { prev = $1 }' "$man_dir/quillion-cli.1" | sed 's/\\-/-/g' | sort)
[[ -n $listed ]] || fail "quillion-cli help lists no command"
missing=$(comm -23 <(echo "$listed") <(echo "$documented"))
extra=$(comm -13 <(echo "$listed") <(echo "$documented"))
[[ -z $missing ]] || fail "quillion-cli.1 does not describe: $missing"
[[ -z $extra ]] || fail "quillion-cli.1 describes commands quillion-cli does not have: $extra"
exit $status
