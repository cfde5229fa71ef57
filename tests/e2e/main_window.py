#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
"""Waits until the running program's main window, read through AT-SPI as a
screen reader reads it, shows what the test expects.

    main_window.py SECONDS CONDITION...

A control is found as a screen reader knows it (AT-SPI has no object names;
see KNOWN_BY), named as in the window's source: Label1, Edit15, BitBtn2...
Conditions:

    Label9=TEXT     the label shows TEXT (its accessible name)
    Edit1=TEXT      the field holds TEXT
    BitBtn5=TEXT    what a reader hears of the button (its caption, or the
                    name that tells it from another with the same caption);
                    since a button is known by that name, this holds once
                    the button shows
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

# How a screen reader knows each control: a field, a button and a label of
# fixed text by their names, a label of the table by its description (the
# place in the table it stands for: its name is the player it shows). The title line and the fee
# line say nothing of themselves but what they show, so these two alone are
# known by their places (left, top) in the client area.
KNOWN_BY = {
    'Edit15': ('text', 'name', 'Имя игрока 1'), 'Edit16': ('text', 'name', 'Имя игрока 2'),
    'Edit17': ('text', 'name', 'Имя игрока 3'), 'Edit18': ('text', 'name', 'Имя игрока 4'),
    'Edit19': ('text', 'name', 'Имя игрока 5'), 'Edit20': ('text', 'name', 'Имя игрока 6'),
    'Edit21': ('text', 'name', 'Имя игрока 7'), 'Edit22': ('text', 'name', 'Имя игрока 8'),
    'Edit23': ('text', 'name', 'Название турнира'), 'Edit24': ('text', 'name', 'Взнос за участие'),
    'BitBtn1': ('push button', 'name', 'Внести в таблицу!'),
    'BitBtn5': ('push button', 'name', 'OK: применить название турнира'),
    'BitBtn6': ('push button', 'name', 'OK: применить взнос'),
    'BitBtn7': ('push button', 'name', 'Выход'),
    'BitBtn2': ('push button', 'name', 'Итоги 1 раунда'),
    'BitBtn3': ('push button', 'name', 'Итоги 2 раунда'),
    'BitBtn4': ('push button', 'name', 'Итог Турнира'),
    'Label15': ('label', 'description', 'Победитель турнира'),
    'Label13': ('label', 'description', 'Финалист 1'), 'Label14': ('label', 'description', 'Финалист 2'),
    'Label16': ('label', 'name', 'Ввести имя игроков:'),
    'Label28': ('label', 'place', (496, 8)), 'Label30': ('label', 'place', (396, 472)),
}
for i in range(8):
    KNOWN_BY['Edit%d' % (i + 1)] = ('text', 'name', 'Счёт игрока %d в 1 раунде' % (i + 1))
    KNOWN_BY['Label%d' % (i + 1)] = (
        'label', 'description', '1 раунд, пара %d, %s игрок' % (i // 2 + 1, ('первый', 'второй')[i % 2]))
for i in range(4):
    KNOWN_BY['Edit%d' % (i + 9)] = ('text', 'name', 'Счёт победителя %d пары во 2 раунде' % (i + 1))
    KNOWN_BY['Label%d' % (i + 9)] = (
        'label', 'description', '2 раунд, пара %d, %s игрок' % (i // 2 + 1, ('первый', 'второй')[i % 2]))
KNOWN_BY['Edit13'] = ('text', 'name', 'Счёт первого финалиста в финале')
KNOWN_BY['Edit14'] = ('text', 'name', 'Счёт второго финалиста в финале')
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
    known = {}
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
        known[(role, 'place', (x - ox, y - oy))] = n
        known.setdefault((role, 'name', n.name or ''), n)
        known.setdefault((role, 'description', n.description or ''), n)
    controls = {}
    about = {}
    found = {}
    for name, key in KNOWN_BY.items():
        n = known.get(key)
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
            return '%s is not found' % name
        have = s['about'][name]
        return None if have == want else '%s is described as %r' % (name, have)
    if key not in KNOWN_BY:
        return 'unknown control %r' % key
    if key not in s['controls']:
        return '%s is not found' % key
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
