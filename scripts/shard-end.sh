# How a shard ended, from its exit status, so that a shard stopped from outside (the time limit, a
# kill, the kernel out of memory) is told from one whose tests failed: timeout gives 124 when the time
# ran out, and 128 and the signal's number when a signal ended the shard. Sourced by test.sh, which
# sets SHARD_SECONDS, and by test-shard-end.sh.
shard_end() {
  local name
  if [ "$1" -eq 124 ]; then
    echo "timed out after $SHARD_SECONDS s"
  elif [ "$1" -gt 128 ] && name="$(kill -l "$1" 2>/dev/null)"; then
    echo "was ended by signal $(($1 - 128)) ($name)"
  else
    echo "exited with status $1"
  fi
}
