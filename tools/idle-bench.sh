#!/usr/bin/env bash
# What the waiting clock costs, in real time beside xclock -digital -update 1, on an X server of its
# own (Xvfb): for the floating clock and for the systray clock, each started beside a fresh xclock
# in every round, the CPU (% and its ratio to xclock's), the wake-ups per second (voluntary context
# switches of all threads), the peak memory (VmHWM) and, from a traced span, the bytes written to
# X per second, the waits on the event loop per second and how long after each wall-clock second
# the first write to X goes out (the shown second changing). The rounds' medians are then held
# against the targets. Last, the CPU of a headless virtual hour.
# The clock runs without splash and asks no time server (none answers here, and a start-up
# synchronisation's retries are no idle clock).
# Usage: tools/idle-bench.sh [seconds] [rounds] [traced]   (defaults 30, 3 and 10; the program must
# be built: tools/build.sh OZRClock; OZR_IDLE_PROGRAM names another program folder)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
rounds=${2:-3}
traced=${3:-10}
program=${OZR_IDLE_PROGRAM:-$here/build/program}
[ -x "$program/OZRClock" ] || { echo "build the program first (tools/build.sh OZRClock)" >&2; exit 1; }
for tool in Xvfb xclock strace python3; do
  command -v "$tool" >/dev/null || { echo "idle-bench needs $tool (tools/install-deps.sh tests installs it)" >&2; exit 1; }
done

. "$here/tools/own-x-server.sh" idle-bench

# A copy of the program folder with the settings of one mode, so that nothing of the build changes.
prepare() {
  local folder="$work/$1"
  cp -r "$program" "$folder"
  printf '[Dralo Software Development Ruriv - Settings File]\n[Main Settings]\nRunCount=4\nSplash=0\n%s[Atomic Ruriv]\nAtomicStartup=0\nEvery=0\n' \
    "$2" >"$folder/Settings.ozrini"
  echo "$folder"
}
floating=$(prepare floating "")
systray=$(prepare systray "SystrayClock=1
")

# CPU nanoseconds of a process's threads (the scheduler's own count: /proc/PID/stat counts whole
# clock ticks, too coarse for a process that runs a few milliseconds a minute) and the voluntary
# context switches of its threads (each wait that blocks). A thread that ended between two
# samples is not counted.
sample() {
  echo "$(cat /proc/$1/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%.0f", n}')" \
    "$(cat /proc/$1/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n + 0}')"
}
peak_kb() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }

# From a trace of one program: X bytes per second (Xlib writes to the server with writev, and
# nothing else of either program does), wake-ups per second (waits in poll and its kin that slept,
# that is lasted a millisecond or more), and the median and largest offset (ms) of the first write
# after each wall-clock second.
trace_figures() {
  python3 - "$1" "$traced" <<'PY'
import math, statistics, sys
path, span = sys.argv[1], float(sys.argv[2])
total, waits, firsts = 0, 0, {}
for line in open(path):
    parts = line.split()
    if parts and "." not in parts[0]:
        parts = parts[1:]  # the thread's id, which strace -f writes when it traces more than one
    if len(parts) < 3:
        continue
    try:
        t = float(parts[0])
    except ValueError:
        continue
    parts = [parts[0]] + parts
    call = parts[2]
    waited = call.startswith(("poll(", "ppoll(", "epoll_wait(", "select(", "pselect6(")) or (
        call == "<..." and parts[3] in ("poll", "ppoll", "epoll_wait", "select", "pselect6"))
    if waited and line.rstrip().endswith(">") and not line.rstrip().endswith("<unfinished ...>"):
        try:
            if float(line.rstrip().rsplit("<", 1)[1][:-1]) >= 0.001:
                waits += 1
        except ValueError:
            pass
    if call.startswith("writev(") and "= " in line:
        try:
            total += max(0, int(line.rsplit("= ", 1)[1].split()[0]))
        except ValueError:
            continue
        firsts.setdefault(math.floor(t), 1000 * (t - math.floor(t)))
offsets = sorted(firsts.values()) or [float("nan")]
print(f"{total / span:.0f} {waits / span:.2f} {statistics.median(offsets):.1f} {max(offsets):.1f}")
PY
}

# One round of one mode: the clock and a fresh xclock side by side; prints one line of figures.
measure() {
  local name=$1 folder=$2 clock xclock c0 x0 c1 x1 start end
  OZR_PRESENTER=x11 "$folder/OZRClock" >"$work/$name.out" 2>&1 &
  clock=$!
  pids+=($clock)
  xclock -digital -update 1 >/dev/null 2>&1 &
  xclock=$!
  pids+=($xclock)
  sleep 5  # past the start
  start=$(date +%s.%N)
  c0=$(sample $clock)
  x0=$(sample $xclock)
  sleep "$seconds"
  c1=$(sample $clock)
  x1=$(sample $xclock)
  end=$(date +%s.%N)
  local peak_clock peak_x
  peak_clock=$(peak_kb $clock)
  peak_x=$(peak_kb $xclock)
  # The traced span comes after, so that tracing does not weigh on the CPU.
  local calls=writev,poll,ppoll,epoll_wait,select,pselect6
  timeout $((traced + 1)) strace -q -f -p "$clock" -ttt -T -e trace=$calls -o "$work/$name.clock.trace" 2>/dev/null &
  local tracer=$!
  timeout $((traced + 1)) strace -q -f -p "$xclock" -ttt -T -e trace=$calls -o "$work/$name.xclock.trace" 2>/dev/null || true
  wait "$tracer" || true
  kill "$clock" "$xclock" 2>/dev/null || true
  wait "$clock" "$xclock" 2>/dev/null || true
  echo "$name $start $end $c0 $c1 $x0 $x1 $peak_clock $peak_x $(trace_figures "$work/$name.clock.trace")" \
    "$(trace_figures "$work/$name.xclock.trace")"
}

