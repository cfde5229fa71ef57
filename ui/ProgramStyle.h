#pragma once

#include <QProxyStyle>

// The desktop's own style, but the menu bar's overflow arrow, which the main
// window never shows, is read only when it is drawn: reading it at start-up
// makes Qt load every image plug-in to learn the pictures' format.
class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget) const override;
};
