// The application shell: message boxes, the command boundary, the two ends of
// the program and the process-wide services behind them.
#include "app/Shell.h"

#include "core/Score.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

#include <cxxabi.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <typeinfo>

namespace {

// Every modal box goes through runModal, which finishes by handing activation back to the window
// that was active before. runCommand wraps a window's command and sends a failure to ShowError, so
// exceptions stop there. The ordinary end runs from CloseMainWindow through the window's close
// event to MainWindowWatcher, which stops the event loop. Session end, SIGTERM and SIGHUP go
// straight to ExitNow, once installShellServices has connected them. State shared across the
// process is the main window pointer, the signal pipe and the saved message handler.
const QString kTitle = QStringLiteral("Vantrel");

// Turns null by itself when the window is destroyed, so boxOwner and CloseMainWindow need no
// notice of that.
QPointer<QWidget> g_mainWindow;

// ---- Layout of the information box ----

constexpr int textFlags = Qt::TextShowMnemonic | Qt::TextExpandTabs;

// n * num / den, with halves rounded up.
int scaled(int n, int num, int den) { return (n * num * 2 + den) / (den * 2); }

// Measures with the same flags that InfoText paints with: "&" markers take no width and tabs are
// expanded. If the two differed, lines would be cut off or the box would be too wide.
int lineWidth(const QFontMetrics &fm, const QString &line) { return fm.size(textFlags, line).width(); }

// Breaks at blanks only; a word wider than the limit keeps a line of its own.
QStringList wrapAtBlanks(const QFontMetrics &fm, QString text, int maxWidth)
{
    // CR LF pairs become plain LF, so no stray CR is measured or drawn.
    text.remove(QLatin1Char('\r'));
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        // split keeps empty parts, so the list has at least one entry and first() is valid even
        // for an empty paragraph. Repeated blanks give empty words and survive inside a line.
        const QStringList words = paragraph.split(QLatin1Char(' '));
        QString line = words.first();
        for (qsizetype i = 1; i < words.size(); ++i) {
            const QString candidate = line + QLatin1Char(' ') + words[i];
            if (lineWidth(fm, candidate) <= maxWidth) {
                line = candidate;
            } else {
                lines << line;
                // The blank at the break is dropped. With room for seven equal letters, "aaa bbb
                // ccc" gives "aaa bbb" and "ccc".
                line = words[i];
            }
        }
        lines << line;
    }
    return lines;
}

// A box without an owner falls back to the primary screen.
QScreen *screenOf(QWidget *w)
{
    if (w && w->screen()) return w->screen();
    return QGuiApplication::primaryScreen();
}

// Places a shown window, frame included, in the middle of `screen`.
void centreOn(QWidget *window, const QRect &screen)
{
    // The max keeps the top left corner on the screen when the window is larger than it. For a
    // screen starting at x 1920 and 1920 wide, a window 400 wide goes to 1920 + 760 = 2680.
    const QSize size = window->frameGeometry().size();
    window->move(screen.x() + std::max(0, (screen.width() - size.width()) / 2),
                 screen.y() + std::max(0, (screen.height() - size.height()) / 2));
}

// The text of the information box: drawn line by line exactly as measured,
// with the "&" markers shown as underlines. A QLabel, so that a screen reader
// finds static text named by what is shown.
class InfoText : public QLabel {
public:
    // The label's own text stays empty, because paintEvent draws the wrapped lines instead. The
    // accessible name is therefore the only place where a screen reader finds the words.
    InfoText(const QString &text, const QStringList &lines, int lineHeight, QWidget *parent)
        : QLabel(parent), m_lines(lines), m_lineHeight(lineHeight)
    {
        setObjectName("InfoText");
        setAccessibleName(withoutMnemonics(text));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        // Line i starts at i times the line height, the same step infoBoxGeometry used for the
        // text's height. With a height of 16 the third line starts at 32.
        for (qsizetype i = 0; i < m_lines.size(); ++i)
            p.drawText(QRect(0, int(i) * m_lineHeight, width(), m_lineHeight),
                       Qt::AlignLeft | Qt::AlignTop | textFlags, m_lines[i]);
    }

private:
    QStringList m_lines;
    int m_lineHeight;
};

