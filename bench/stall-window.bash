# Sourced by the soak scripts: stall_window PID SECONDS LABEL measures the worst main-thread stall
# of process PID over SECONDS with deze_stall_probe and prints its line. With STALL_TRACE set it
# traces the main thread meanwhile (strace -T) and adds the system calls of 30 ms or more, apart
# from the event loop's own sleep: the calls that blocked it.
stall_window() {
  local pid="$1" seconds="$2" label="$3" tracer="" log
  if [[ -n "${STALL_TRACE:-}" ]]; then
    log="$(mktemp "${TMPDIR:-/tmp}/deze-stall.XXXXXX")"
    strace -T -p "$pid" -o "$log" 2>/dev/null &
    tracer=$!
    sleep 0.5
  fi
  "$tools/deze_stall_probe" "$pid" "$seconds" "$label"
  if [[ -n "$tracer" ]]; then
    kill "$tracer" 2>/dev/null || true
    wait "$tracer" 2>/dev/null || true
    # The event loop sleeps in poll over all of its descriptors; a wait for one reply polls one.
    awk '{ t = $NF; gsub(/[<>]/, "", t); if (t + 0 < 0.03) next
           if ($1 ~ /^restart_syscall/ || ($1 ~ /^poll\(/ && $0 ~ /\}, \{/)) next
           name = $1; sub(/\(.*/, "", name); n[name]++; if (t + 0 > worst[name]) worst[name] = t + 0 }
         END { for (s in n) printf "  blocked in %s: %d times, the longest %.0f ms\n", s, n[s], 1000 * worst[s] }' "$log"
    rm -f "$log"
  fi
}
