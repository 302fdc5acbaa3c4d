"""Orca, the screen reader, on a private desktop: what it says, read from its debug output.

Orca refuses to start beside another Orca of the same user, and `orca --replace` ends every
one of them; so each runs in a process namespace of its own, where it is alone, and ends
with it, speech-dispatcher included. Its speech goes to ALSA's null device: the sound server
that speech-dispatcher would pick by default can hang it where there is none.
"""
import os
import pty
import re
import select
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
from processes import descendants, end, end_pid  # noqa: E402

# "SPEECH OUTPUT: 'text'", perhaps followed by the voice or the state of the speech server.
SPOKEN = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*)'(?: voice=\S+)?(?:\{.*\})?$")


class Orca:
    def __init__(self, env, home, transcript):
        """env: the desktop's environment; home: an empty folder for Orca's and
        speech-dispatcher's settings and sockets; transcript: where Orca's debug output
        goes."""
        self.home = home
        self.transcript = transcript
        open(transcript, "w").close()
        os.makedirs(os.path.join(home, "config", "speech-dispatcher"), exist_ok=True)
        os.makedirs(os.path.join(home, "runtime"), mode=0o700, exist_ok=True)
        os.makedirs(os.path.join(home, "orca"), exist_ok=True)
        with open("/etc/speech-dispatcher/speechd.conf") as system:
            conf = system.read()
        with open(os.path.join(home, "config", "speech-dispatcher", "speechd.conf"), "w") as mine:
            mine.write(conf + '\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                       'DefaultModule espeak-ng\n')
        # The modules' settings are the system's, found beside the user's file.
        for sub in ("modules", "clients"):
            target = os.path.join(home, "config", "speech-dispatcher", sub)
            if not os.path.exists(target):
                os.symlink(os.path.join("/etc/speech-dispatcher", sub), target)
        self.env = dict(env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                        XDG_DATA_HOME=os.path.join(home, "data"),
                        XDG_RUNTIME_DIR=os.path.join(home, "runtime"),
                        XDG_CACHE_HOME=os.path.join(home, "cache"),
                        LC_ALL="C.UTF-8")
        self.lines = []
        self.buffer = b""

    def start(self, seconds=60):
        # Orca opens its debug file as a text file: on a terminal it writes each line at
        # once, into a file only in blocks.
        self.master, slave = pty.openpty()
        self.process = subprocess.Popen(
            ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child",
             "orca", "--disable", "braille", "--disable", "main-window", "--disable",
             "splash-window", "--user-prefs", os.path.join(self.home, "orca"),
             "--debug-file", "/dev/stdout"],
            env=self.env, stdin=subprocess.DEVNULL, stdout=slave, stderr=subprocess.DEVNULL)
        os.close(slave)
        started = lambda said: any(s.startswith("Screen reader on") for s in said)  # noqa: E731
        if not self.wait_for(started, seconds):
            last = " | ".join(self.raw()[-20:])
            self.stop()
            raise RuntimeError("Orca did not start: " + last)
        return self

    def raw(self):
        while select.select([self.master], [], [], 0)[0]:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                break
            if not chunk:
                break
            self.buffer += chunk
        *whole, self.buffer = self.buffer.split(b"\n")
        new = [line.decode(errors="replace").rstrip("\r") for line in whole]
        with open(self.transcript, "a") as transcript:
            transcript.writelines(line + "\n" for line in new)
        self.lines += new
        return self.lines

    def spoken(self):
        """All Orca has said, in the order of its own timestamps."""
        said = [m.groups() for m in map(SPOKEN.match, self.raw()) if m]
        return [text for _, text in sorted(said, key=lambda t: t[0])]

    def mark(self):
        return len(self.spoken())

    def said_since(self, mark):
        return self.spoken()[mark:]

    def wait_for(self, condition, seconds, mark=0):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if condition(self.spoken()[mark:]):
                return True
            if self.process.poll() is not None:
                return False
            time.sleep(0.05)
        return condition(self.spoken()[mark:])

    def settled(self, mark, quiet=1.5, seconds=20):
        """What Orca said since `mark` once it has said nothing new for `quiet` seconds."""
        deadline = time.monotonic() + seconds
        count, since = len(self.raw()), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.05)
            now = len(self.raw())
            if now != count:
                count, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                break
        return self.said_since(mark)

    def stop(self):
        # Orca itself, which the namespace's end follows; the namespace's launcher waits
        # for it and ignores SIGTERM meanwhile.
        for pid in descendants(self.process.pid)[:1]:
            end_pid(pid)
        end(self.process)
        os.close(self.master)
