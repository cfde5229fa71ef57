"""Reads the filled-in main window through AT-SPI, as a screen reader does,
and checks what it hears: labels by their shown text, fields by their
Russian names and their text, buttons by their captions."""
import sys
import time

import pyatspi

from atspi_util import text_of, walk


def find_app(name):
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    sys.exit('no application %r on the accessibility bus' % name)


app = find_app(sys.argv[1])
labels, fields, buttons = set(), {}, set()
for _ in range(50):
    nodes = list(walk(app))
    labels = {n.name for n in nodes if n.getRoleName() in ('label', 'static')}
    fields = {n.name: text_of(n) for n in nodes if n.getRoleName() in ('text', 'entry')}
    buttons = {n.name for n in nodes if n.getRoleName() == 'push button'}
    if len(fields) >= 24:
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
for caption in ['Внести в таблицу!', 'OK', 'Выход', 'Итоги 1 раунда', 'Итоги 2 раунда', 'Итог Турнира']:
    expect(caption in buttons, 'button %r not heard' % caption)

if failures:
    print('\n'.join(failures))
    print('labels heard:', sorted(labels))
    print('fields heard:', fields)
    print('buttons heard:', sorted(buttons))
    sys.exit(1)
print('heard %d labels, %d fields, %d buttons' % (len(labels), len(fields), len(buttons)))
