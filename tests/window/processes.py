"""Starting the programs under test, and ending the processes a test started, by their
id: SIGTERM, then waiting for them."""
import os
import select
import signal
import subprocess
import time

# A cross-built program runs under the emulator that its build names in TETROLIN_EMULATOR
# (words split at blanks), as qemu-user for arm64; a native one runs as it is.
EMULATOR = os.environ.get("TETROLIN_EMULATOR", "").split()


def command(program, *args):
    """The command line that runs `program` with `args` on this machine."""
    return EMULATOR + [program, *args]


def end(process, seconds=10):
    """Ends a child process; SIGKILL only if it ignores SIGTERM for `seconds`."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=seconds)
        except Exception:
            process.kill()
            process.wait()
    return process.returncode


def exit_code(process, seconds=10):
    """The exit code of a child process that is ending, or None if it is still running
    after `seconds`."""
    try:
        return process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        return None


def start_announcing(args, seconds=10, **popen):
    """Starts a daemon that writes one line, its address, to the file descriptor that
    stands for "{fd}" in args; returns the process and the line, or ends the process and
    raises RuntimeError when no line came within `seconds`."""
    read, write = os.pipe()
    process = subprocess.Popen([a.replace("{fd}", str(write)) for a in args], pass_fds=[write],
                               **popen)
    os.close(write)
    line = b""
    while not line.endswith(b"\n"):
        chunk = os.read(read, 256) if select.select([read], [], [], seconds)[0] else b""
        if not chunk:
            os.close(read)
            end(process)
            raise RuntimeError(f"{args[0]} did not start")
        line += chunk
    os.close(read)
    return process, line.decode().strip()


def descendants(pid):
    """The ids of every process below `pid`, children first."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    # The command name stands in parentheses and may itself hold blanks.
                    parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                continue
            children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(0), []):
            found.append(child)
            todo.append(child)
    return found


def _running(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def end_pid(pid, seconds=10):
    """Ends a process that is not our child (it cannot be waited for): SIGTERM, then
    polls until it is gone or a zombie."""
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    deadline = time.monotonic() + seconds
    while _running(pid) and time.monotonic() < deadline:
        time.sleep(0.02)
    if _running(pid):
        os.kill(pid, signal.SIGKILL)
