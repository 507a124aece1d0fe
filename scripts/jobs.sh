# Sourced by the build scripts: build_jobs prints the number of parallel jobs to use,
# KESTROVAN_JOBS, else the core count capped at 8 (the machine is shared). A KESTROVAN_JOBS that is
# not a whole number of at least 1 is named on standard error, with status 2.
build_jobs() {
  local n
  if [[ -n "${KESTROVAN_JOBS:-}" ]]; then
    if [[ ! "$KESTROVAN_JOBS" =~ ^[1-9][0-9]*$ ]]; then
      echo "KESTROVAN_JOBS=\"$KESTROVAN_JOBS\": not a whole number of at least 1" >&2
      return 2
    fi
    echo "$KESTROVAN_JOBS"
    return
  fi
  n=$(nproc)
  echo "$(( n < 8 ? n : 8 ))"
}
