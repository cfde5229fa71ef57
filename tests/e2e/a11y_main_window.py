"""Reads the filled-in main window through AT-SPI, as a screen reader does,
and checks what it hears: labels by their shown text, fields by their
Russian names and their text, buttons by their captions or, where two
captions are the same, by names that tell them apart.

    a11y_main_window.py APPLICATION [WINDOW]

With the X window id, also walks the window's Tab stops with the keyboard
and checks that no two of them sound alike (the same role and name)."""
import subprocess
import sys
import time

import pyatspi

from atspi_util import text_of, walk


# Bounds in seconds that a sanitizer build on two busy cores keeps within.
WAIT = 60


def find_app(name):
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    sys.exit('waited %d s for the application %r on the accessibility bus' % (WAIT, name))


app = find_app(sys.argv[1])
labels, fields, buttons = set(), {}, set()
deadline = time.monotonic() + WAIT
while True:
    nodes = list(walk(app))
    labels = {n.name for n in nodes if n.getRoleName() in ('label', 'static')}
    fields = {n.name: text_of(n) for n in nodes if n.getRoleName() in ('text', 'entry')}
    buttons = {n.name for n in nodes if n.getRoleName() == 'push button'}
    if len(fields) >= 24 or time.monotonic() > deadline:
        break
    time.sleep(0.1)

failures = []


def expect(ok, what):
    if not ok:
        failures.append(what)


for shown in ['Ввести имя игроков:', 'Опции', '1.', '8.', 'Название турнира', 'Взнос за участие:',
              'Иванов', 'Морозов', 'Кузнецов', 'Волков', 'Весенний кубок',
              'Взнос за участие: 500 руб. с одного человека', 'http://vantrel.test/']:
    expect(shown in labels, 'label %r not heard' % shown)
expected_fields = {'Имя игрока 1': 'Иванов', 'Имя игрока 8': 'Морозов',
                   'Счёт игрока 1 в 1 раунде': '3', 'Счёт победителя 2 пары во 2 раунде': '3',
                   'Счёт первого финалиста в финале': '5', 'Название турнира': 'Весенний кубок',
                   'Взнос за участие': '500 руб. '}
for name, text in expected_fields.items():
    expect(fields.get(name) == text, 'field %r reads %r, not %r' % (name, fields.get(name), text))
expect(len(fields) == 24, '%d fields, not 24' % len(fields))
for caption in ['Внести в таблицу!', 'OK: применить название турнира', 'OK: применить взнос', 'Выход',
                'Итоги 1 раунда', 'Итоги 2 раунда', 'Итог Турнира']:
    expect(caption in buttons, 'button %r not heard' % caption)


def focused_node(top):
    for n in walk(top):
        if n.getState().contains(pyatspi.STATE_FOCUSED):
            return n
    return None


def tab_walk(window):
    """The role, name and place of each Tab stop of the main window, read as
    the focus walks it with Tab, until it comes back to where it started."""
    frame = [n for n in app if n is not None and n.getRoleName() == 'frame'][0]
    subprocess.run(['xdotool', 'windowraise', window], check=True)
    subprocess.run(['xdotool', 'windowfocus', '--sync', window], check=True)
    stops, previous = [], None
    for _ in range(40):
        deadline = time.monotonic() + WAIT
        while True:
            node = focused_node(frame)
            if node is not None:
                e = node.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
                key = (node.getRoleName(), node.name or '', e.x, e.y)
                if key != previous:
                    break
            if time.monotonic() > deadline:
                failures.append('the focus did not move on after %d Tabs' % len(stops))
                return stops
            time.sleep(0.05)
        if stops and key == stops[0]:
            return stops
        stops.append(key)
        previous = key
        subprocess.run(['xdotool', 'key', 'Tab'], check=True)
    failures.append('the focus did not come back to where it started after 40 Tabs')
    return stops


if len(sys.argv) > 2:
    stops = tab_walk(sys.argv[2])
    expect(len(stops) == 31, '%d Tab stops, not 31' % len(stops))
    heard = {}
    for role, name, x, y in stops:
        heard.setdefault((role, name), []).append((x, y))
    for (role, name), places in heard.items():
        expect(len(places) == 1, 'the %s %r is heard at %d Tab stops, at %r' % (role, name, len(places), places))

if failures:
    print('\n'.join(failures))
    print('labels heard:', sorted(labels))
    print('fields heard:', fields)
    print('buttons heard:', sorted(buttons))
    sys.exit(1)
print('heard %d labels, %d fields, %d buttons' % (len(labels), len(fields), len(buttons)))
if len(sys.argv) > 2:
    print('walked %d Tab stops, each a different role and name' % len(stops))