class InfoBox : public QDialog {
public:
    InfoBox(QWidget *owner, const QFont &font, const QString &shown, const InfoBoxGeometry &g)
        : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                             | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    {
        setObjectName("InfoBox");
        setWindowTitle(kTitle);
        setWindowModality(Qt::ApplicationModal);
        setFont(font);
        setCursor(Qt::ArrowCursor);
        // The dialog is the parent of both children and deletes them.
        auto *text = new InfoText(shown, g.lines, g.v, this);
        text->setGeometry(g.text);
        auto *ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName("OK");
        ok->setGeometry(g.button);
        ok->setDefault(true);
        ok->setAutoDefault(true);
        ok->setFocus();
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        setAccessibleDescription(text->accessibleName());
        setFixedSize(g.box.size());
        // A first position from the client area alone; showEvent corrects it by the size of the
        // frame.
        setGeometry(g.box);
        m_screen = g.screen;
    }

protected:
    // The frame is known only once the box is shown: centre the whole box.
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        centreOn(this, m_screen);
    }

private:
    QRect m_screen;
};

// The error box: the stock message box, centred on the screen rather than
// over its owner.
class ErrorBox : public QMessageBox {
public:
    ErrorBox(QWidget *owner, const QString &text)
        : QMessageBox(QMessageBox::Critical, kTitle, text, QMessageBox::Ok, owner)
    {
        setObjectName("ErrorBox");
        setWindowModality(Qt::ApplicationModal);
    }

protected:
    // The box settles its size while it is being shown; keep it centred.
    void showEvent(QShowEvent *e) override
    {
        // Both handlers let the base class finish first, so that the size being centred is the
        // settled one.
        QMessageBox::showEvent(e);
        centreOn(this, screenOf(parentWidget())->geometry());
    }
    void resizeEvent(QResizeEvent *e) override
    {
        QMessageBox::resizeEvent(e);
        centreOn(this, screenOf(parentWidget())->geometry());
    }
};

// A modal box shows the arrow whatever the program's pointer was.
class ArrowCursor {
public:
    // Qt keeps override cursors on a stack, so each push needs exactly one pop. Copying is ruled
    // out because a copy would pop a second time.
    ArrowCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowCursor() { QApplication::restoreOverrideCursor(); }
    ArrowCursor(const ArrowCursor &) = delete;
    ArrowCursor &operator=(const ArrowCursor &) = delete;
};

// Runs a modal box over the active window and gives activation back after.
template <typename Box>
void runModal(Box &box, const QPointer<QWidget> &previous)
{
    {
        // The inner scope restores the program's pointer before the previous window is activated.
        ArrowCursor arrow;
        box.exec();
    }
    // exec runs a nested event loop in which the previous window may be hidden or destroyed, hence
    // the QPointer and the visibility test.
    if (previous && previous->isVisible() && previous != &box)
        previous->activateWindow();
}

// May return null, when no window is active and no main window is set; the box then has no parent.
QWidget *boxOwner()
{
    if (QWidget *active = QApplication::activeWindow()) return active;
    return g_mainWindow.data();
}

// ---- The main window's watcher ----

class MainWindowWatcher : public QObject {
public:
    // The window owns its watcher, so both go together and a queued check is dropped with them.
    explicit MainWindowWatcher(QWidget *window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched != m_window) return false;
        if (e->type() == QEvent::Close) {
            // The window may still refuse; look once its close has run, and
            // let the events already queued go first.
            QMetaObject::invokeMethod(this, [this] {
                // A window that refused to close is still visible, and the program goes on.
                if (m_window && !m_window->isVisible()) QCoreApplication::exit(0);
            }, Qt::QueuedConnection);
        } else if (e->type() == QEvent::WindowStateChange) {
            followMinimised();
        }
        return false;
    }

