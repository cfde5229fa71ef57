// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// Qt's own words in Russian, whatever the locale: the fields' context menus,
// the names of keys, the buttons Qt labels itself.

#include <QString>

// Installs Qt's Russian catalogue, qtbase_ru, from `folder` (Qt's own
// translations folder when empty) on the application; call it once a
// QApplication exists, before any window is built. Without the catalogue
// Qt's words stay English: one line on stderr says so, and it returns false.
bool installQtTranslation(const QString &folder = {});
