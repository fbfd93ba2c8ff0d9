# Sourced by the publishing benchmarks: the Release build of quillion-cli and the workload
# tool, the large calendar's generated folder, and its publishing settings.
#   build_tools                 builds into $build_dir; sets cli and workload
#   make_large_site WORK        program folder, project WORK/big.qlf, its pages in WORK/html;
#                               sets project and files, prints the folder's size
#   set_ftp FIELD VALUE         one field of the project's `pref ftp` row
#   use_sync_settings           remote folder qc, no retries, passive, changed files only,
#                               calendar files only, old pages deleted
#   now, shorter A B            the time in seconds; the smaller of two (an empty A is none)

build_tools() {
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQC_BUILD_BENCH=ON \
    -DQC_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build_dir" -j "${QC_BUILD_JOBS:-2}" --target quillion-cli qc_workload \
    qc_resources qc_default_dat >/dev/null
  cli="$PWD/$build_dir/bin/quillion-cli"
  workload="$PWD/$build_dir/tools/qc_workload"
}

make_large_site() {
  local work=$1 item
  # The servers list times in UTC, so the local clock is too.
  export QUILLION_HOME="$work/home" TZ=UTC
  mkdir -p "$QUILLION_HOME"
  for item in template default.dat clear.gif gray.gif se.dat; do
    cp -r "$build_dir/bin/$item" "$QUILLION_HOME/"
  done
  project="$work/big.qlf"
  "$workload" create "$project" "$work/html/calendar.htm"
  "$cli" generate "$project" >/dev/null
  files=$(find "$work/html" -maxdepth 1 -type f | wc -l)
  echo "Folder: $files files, $(du -sb "$work/html" | cut -f1) bytes"
}

set_ftp() { "$workload" set "$project" "pref ftp" "$1" "$2" >/dev/null; }

use_sync_settings() {
  set_ftp "ftp remote dir" qc
  set_ftp "ftp retry" 0
  set_ftp "ftp timeout" 30
  set_ftp "ftp use passive" -1
  set_ftp "ftp update when necessary" -1
  set_ftp "ftp update criteria" 0
  set_ftp "ftp cal files only" -1
  set_ftp "ftp delete old" -1
}

now() { date +%s.%N; }
shorter() { awk -v a="$1" -v b="$2" 'BEGIN {print (a == "" || b + 0 < a + 0) ? b : a}'; }