load() { cut -d' ' -f1-3 /proc/loadavg; }
echo "Real time: $rounds rounds of $seconds s (then $traced s traced) per mode, each beside a fresh" \
  "xclock -digital -update 1 on $DISPLAY (load average $(load))"
for round in $(seq "$rounds"); do
  measure floating "$floating"
  measure systray "$systray"
done >"$work/rounds"

# Each round's line: mode, start, end, then CPU ns and context switches of the clock before and
# after, the same of xclock, the two peaks (kB), and the trace figures of the clock and of xclock.
python3 - "$work/rounds" <<'PY'
import statistics, sys
TARGETS = {"floating": {"ratio": 1.5, "peak": 10.0}, "systray": {"ratio": 2.0, "wakeups": 1.5}}
rounds = {}
for line in open(sys.argv[1]):
    f = line.split()
    name, span = f[0], float(f[2]) - float(f[1])
    cc0, cw0, cc1, cw1, xc0, xw0, xc1, xw1, peak_clock, peak_x = map(int, f[3:13])
    cbytes, cwaits, cmedian, cmax, xbytes, xwaits = map(float, f[13:19])
    cpu_clock, cpu_x = 100.0 * (cc1 - cc0) / 1e9 / span, 100.0 * (xc1 - xc0) / 1e9 / span
    rounds.setdefault(name, []).append({
        "cpu": cpu_clock, "xcpu": cpu_x, "ratio": cpu_clock / cpu_x if cpu_x > 0 else float("inf"),
        "wakeups": (cw1 - cw0) / span, "xwakeups": (xw1 - xw0) / span,
        "peak": peak_clock / 1024, "xpeak": peak_x / 1024,
        "bytes": cbytes, "xbytes": xbytes, "waits": cwaits, "xwaits": xwaits,
        "second": cmedian, "second_max": cmax,
    })
def median(rows, key):
    return statistics.median(r[key] for r in rows)
for name, rows in rounds.items():
    for i, r in enumerate(rows, 1):
        print(f"{name:9} round {i}: CPU {r['cpu']:.4f} % (xclock {r['xcpu']:.4f} %, ratio {r['ratio']:.2f})   "
              f"wake-ups/s {r['wakeups']:.2f} (xclock {r['xwakeups']:.2f})   peak {r['peak']:.2f} MB (xclock {r['xpeak']:.2f})")
print()
print(f"Medians of {len(next(iter(rounds.values())))} rounds, each beside its own xclock:")
for name, rows in rounds.items():
    m = {key: median(rows, key) for key in rows[0]}
    print(f"{name:9} clock : CPU {m['cpu']:7.4f} %   wake-ups/s {m['wakeups']:5.2f} (traced {m['waits']:5.2f})   "
          f"peak {m['peak']:5.2f} MB   X bytes/s {m['bytes']:6.0f}")
    print(f"{'':9} xclock: CPU {m['xcpu']:7.4f} %   wake-ups/s {m['xwakeups']:5.2f} (traced {m['xwaits']:5.2f})   "
          f"peak {m['xpeak']:5.2f} MB   X bytes/s {m['xbytes']:6.0f}")
    print(f"{'':9} CPU ratio clock/xclock {m['ratio']:.2f}; first X write {m['second']:.1f} ms after the wall-clock "
          f"second (median; {max(r['second_max'] for r in rows):.1f} ms at most)")
    for key, limit in TARGETS.get(name, {}).items():
        label = {"ratio": "CPU ratio", "peak": "peak MB", "wakeups": "wake-ups/s"}[key]
        print(f"{'':9} target {label} <= {limit}: {m[key]:.2f} {'holds' if m[key] <= limit else 'MISSED'}")
PY

# A virtual hour on the headless screen: the CPU an hour of waiting costs without any waiting.
ticks=$(getconf CLK_TCK)
virtual_hour() {
  local folder=$1 runs=()
  for _ in 1 2 3; do
    # A shell runs the clock and then reads its own children's CPU (fields 16 and 17).
    /usr/bin/env OZR_PRESENTER=headless OZR_CLOCK=virtual:2026-03-01T13:04:05 OZR_RUN_FOR=3600 \
      bash -c '"$1/OZRClock" >/dev/null 2>&1; cat /proc/$$/stat' _ "$folder" >"$work/child.stat" || true
    runs+=("$(awk -v t="$ticks" '{printf "%.3f", ($16 + $17) / t}' "$work/child.stat")")
  done
  printf '%s\n' "${runs[@]}" | sort -n | sed -n 2p
}
echo "Headless virtual hour (median of 3): floating $(virtual_hour "$floating") s CPU, systray $(virtual_hour "$systray") s CPU"
echo "Load average at the end: $(load)"
