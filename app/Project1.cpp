// The program's entry: start-up in its fixed order, the event loop, and the
// ordinary end. Commands end the program through the shell (app/Shell.h).
#include "app/Shell.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QIconEngine>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>

#include <exception>

namespace {

// A style icon fetched from the style the first time it is needed.
class DeferredStyleIcon : public QIconEngine {
public:
    DeferredStyleIcon(const QStyle *style, QStyle::StandardPixmap which, const QWidget *widget)
        : m_style(style), m_which(which), m_widget(widget) {}

    void paint(QPainter *p, const QRect &r, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(p, r, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QIconEngine *clone() const override { return new DeferredStyleIcon(*this); }

private:
    const QIcon &icon()
    {
        if (!m_loaded) {
            m_loaded = true;
            m_icon = m_style->standardIcon(m_which, nullptr, m_widget);
        }
        return m_icon;
    }

    const QStyle *m_style;
    QStyle::StandardPixmap m_which;
    QPointer<const QWidget> m_widget;
    QIcon m_icon;
    bool m_loaded = false;
};

// The desktop's own style, but the menu bar's overflow arrow, which this
// window never shows, is read only when it is drawn: reading it at start-up
// makes Qt load every image plug-in to learn the pictures' format.
class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        if (which == SP_ToolBarHorizontalExtensionButton && !option)
            return QIcon(new DeferredStyleIcon(baseStyle(), which, widget));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    // Qt aborts without a display; say why and end with 1 instead.
    if (!checkDisplay()) return 1;
    exitCleanlyOnPlatformFailure(true);
    QApplication app(argc, argv);
    exitCleanlyOnPlatformFailure(false);
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));

    readDecimalSeparator();
    // The title names the program's task-bar entry (WM_CLASS); no display
    // name, or Qt would append it to every window caption.
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("vantrel"));
    // The format is known: naming it keeps Qt from loading every image
    // plug-in to ask whether it can read these files. The 256-pixel picture
    // is for the installed icon theme; in the window's icon it cost a decode
    // and a 256 KiB X property at every start. A window manager that wants
    // the icon larger than 48 pixels scales it or takes the theme's.
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QImageReader reader(QStringLiteral(":/icons/vantrel-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);
    installShellServices();

    QString step = QStringLiteral("creating the main window");
    try {
        Form1 = new TForm1;
        setMainWindow(Form1);
        step = QStringLiteral("creating the about window");
        AboutBox = new TAboutBox(Form1);
        AboutBox->hide();
    } catch (...) {
        return reportStartupFailure(std::current_exception(), step);
    }

    showMainWindow(Form1);
    const int code = QApplication::exec();

    delete AboutBox;
    AboutBox = nullptr;
    delete Form1;
    Form1 = nullptr;
    return code;
}
