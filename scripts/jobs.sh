# Sourced by the build scripts: build_jobs prints the number of parallel jobs to use,
# KESTROVAN_JOBS, else the core count capped at 8 (the machine is shared).
build_jobs() {
  local n
  n=$(nproc)
  echo "${KESTROVAN_JOBS:-$(( n < 8 ? n : 8 ))}"
}