private:
    // The program is minimised as a whole: its other windows go while the
    // main window is minimised and come back as they were.
    void followMinimised()
    {
        // The state has already changed when this event arrives. Changes other than minimising,
        // such as maximising, take the second branch, where an empty list makes them harmless.
        if (m_window->isMinimized()) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                // Windows already hidden are not recorded, so restoring does not bring up one the
                // user had closed. Modal boxes are left alone.
                if (w == m_window || !w->isVisible() || w->windowModality() != Qt::NonModal) continue;
                m_hidden << w;
                w->hide();
            }
        } else {
            // The list is emptied before anything is shown, so events set off by show() cannot
            // work through it twice. Windows destroyed meanwhile are null and skipped.
            const auto hidden = std::exchange(m_hidden, {});
            for (const QPointer<QWidget> &w : hidden)
                if (w) w->show();
        }
    }

    QPointer<QWidget> m_window;
    QList<QPointer<QWidget>> m_hidden;
};

// ---- Process-wide services ----

int g_signalPipe[2] = {-1, -1};

void onEndSignal(int)
{
    // A signal can interrupt code that is about to read errno, and write may change it. Only
    // async-signal-safe calls may be made here. The pipe does not block: if it is full the byte is
    // lost, but those already in it wake the event loop.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

class LocaleWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // A filter on the application object sees the events of other objects too, so the receiver
        // is checked as well.
        if (e->type() == QEvent::LocaleChange && watched == QCoreApplication::instance())
            readDecimalSeparator();
        return false;
    }
};

// `failure` must not be null. Building the strings can itself throw, which is why runCommand
// guards its calls.
QString describe(std::exception_ptr failure, QString *kind = nullptr)
{
    auto demangle = [](const char *name) {
        int status = 0;
        // The demangled name comes from malloc and has to be released with free. If demangling
        // fails, the raw name is used.
        std::unique_ptr<char, void (*)(void *)> d(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
        return QString::fromUtf8(status == 0 && d ? d.get() : name);
    };
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        // typeid on the reference gives the type actually thrown, not std::exception.
        if (kind) *kind = demangle(typeid(e).name());
        return QString::fromUtf8(e.what());
    } catch (...) {
        // Reached by things not derived from std::exception: `throw 42` gives the kind "int".
        const std::type_info *t = abi::__cxa_current_exception_type();
        if (kind) *kind = t ? demangle(t->name()) : QStringLiteral("unknown");
        return QStringLiteral("Неизвестная ошибка");
    }
}

QtMessageHandler g_previousHandler = nullptr;

void fatalToExitCode(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_previousHandler) g_previousHandler(type, context, message);
    else std::fprintf(stderr, "%s\n", qPrintable(message));
    // Qt aborts once a handler returns from a fatal message, so the process has to end in here.
    // _Exit runs no destructors or atexit handlers on the half-built application, hence the
    // explicit flush.
    if (type == QtFatalMsg) {
        std::fputs("vantrel: cannot start: the display could not be opened\n", stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
}

} // namespace

// ---- Message boxes ----

QString withoutMnemonics(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Stepping over the marker takes the next character literally, so the second "&" of a pair is
    // not read as a new marker. "Tom && &Jerry&" becomes "Tom & Jerry".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;   // "&x" -> "x", "&&" -> "&"
        else if (text[i] == QLatin1Char('&')) continue;                 // a trailing marker
        out += text[i];
    }
    return out;
}

InfoBoxGeometry infoBoxGeometry(const QFontMetrics &fm, const QString &text, const QRect &screen)
{
    InfoBoxGeometry g;
    // The sample has 52 letters; 364 pixels give u = 7.
    g.u = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    g.v = fm.height();
    g.lines = wrapAtBlanks(fm, text, screen.width() / 2);
    // Measured after wrapping, since a single long word can exceed the half-screen limit.
    int textWidth = 0;
    for (const QString &line : g.lines) textWidth = std::max(textWidth, lineWidth(fm, line));
    const int textHeight = int(g.lines.size()) * g.v;
    // With u = 7, 87.5 rounds up to 88; the label's width plus 8 takes over when a font makes "OK"
    // wider than that.
    const int buttonWidth = std::max(scaled(g.u, 25, 2), fm.horizontalAdvance(QStringLiteral("OK")) + 8);
    const int buttonHeight = scaled(g.v, 7, 4);
    const int gap = scaled(g.v, 5, 4);
    const int clientWidth = std::max(textWidth, buttonWidth) + 4 * g.u;
    const int clientHeight = textHeight + gap + buttonHeight + 2 * g.v;
    g.text = QRect(2 * g.u, g.v, textWidth, textHeight);
    g.button = QRect(scaled(clientWidth - buttonWidth, 1, 2), g.v + textHeight + gap, buttonWidth, buttonHeight);
    g.screen = screen;
    g.box = QRect(screen.x() + std::max(0, (screen.width() - clientWidth) / 2),
                  screen.y() + std::max(0, (screen.height() - clientHeight) / 2), clientWidth, clientHeight);
    return g;
}

