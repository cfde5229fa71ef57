#!/usr/bin/python3
"""Waits until the running program's main window, read through AT-SPI as a
screen reader reads it, shows what the test expects.

    main_window.py SECONDS CONDITION...

A control is found by its place in the window (AT-SPI has no object names),
named as in the window's source: Label1, Edit15, BitBtn2...  Conditions:

    Label9=TEXT     the label shows TEXT (its accessible name)
    Edit1=TEXT      the field holds TEXT
    BitBtn5=TEXT    what a reader hears of the button (its caption, or the
                    name that tells it from another with the same caption)
    about:Edit9=TEXT  the control's accessible description is TEXT (a score
                    field's player, a table label's place)
    focus=Edit15    that control has the keyboard focus
    caption=TEXT    the main window's title
    box=TEXT        an open dialog of the program (a message box, also the
                    about window) shows TEXT in one of its labels
    nobox           no such dialog is open
    menu=TEXT       the menu item TEXT is highlighted (menu bar or drop-down)
    windows=N       the program shows N top-level windows (boxes included)

Polls until every condition holds, then exits 0; after SECONDS prints each
condition that does not hold, with what the window shows instead, and
exits 1.

    main_window.py --centre SECONDS NAME

prints the screen position "X Y" of the centre of a control (Label1...) or
of a showing menu item named NAME, or MENU>NAME for an item of a drop-down
menu, for a mouse click.

    main_window.py --set SECONDS FIELD=TEXT...
    main_window.py --press SECONDS BUTTON

drive the window through AT-SPI alone, where no keys or clicks can be sent
(Wayland): --set puts each text into its field (Edit1...) through the
field's EditableText, --press runs the Press action of a button (BitBtn1...,
or "box" for the one button of the open message box). Each waits up to
SECONDS for its controls to show."""
import sys
import time

import pyatspi

from atspi_util import text_of, walk

# Places (left, top) in the client area; the controls of the two panels are
# placed relative to their panel, Panel1 at (0, 0) and Panel2 at (168, 496).
P2 = (168, 496)
LAYOUT = {
    'Label1': ('label', 200, 72), 'Label2': ('label', 200, 96),
    'Label3': ('label', 200, 192), 'Label4': ('label', 200, 216),
    'Label5': ('label', 200, 312), 'Label6': ('label', 200, 336),
    'Label7': ('label', 200, 424), 'Label8': ('label', 200, 448),
    'Label9': ('label', 344, 80), 'Label10': ('label', 344, 208),
    'Label11': ('label', 344, 320), 'Label12': ('label', 344, 432),
    'Label13': ('label', 464, 128), 'Label14': ('label', 464, 352),
    'Label15': ('label', 568, 216), 'Label28': ('label', 496, 8),
    'Label30': ('label', 396, 472), 'Label31': ('label', 184, 8),
    'Label16': ('label', 16, 24), 'Label25': ('label', 64, 8),
    'Label26': ('label', 16, 296), 'Label29': ('label', 16, 392),
    'Edit1': ('text', 200, 40), 'Edit2': ('text', 200, 120),
    'Edit3': ('text', 200, 160), 'Edit4': ('text', 200, 240),
    'Edit5': ('text', 200, 280), 'Edit6': ('text', 200, 360),
    'Edit7': ('text', 200, 392), 'Edit8': ('text', 200, 472),
    'Edit9': ('text', 344, 48), 'Edit10': ('text', 344, 176),
    'Edit11': ('text', 344, 288), 'Edit12': ('text', 344, 400),
    'Edit13': ('text', 464, 96), 'Edit14': ('text', 464, 320),
    'Edit15': ('text', 24, 48), 'Edit16': ('text', 24, 72),
    'Edit17': ('text', 24, 96), 'Edit18': ('text', 24, 120),
    'Edit19': ('text', 24, 144), 'Edit20': ('text', 24, 168),
    'Edit21': ('text', 24, 192), 'Edit22': ('text', 24, 216),
    'Edit23': ('text', 16, 320), 'Edit24': ('text', 16, 416),
    'BitBtn1': ('push button', 16, 256), 'BitBtn5': ('push button', 40, 352),
    'BitBtn6': ('push button', 40, 448), 'BitBtn7': ('push button', 8, 544),
    'BitBtn2': ('push button', P2[0] + 8, P2[1] + 8),
    'BitBtn3': ('push button', P2[0] + 144, P2[1] + 8),
    'BitBtn4': ('push button', P2[0] + 384, P2[1] + 8),
}
BOX_ROLES = ('dialog', 'alert')


