#!/usr/bin/env python3
"""What a still screen costs to show.

Starts the program on the title in a window of its own Xvfb and reads from
/proc, over a few seconds, the processor time of the program's threads but the
game's (the busiest one: it polls for a key by design) and of the X server, in
percent of one core.

    scripts/idle_cpu.py [program] [seconds]
"""
import os
import subprocess
import sys
import time

program = sys.argv[1] if len(sys.argv) > 1 else "build/zavro"
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 6.0
ticks = os.sysconf("SC_CLK_TCK")


def cpu(stat_path):
    with open(stat_path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def threads(pid):
    result = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            result[tid] = cpu(f"/proc/{pid}/task/{tid}/stat")
        except OSError:
            pass
    return result


read_end, write_end = os.pipe()
xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                         "-nolisten", "tcp"], pass_fds=[write_end], stderr=subprocess.DEVNULL)
os.close(write_end)
display = os.read(read_end, 64).decode().strip()
game = subprocess.Popen([program], env={**os.environ, "DISPLAY": ":" + display})
try:
    time.sleep(2)
    before, server_before = threads(game.pid), cpu(f"/proc/{xvfb.pid}/stat")
    time.sleep(seconds)
    after, server_after = threads(game.pid), cpu(f"/proc/{xvfb.pid}/stat")
finally:
    game.kill()
    xvfb.kill()
deltas = sorted((after[t] - before.get(t, 0) for t in after), reverse=True)
game_thread, others = deltas[0], sum(deltas[1:])
server = server_after - server_before
percent = lambda t: 100.0 * t / ticks / seconds
print(f"game thread {percent(game_thread):.1f}%, other threads {percent(others):.1f}%, "
      f"X server {percent(server):.1f}%: still screen {percent(others + server):.1f}% of a core")