void ShowInfoBox(const QString &text)
{
    // Taken before the box exists, because showing the box changes the active window.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    QWidget *owner = boxOwner();
    // The same font is measured and set on the box; the layout would not fit with another.
    const QFont font = QApplication::font("QMessageBox");
    const InfoBoxGeometry g = infoBoxGeometry(QFontMetrics(font), text, screenOf(owner)->geometry());
    InfoBox box(owner, font, text, g);
    runModal(box, previous);
}

QString errorBoxText(const QString &message)
{
    const QByteArray bytes = message.toUtf8();
    // The cast matters where char is signed: bytes of non-ASCII letters would be negative and
    // compare below ".". Thus "abc" and "раунд" gain a full stop, while "abc!" and an empty
    // message stay as they are.
    if (!bytes.isEmpty() && static_cast<unsigned char>(bytes.back()) > '.')
        return message + QLatin1Char('.');
    return message;
}

void ShowError(const QString &message)
{
    const QPointer<QWidget> previous = QApplication::activeWindow();
    ErrorBox box(boxOwner(), errorBoxText(message));
    runModal(box, previous);
}

// ---- The command boundary ----

void runCommand(const std::function<void()> &command, const std::function<void()> &show) noexcept
{
    // The function is noexcept, so an exception leaving it would terminate the program; that is
    // why even the handlers are guarded. The first failure is kept: one from `show` is reported
    // only if the command itself succeeded. If describing a failure throws, no box appears.
    std::optional<QString> failure;
    try {
        command();
    } catch (...) {
        try { failure = describe(std::current_exception()); } catch (...) {}
    }
    if (show) {
        try {
            show();
        } catch (...) {
            try { if (!failure) failure = describe(std::current_exception()); } catch (...) {}
        }
    }
    // Comes last, so the window has been updated before the modal box blocks.
    if (failure) {
        try { ShowError(*failure); } catch (...) {}
    }
}

// ---- The two ends ----

void setMainWindow(QWidget *window)
{
    g_mainWindow = window;
    if (!window) return;
    // Only the main window's closing ends the program, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);
    // Each call adds another watcher, so call this once per window.
    window->installEventFilter(new MainWindowWatcher(window));
}

void clearEmptyTitle(QWidget *window)
{
#if QT_CONFIG(xcb)
    // winId() would create a native window for a widget that has none yet, so such widgets are
    // left alone.
    if (!window || !window->windowTitle().isEmpty() || !window->testAttribute(Qt::WA_WState_Created)) return;
    // Null when the program runs on a platform other than X11.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return;
    xcb_connection_t *c = x11->connection();
    auto atom = [c](const char *name) {
        // The 0 asks the server to create the atom if it does not exist. Waiting for the reply
        // costs a round trip, and the reply is freed with free.
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name);
        std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void *)> reply(xcb_intern_atom_reply(c, cookie, nullptr),
                                                                        std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    const xcb_atom_t netName = atom("_NET_WM_NAME");
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    if (netName == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE) return;
    // WM_NAME already holds the empty title; only the name a window manager
    // prefers got the application name.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), netName, utf8, 8, 0, nullptr);
    // xcb buffers requests; without the flush this one could wait until something else is sent.
    xcb_flush(c);
#else
    Q_UNUSED(window);
#endif
}