def corner(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def snapshot():
    """What the program shows now: {'caption', 'controls', 'focus', 'boxes',
    'menu', 'windows', 'centres'}, or None while it is not (or no longer) on
    the accessibility bus."""
    apps = [a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == 'Vantrel']
    if not apps:
        return None
    frames = [n for n in apps[0] if n is not None and n.getRoleName() == 'frame']
    if not frames:
        return None
    frame = frames[0]
    nodes = list(walk(frame))
    # The client area starts at the top-left corner of the left panel, under
    # the menu bar when there is one.
    fillers = [corner(n) for n in nodes if n.getRoleName() == 'filler']
    if not fillers:
        return None
    ox, oy = min(x for x, _ in fillers), min(y for _, y in fillers)
    by_place = {}
    focus = None
    menu = []
    centres = {}
    for n in nodes:
        role = n.getRoleName()
        if role == 'menu item' and showing(n):
            e = n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            at = (e.x + e.width // 2, e.y + e.height // 2)
            centres.setdefault(n.name, at)
            holder = n.parent.parent if n.parent is not None else None
            if holder is not None and holder.getRoleName() == 'menu item':
                centres[holder.name + '>' + n.name] = at
            if n.getState().contains(pyatspi.STATE_FOCUSED):
                menu.append(n.name)
        if role not in ('label', 'text', 'push button'):
            continue
        x, y = corner(n)
        by_place[(role, x - ox, y - oy)] = n
    controls = {}
    about = {}
    found = {}
    for name, key in LAYOUT.items():
        n = by_place.get(key)
        if n is None:
            continue
        found[name] = n
        controls[name] = text_of(n) if key[0] == 'text' else (n.name or '')
        about[name] = n.description or ''
        e = n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        centres[name] = (e.x + e.width // 2, e.y + e.height // 2)
        if n.getState().contains(pyatspi.STATE_FOCUSED):
            focus = name
    boxes = []
    windows = 0
    for top in apps[0]:
        if top is None or not showing(top):
            continue
        windows += 1
        if top.getRoleName() in BOX_ROLES:
            inside = list(walk(top))
            boxes.append([n.name or '' for n in inside if n.getRoleName() == 'label'])
            buttons = [n for n in inside if n.getRoleName() == 'push button']
            if len(buttons) == 1:
                found['box'] = buttons[0]
    return {'caption': frame.name or '', 'controls': controls, 'about': about, 'focus': focus, 'boxes': boxes,
            'menu': menu, 'windows': windows, 'centres': centres, 'nodes': found}


def check(cond, s):
    """None when the condition holds, else what is shown instead."""
    if s is None:
        return 'the program is not on the accessibility bus'
    if cond == 'nobox':
        return None if not s['boxes'] else 'open boxes show %r' % s['boxes']
    key, _, want = cond.partition('=')
    if key == 'menu':
        return None if want in s['menu'] else 'the highlighted menu items are %r' % s['menu']
    if key == 'windows':
        return None if str(s['windows']) == want else '%d windows are shown' % s['windows']
    if key == 'focus':
        return None if s['focus'] == want else 'the focus is on %r' % s['focus']
    if key == 'caption':
        return None if s['caption'] == want else 'the caption is %r' % s['caption']
    if key == 'box':
        return None if any(want in b for b in s['boxes']) else 'open boxes show %r' % s['boxes']
    if key.startswith('about:'):
        name = key[len('about:'):]
        if name not in s['about']:
            return '%s is not found at its place' % name
        have = s['about'][name]
        return None if have == want else '%s is described as %r' % (name, have)
    if key not in LAYOUT:
        return 'unknown control %r' % key
    if key not in s['controls']:
        return '%s is not found at its place' % key
    have = s['controls'][key]
    return None if have == want else '%s shows %r' % (key, have)


def centre(seconds, name):
    deadline = time.monotonic() + seconds
    while True:
        try:
            s = snapshot()
        except Exception:
            s = None
        if s is not None and name in s['centres']:
            print('%d %d' % s['centres'][name])
            return 0
        if time.monotonic() > deadline:
            print('no %r is shown' % name, file=sys.stderr)
            return 1
        time.sleep(0.2)


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == 'Press':
            return action.doAction(i)
    raise LookupError('%r has no Press action' % node.name)


def drive(seconds, verb, args):
    """Sets fields or presses a button once every control named is shown."""
    wanted = [a.partition('=')[0] for a in args]
    deadline = time.monotonic() + seconds
    while True:
        try:
            s = snapshot()
        except Exception:
            s = None
        nodes = s['nodes'] if s is not None else {}
        missing = [name for name in wanted if name not in nodes]
        if not missing:
            break
        if time.monotonic() > deadline:
            print('not shown: %s' % ' '.join(missing), file=sys.stderr)
            return 1
        time.sleep(0.2)
    if verb == '--press':
        press(nodes[wanted[0]])
        return 0
    for arg in args:
        name, _, text = arg.partition('=')
        if not nodes[name].queryEditableText().setTextContents(text):
            print('%s refused the text %r' % (name, text), file=sys.stderr)
            return 1
    return 0


# Every use waits for something to hold, so a longer bound only delays a
# failure; a walk of the tree takes seconds on two busy cores under the
# sanitizers, so no bound is shorter than this.
SHORTEST_WAIT = 30


def bound(arg):
    return max(float(arg), SHORTEST_WAIT)


def main():
    if sys.argv[1] == '--centre':
        return centre(bound(sys.argv[2]), sys.argv[3])
    if sys.argv[1] in ('--set', '--press'):
        return drive(bound(sys.argv[2]), sys.argv[1], sys.argv[3:])
    deadline = time.monotonic() + bound(sys.argv[1])
    conditions = sys.argv[2:]
    while True:
        try:
            s = snapshot()
        except Exception:  # a node may vanish while we read it
            s = None
        failed = [(c, check(c, s)) for c in conditions]
        failed = [(c, why) for c, why in failed if why is not None]
        if not failed:
            return 0
        if time.monotonic() > deadline:
            print('after %d s:' % bound(sys.argv[1]))
            for c, why in failed:
                print('not %s: %s' % (c, why))
            return 1
        time.sleep(0.2)


if __name__ == '__main__':
    sys.exit(main())
