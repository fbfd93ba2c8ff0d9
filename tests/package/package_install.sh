#!/usr/bin/env bash
# The Debian package as a user gets it: built by scripts/package, installed with apt,
# checked where it put things, run from /usr/bin by a user who never ran it before (fresh
# HOME, no QUILLION_HOME), then removed; every file it had installed must be gone. Needs
# root (apt); without it the test is skipped. The package is removed whatever happens.
#
#   package_install.sh SOURCE_DIR BUILD_DIR VERSION
set -uo pipefail
source_dir=$1
build_dir=$2
version=$3
readonly skip=77

if [[ $(id -u) -ne 0 ]]; then
  echo "SKIP: installing a package needs root"
  exit $skip
fi
if dpkg-query -W -f='${Status}' quillion 2>/dev/null | grep -q 'install ok installed'; then
  echo "SKIP: quillion is installed on this machine already; the test would replace it"
  exit $skip
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/qc-package-XXXXXX")
installed=0
cleanup() {
  if ((installed)); then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quillion >/dev/null 2>&1
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  for f in "$work"/*.out "$work"/home*/.local/share/quillion/log_files/*.log; do
    [[ -f $f ]] && { echo "--- $f" >&2; cat "$f" >&2; }
  done
  exit 1
}

# --- Build
deb=$(QC_PACKAGE_DIR=$build_dir "$source_dir/scripts/package" 2>"$work/package.out" | tail -n1)
[[ -f $deb ]] || fail "scripts/package printed no .deb"
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == quillion ]] || fail "package name is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "package version '$(field Version)', not $version"
depends=$(field Depends)
echo "Depends: $depends"

# --- Install
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" \
  >"$work/apt-install.out" 2>&1 || fail "apt-get install failed"
installed=1
dpkg -L quillion >"$work/files" || fail "dpkg -L quillion failed"

for path in /usr/bin/quillion /usr/bin/quillion-cli \
            /usr/share/quillion/default.dat /usr/share/quillion/clear.gif \
            /usr/share/quillion/gray.gif /usr/share/quillion/se.dat \
            /usr/share/quillion/template/default/template.ini \
            /usr/share/quillion/template/modern/template.ini \
            /usr/share/quillion/help/index.html \
            /usr/share/applications/quillion.desktop /usr/share/mime/packages/quillion.xml \
            /usr/share/icons/hicolor/scalable/apps/quillion.svg \
            /usr/share/icons/hicolor/48x48/apps/quillion.png \
            /usr/share/man/man1/quillion.1.gz /usr/share/man/man1/quillion-cli.1.gz \
            /usr/share/doc/quillion/examples/systemd/quillion-genpub.timer \
            /usr/share/bash-completion/completions/quillion \
            /usr/share/bash-completion/completions/quillion-cli; do
  grep -qxF "$path" "$work/files" || fail "the package does not hold $path"
done

# Every library the programs link comes from a package the .deb depends on, and the Qt
# plugins that no link names are there too.
needed_packages() {
  local program=$1 lib path owner
  for lib in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    path=$(ldd "$program" | awk -v lib="$lib" '$1 == lib { print $3 }')
    [[ -n $path ]] || fail "$program: $lib is not found"
    # /lib is /usr/lib on Debian, but dpkg knows each file under the one its package names.
    owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "/usr$path" 2>/dev/null ||
            dpkg -S "$(realpath "$path")" 2>/dev/null) || fail "no package holds $path"
    owner=$(head -n1 <<<"$owner")
    echo "${owner%%:*}"
  done
}
{ needed_packages /usr/bin/quillion; needed_packages /usr/bin/quillion-cli; } >"$work/needed"
[[ -s $work/needed ]] || fail "the programs link no library"
for package in $(sort -u "$work/needed") qt6-qpa-plugins qt6-image-formats-plugins; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

# The menu entry: valid, named, and starting the installed program with its icon.
entry=/usr/share/applications/quillion.desktop
desktop-file-validate "$entry" >"$work/validate.out" 2>&1 || fail "desktop-file-validate: $entry"
grep -qx 'Name=Quillion Creator' "$entry" || fail "the desktop entry is not named Quillion Creator"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[[ $(command -v "$exec_program") == /usr/bin/quillion ]] || fail "Exec=$exec_program is not /usr/bin/quillion"
icon=$(sed -n 's/^Icon=//p' "$entry")
compgen -G "/usr/share/icons/hicolor/*/apps/$icon.*" >/dev/null || fail "no installed icon $icon"
if command -v man >/dev/null; then
  [[ $(man -w quillion-cli) == /usr/share/man/man1/quillion-cli.1.gz ]] ||
    fail "man finds no installed page for quillion-cli"
fi

# The installed completion, as bash-completion loads it, completes the installed programs.
"$source_dir/tests/package/check_completion.sh" /usr/share/bash-completion/completions quillion-cli \
  >"$work/completion.out" 2>&1 || fail "the installed bash completion: $(cat "$work/completion.out")"

# --- Run, as a user who never ran it: the per-user folder is made and seeded from
# /usr/share/quillion, the settings go to ~/.config/quillion, the installed copy stays as it is.
run_as_new_user() {
  local home=$1
  shift
  mkdir -p "$home"
  (cd "$home" && env -u QUILLION_HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u DISPLAY \
                     -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$home" "$@")
}
check_seeded() {
  local own=$1/.local/share/quillion
  for path in default.dat clear.gif gray.gif se.dat template/default/template.ini \
              template/modern/template.ini help/index.html; do
    cmp -s "/usr/share/quillion/$path" "$own/$path" || fail "$own/$path is not the installed copy"
  done
  compgen -G "$own/log_files/*.log" >/dev/null || fail "no activity log in $own/log_files"
}

home=$work/home-cli
run_as_new_user "$home" /usr/bin/quillion-cli demo "$home/club.qlf" >"$work/demo.out" 2>&1 ||
  fail "quillion-cli demo failed"
run_as_new_user "$home" /usr/bin/quillion-cli generate "$home/club.qlf" >"$work/generate.out" 2>&1 ||
  fail "quillion-cli generate failed"
[[ -s $home/club-web/calendar.htm ]] || fail "generate wrote no $home/club-web/calendar.htm"
check_seeded "$home"
run_as_new_user "$home" /usr/bin/quillion-cli where >"$work/where.out" 2>&1 || fail "quillion-cli where failed"
grep -qF "Settings file:  $home/.config/quillion/quillion.ini" "$work/where.out" ||
  fail "the settings file is not in ~/.config/quillion"

# The desktop program's unattended run, with no display, in another new user's home (the
# project is made by someone else: a project keeps the folder its pages go to).
home=$work/home-desktop
mkdir -p "$home"
run_as_new_user "$work/home-maker" /usr/bin/quillion-cli demo "$home/club.qlf" >"$work/demo2.out" 2>&1 ||
  fail "quillion-cli demo failed"
run_as_new_user "$home" /usr/bin/quillion "$home/club.qlf" generate >"$work/quillion.out" 2>&1 ||
  fail "quillion PROJECT generate without a display failed"
[[ -s $home/club-web/calendar.htm ]] || fail "quillion generate wrote no $home/club-web/calendar.htm"
check_seeded "$home"

[[ ! -e /usr/share/quillion/log_files ]] || fail "a run wrote into /usr/share/quillion"

# --- Remove
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quillion >"$work/apt-remove.out" 2>&1 ||
  fail "apt-get purge failed"
installed=0
while IFS= read -r path; do
  [[ -d $path && ! -L $path ]] && continue  # folders shared with other packages stay
  [[ ! -e $path && ! -L $path ]] || fail "$path is still there after the package was removed"
done <"$work/files"
[[ ! -e /usr/share/quillion ]] || fail "/usr/share/quillion is still there after removal"
echo "The package installed, ran and was removed cleanly."