// Only asks: the window may refuse its close event. The exit code 0 comes from MainWindowWatcher.
void CloseMainWindow()
{
    if (g_mainWindow) g_mainWindow->close();
}

void ExitNow()
{
    // Nothing is asked or told: the windows go with the process and its
    // connection to the display.
    std::fflush(nullptr);
    // _Exit flushes no streams and runs no destructors, so buffered output would be lost without
    // the fflush before it.
    std::_Exit(0);
}

// ---- Start-up ----

char decimalSeparatorFor(const QLocale &locale)
{
    const QString point = locale.decimalPoint();
    // A German locale gives ','. The Arabic separator U+066B is not ASCII, so it gives '.'.
    if (point.size() == 1 && point[0].unicode() < 0x80) return char(point[0].unicode());
    return '.';
}

void readDecimalSeparator() { SetDecimalSeparator(decimalSeparatorFor(QLocale())); }

void installShellServices()
{
    // A second run would add a second filter and overwrite the pipe's descriptors.
    static bool installed = false;
    if (installed) return;
    installed = true;

    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new LocaleWatcher(app));

    // Logging off or shutting down: agree without asking and go at once.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, app, [](QSessionManager &) { ExitNow(); },
                     Qt::DirectConnection);

    // The same for SIGTERM and SIGHUP; the handler only writes a byte, the
    // event loop does the rest.
    if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    // The byte is never read back, because ExitNow does not return.
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [] { ExitNow(); });
    // The handlers go in last: until the pipe exists its descriptors are -1 and a signal's byte
    // would go nowhere.
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by these signals are restarted where the system allows it, instead
    // of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

void showMainWindow(QWidget *window)
{
    window->show();
    if (!window->isMinimized()) window->activateWindow();
}

bool checkDisplay()
{
    const QString platforms = qEnvironmentVariable("QT_QPA_PLATFORM");
    // One listed platform that needs no display is enough to pass: "xcb;offscreen" returns true.
    // Options after a colon are cut off before the name is compared.
    bool needsDisplay = true;
    bool mayUseWayland = platforms.isEmpty();
    for (const QString &entry : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0);
        if (name.startsWith(QLatin1String("wayland"))) mayUseWayland = true;
        else if (name != QLatin1String("xcb")) needsDisplay = false;   // offscreen, vnc, eglfs...
    }
    if (!needsDisplay) return true;
    // Only looks whether a variable is set; no connection is tried, so opening the display can
    // still fail later.
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Wayland clients try the socket wayland-0 when WAYLAND_DISPLAY is unset. It counts only if
    // Wayland may be chosen, so not for "xcb" alone.
    if (mayUseWayland && !runtime.isEmpty() && QFileInfo::exists(runtime + QLatin1String("/wayland-0"))) return true;
    std::fputs("vantrel: cannot start: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
    return false;
}

void exitCleanlyOnPlatformFailure(bool on)
{
    // Calls must alternate. Switching on twice in a row would store fatalToExitCode as its own
    // predecessor, and it would then call itself without end.
    if (on) g_previousHandler = qInstallMessageHandler(fatalToExitCode);
    else qInstallMessageHandler(g_previousHandler);
}

QString startupFailureText(std::exception_ptr failure, const QString &step)
{
    QString kind;
    const QString message = describe(failure, &kind);
    // The path is available only once an application object exists; before that the module stays
    // empty.
    const QString file = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    // The four values are put in by one call, so a "%1" inside the message is not taken for a
    // placeholder.
    return QStringLiteral("Exception %1 in module %2 while %3.\n%4").arg(kind, file, step, message);
}

int reportStartupFailure(std::exception_ptr failure, const QString &step)
{
    const QString text = startupFailureText(failure, step);
    // Written first, so the reason is on stderr even if the box cannot be shown.
    std::fprintf(stderr, "vantrel: %s\n", qPrintable(text));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), text, QMessageBox::Ok);
    box.setObjectName("ApplicationError");
    // Runs its own event loop, so it works before QApplication::exec, but a QApplication must
    // exist.
    box.exec();
    return 1;
}
