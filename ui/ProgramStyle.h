// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

// The desktop's own style, with two savings at start-up:
// - the menu bar's overflow arrow, which the main window never shows, is
//   read only when it is drawn: reading it at start-up makes Qt load every
//   image plug-in to learn the pictures' format;
// - an input field (TEdit) without the focus gets only its base from the
//   style: it draws its own sunken edge over the outer two pixels, where the
//   style's antialiased frame would only be painted over.
class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
};
