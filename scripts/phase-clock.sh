# Sourced by the test scripts. phase_done NAME prints how many seconds the phase
# that ends now took and, when KVR_PHASE_LOG names a file, adds a line to it, so
# ./test.sh can say at its end where the time went.
phase_started=$SECONDS
phase_done() {
  local seconds=$((SECONDS - phase_started))
  echo "-- $1: $seconds s"
  if [[ -n "${KVR_PHASE_LOG:-}" ]]; then printf '%s\t%s\n' "$1" "$seconds" >>"$KVR_PHASE_LOG"; fi
  phase_started=$SECONDS
}
