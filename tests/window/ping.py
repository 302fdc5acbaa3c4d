"""How long a window takes to answer: the window manager's _NET_WM_PING, sent after the
events to be answered. The X server queues it behind them, and the program sends it back
to the root window only once its event loop has handled everything before it."""
import select
import time

from Xlib import X, display
from Xlib.protocol import event


class Pinger:
    def __init__(self, display_name):
        self.x = display.Display(display_name)
        self.root = self.x.screen().root
        # The program sends the answer to the root window for StructureNotify listeners.
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        self.protocols = self.x.intern_atom("WM_PROTOCOLS")
        self.ping_atom = self.x.intern_atom("_NET_WM_PING")
        self.stamp = 0x5E000000  # apart from the window manager's own pings
        self.keymap_changes = 0  # every client hears of them, without asking

    def ping(self, window_id, seconds):
        """Seconds until the window answered, or None when it did not within `seconds`."""
        self.stamp += 1
        window = self.x.create_resource_object("window", window_id)
        window.send_event(event.ClientMessage(
            window=window, client_type=self.protocols,
            data=(32, [self.ping_atom, self.stamp, window_id, 0, 0])), event_mask=0)
        self.x.flush()
        start = time.monotonic()
        while True:
            while self.x.pending_events():
                reply = self.x.next_event()
                if reply.type == X.MappingNotify and reply.request != X.MappingPointer:
                    self.keymap_changes += 1
                if (reply.type == X.ClientMessage and reply.client_type == self.protocols
                        and list(reply.data[1][:2]) == [self.ping_atom, self.stamp]):
                    return time.monotonic() - start
            left = start + seconds - time.monotonic()
            if left <= 0:
                return None
            select.select([self.x.fileno()], [], [], left)

    def buttons_released(self):
        return not self.root.query_pointer().mask & (X.Button1Mask | X.Button2Mask |
                                                     X.Button3Mask)

    def windows_of(self, pid):
        """The managed windows of the process `pid`, from the window manager's client list."""
        clients = self.root.get_full_property(self.x.intern_atom("_NET_CLIENT_LIST"),
                                              X.AnyPropertyType)
        found = []
        for window_id in (clients.value if clients else []):
            window = self.x.create_resource_object("window", window_id)
            try:
                owner = window.get_full_property(self.x.intern_atom("_NET_WM_PID"),
                                                 X.AnyPropertyType)
            except Exception:  # gone in the meantime
                continue
            if owner and owner.value[0] == pid:
                found.append(window_id)
        return found
