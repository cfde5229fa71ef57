# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# What the X server holds of one process, for a failed wait to say why:
#   x_windows.py PID
# Every window whose _NET_WM_PID is PID, with its map state, whether a
# window manager framed it (its parent is not the root), WM_STATE,
# _NET_WM_STATE and its desktop; then the root's window manager hints.
import sys

from Xlib import X, display, error

pid = int(sys.argv[1])
d = display.Display()
root = d.screen().root
atom = d.intern_atom
MAP_STATES = {X.IsUnmapped: "unmapped", X.IsUnviewable: "unviewable", X.IsViewable: "viewable"}
WM_STATES = {0: "Withdrawn", 1: "Normal", 3: "Iconic"}


def prop(window, name):
    try:
        p = window.get_full_property(atom(name), X.AnyPropertyType)
    except error.XError:
        return None
    return list(p.value) if p is not None and not isinstance(p.value, (str, bytes)) else (p.value if p else None)


def text(window, name):
    value = prop(window, name)
    if isinstance(value, bytes):
        return value.decode("utf-8", "replace")
    return value


def names(atoms):
    return " ".join(d.get_atom_name(a) for a in atoms or [])


def describe(window, parent):
    try:
        attrs = window.get_attributes()
        geo = window.get_geometry()
    except error.XError:
        return "0x%x vanished" % window.id
    wm_state = prop(window, "WM_STATE")
    parts = [
        "0x%x %r" % (window.id, text(window, "_NET_WM_NAME") or text(window, "WM_NAME")),
        "%dx%d+%d+%d" % (geo.width, geo.height, geo.x, geo.y),
        MAP_STATES.get(attrs.map_state, str(attrs.map_state)),
    ]
    if attrs.override_redirect:
        parts.append("override-redirect")
    if parent.id == root.id:
        parts.append("parent root (not framed)")
    else:
        try:
            frame_state = MAP_STATES.get(parent.get_attributes().map_state, "?")
        except error.XError:
            frame_state = "vanished"
        parts.append("framed by 0x%x (%s)" % (parent.id, frame_state))
    parts.append("WM_STATE %s" % (WM_STATES.get(wm_state[0], wm_state[0]) if wm_state else "none"))
    parts.append("_NET_WM_STATE [%s]" % names(prop(window, "_NET_WM_STATE")))
    desktop = prop(window, "_NET_WM_DESKTOP")
    parts.append("desktop %s" % (desktop[0] if desktop else "none"))
    return ", ".join(parts)


found = []


def walk(window):
    try:
        children = window.query_tree().children
    except error.XError:
        return
    for child in children:
        if (prop(child, "_NET_WM_PID") or [None])[0] == pid:
            found.append(describe(child, window))
        walk(child)


walk(root)
print("windows of process %d: %d" % (pid, len(found)))
for line in found:
    print("  " + line)
check = prop(root, "_NET_SUPPORTING_WM_CHECK")
print("root: _NET_SUPPORTING_WM_CHECK %s, _NET_CURRENT_DESKTOP %s, _NET_NUMBER_OF_DESKTOPS %s"
      % (["0x%x" % w for w in check or []], prop(root, "_NET_CURRENT_DESKTOP"),
         prop(root, "_NET_NUMBER_OF_DESKTOPS")))
print("root: _NET_CLIENT_LIST %s" % ["0x%x" % w for w in prop(root, "_NET_CLIENT_LIST") or []])
try:
    focus = d.get_input_focus().focus
    print("focus: %s" % (("0x%x" % focus.id) if hasattr(focus, "id") else focus))
except error.XError:
    pass
