# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Waits until the window manager answers requests, not just until it has
# named itself:
#   wm_ready.py SECONDS
# openbox sets _NET_SUPPORTING_WM_CHECK at the start of its start-up; what
# reaches it from then until its event loop runs (a program's MapRequest)
# stays in its queue until some later event wakes it, so a window mapped in
# that gap is never framed. This asks for the frame extents of a window that
# is never mapped (_NET_REQUEST_FRAME_EXTENTS), again every 100 ms: a request
# that comes while openbox is in its loop wakes it, it answers, and from
# then on it handles each event as it comes. Nothing is mapped, so no
# window enters the client list or takes the focus.
import sys
import time

from Xlib import X, display, protocol

seconds = float(sys.argv[1])
d = display.Display()
root = d.screen().root
request = d.intern_atom("_NET_REQUEST_FRAME_EXTENTS")
extents = d.intern_atom("_NET_FRAME_EXTENTS")
probe = root.create_window(-100, -100, 1, 1, 0, 0, X.InputOnly, X.CopyFromParent,
                           event_mask=X.PropertyChangeMask)
deadline = time.monotonic() + seconds
sent = 0
while time.monotonic() < deadline:
    event = protocol.event.ClientMessage(window=probe, client_type=request, data=(32, [0, 0, 0, 0, 0]))
    root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    d.flush()
    sent += 1
    answer_by = min(deadline, time.monotonic() + 0.1)
    while time.monotonic() < answer_by:
        if probe.get_full_property(extents, X.AnyPropertyType) is not None:
            probe.destroy()
            d.sync()
            print("the window manager answered request %d" % sent)
            sys.exit(0)
        time.sleep(0.01)
print("no answer to %d requests for frame extents in %g s" % (sent, seconds))
sys.exit(1)
