#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
"""With one box of the program open, tries everything a screen reader's
user can do to the main window through AT-SPI, and checks that nothing took.

    behind_box.py TEXT

TEXT is a part of what the open box says. Every control of the main window
must be reported neither enabled nor sensitive; then every button is
pressed, a name field is given a new text, and every menu item (among them
"Новый турнир" and "Выход") is pressed. Afterwards the program must still
run with the same box and no other window, and the window must show what it
showed before."""
import sys
import time

import pyatspi

from main_window import KNOWN_BY, press, snapshot
from atspi_util import walk

WAIT = 30


def wait_for(what, ok):
    deadline = time.monotonic() + WAIT
    while True:
        try:
            s = snapshot()
        except Exception:  # a node may vanish while we read it
            s = None
        if s is not None and ok(s):
            return s
        if time.monotonic() > deadline:
            sys.exit('waited %d s for %s; saw %r' % (WAIT, what, s and {k: s[k] for k in ('boxes', 'windows')}))
        time.sleep(0.2)


def answering(node):
    states = node.getState()
    return states.contains(pyatspi.STATE_ENABLED) or states.contains(pyatspi.STATE_SENSITIVE)


def main():
    text = sys.argv[1]
    before = wait_for('one box saying %r' % text,
                      lambda s: len(s['boxes']) == 1 and any(text in label for label in s['boxes'][0])
                      and len(s['nodes']) > len(KNOWN_BY) // 2)
    failures = []
    nodes = before['nodes']
    for name, node in sorted(nodes.items()):
        if name != 'box' and node.getRoleName() != 'label' and answering(node):
            failures.append('%s is reported enabled or sensitive behind the box' % name)
    if 'box' not in nodes or not answering(nodes['box']):
        failures.append("the box's own button is not reported enabled")

    for name in sorted(nodes):
        if name.startswith('BitBtn'):
            press(nodes[name])
    nodes['Edit15'].queryEditableText().setTextContents('Петров')
    apps = [a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == 'Vantrel']
    frame = [n for n in apps[0] if n is not None and n.getRoleName() == 'frame'][0]
    items = [n for n in walk(frame) if n.getRoleName() == 'menu item']
    if not any(n.name == 'Выход' for n in items):
        failures.append('no menu item "Выход" found: %r' % [n.name for n in items])
    # The items of the drop-down menus, the exits among them, before the
    # menu bar's own items, which would only open their menus.
    for item in sorted(items, key=lambda n: n.parent.getRoleName() == 'menu bar'):
        action = item.queryAction()
        for i in range(action.nActions):
            action.doAction(i)

    # What a press started would show by now: a box, a window, an end.
    time.sleep(1.5)
    after = wait_for('the program to answer again', lambda s: True)
    if len(after['boxes']) != 1:
        failures.append('%d boxes are open after the presses: %r' % (len(after['boxes']), after['boxes']))
    if after['windows'] != 2:
        failures.append('%d windows are shown after the presses, not the main window and the box'
                        % after['windows'])
    if after['menu']:
        failures.append('the menu items %r are highlighted' % after['menu'])
    for key in ('caption', 'controls'):
        if after[key] != before[key]:
            changed = after[key]
            if isinstance(changed, dict):
                changed = {k: (before[key].get(k), v) for k, v in changed.items() if before[key].get(k) != v}
            failures.append('the window changed behind the box (%s): %r' % (key, changed))
    if failures:
        print('\n'.join(failures))
        return 1
    print('behind the box %r: %d controls reported disabled, %d buttons and %d menu items pressed, '
          'a text set: nothing took' % (text, len(nodes) - 1, sum(n.startswith('BitBtn') for n in nodes),
                                        len(items)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
