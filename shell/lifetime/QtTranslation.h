// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// Qt's own words in Russian, whatever the locale: the fields' context menus,
// the names of keys, the buttons Qt labels itself.

#include <QString>

enum class QtCatalogue {
    Installed,
    Missing,  // not there: Qt's words stay English
    Unreadable,  // there, but it cannot be opened or read
};

// Installs Qt's Russian catalogue, qtbase_ru, from `folder` (Qt's own
// translations folder when empty) on the application; call it once a
// QApplication exists, before any window is built. A catalogue that is not
// there, or one that cannot be read, is told in one line on stderr, with
// the cause of the failure for the latter.
QtCatalogue installQtTranslation(const QString &folder = {});
