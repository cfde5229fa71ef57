#include "app/CommandLine.h"

#include "core/Version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Qt's own options, which the application object reads and takes off the
// command line when it is made (QGuiApplication, QApplication and the X11
// platform plug-in of Qt 6.4); each is accepted as -name or --name.
struct QtOption {
    const char *name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"geometry", true},
    {"qwindowicon", true},
    {"icon", true},
    {"qwindowtitle", true},
    {"title", true},
    {"session", true},
    {"reverse", false},
    {"testability", false},
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
    {"qmljsdebugger", true},
    {"display", true},
    {"name", true},
    {"visual", true},
    {"nograb", false},
    {"dograb", false},
};

const char kUsage[] = "Использование: vantrel [-h | --help] [-v | --version] [параметры Qt]\n";

void print(std::FILE *stream, const QString &text) { std::fputs(text.toUtf8().constData(), stream); }

// An answer on stdout that did not arrive (a full disk, a closed stdout) is
// a failure, as for any command-line program: 1, and a line on stderr.
int answer(const QString &text)
{
    print(stdout, text);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    const int error = errno;
    print(stderr,
          QStringLiteral("vantrel: не удалось записать в стандартный вывод: %1\n")
              .arg(QString::fromLocal8Bit(std::strerror(error))));
    return 1;
}

int fail(const QString &message)
{
    print(stderr, QStringLiteral("vantrel: %1\n").arg(message));
    print(stderr, QString::fromUtf8(kUsage).trimmed() + QStringLiteral("; подробнее: vantrel --help\n"));
    return 2;
}

QString helpText()
{
    return QString::fromUtf8(kUsage)
        + QStringLiteral("Турнир на выбывание для восьми игроков: имена, очки трёх раундов и победитель.\n"
                         "\n"
                         "Параметры:\n"
                         "  -h, --help     показать эту справку и выйти\n"
                         "  -v, --version  показать версию программы и выйти\n"
                         "\n"
                         "Принимаются и стандартные параметры Qt, например -platform, -display и -style.\n");
}

// The argument as typed (with its dashes) whose option is called `name`.
QString asTyped(const QString &name, const QStringList &arguments)
{
    for (const QString &a : arguments.mid(1)) {
        const QString option = a.section(QLatin1Char('='), 0, 0);
        if (option.startsWith(QLatin1Char('-'))
            && QStringView(option).mid(option.startsWith(QLatin1String("--")) ? 2 : 1) == name)
            return option;
    }
    return name;
}

// The parser's own messages are English; it fails in three ways, each of
// which names one option between quotes.
QString parseError(const QCommandLineParser &parser, const QStringList &arguments)
{
    if (!parser.unknownOptionNames().isEmpty())
        return QStringLiteral("неизвестный параметр «%1»")
            .arg(asTyped(parser.unknownOptionNames().first(), arguments));
    const QString error = parser.errorText();
    const QString option = error.section(QLatin1Char('\''), 1, 1);
    if (error.startsWith(QLatin1String("Missing value")))
        return QStringLiteral("после «%1» нужно значение").arg(option);
    return QStringLiteral("параметр «%1» не принимает значения").arg(option);
}

}  // namespace

CommandLine readCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform), not bundled letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOption &o : kQtOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(o.name), QString(),
                                            o.takesValue ? QStringLiteral("value") : QString()));

    CommandLine result;
    if (!parser.parse(arguments)) {
        result.exitCode = fail(parseError(parser, arguments));
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.exitCode = fail(QStringLiteral("лишний аргумент «%1»: программа не открывает файлов")
                                   .arg(parser.positionalArguments().first()));
        return result;
    }
    if (parser.isSet(help)) {
        result.exitCode = answer(helpText());
        return result;
    }
    if (parser.isSet(version)) {
        result.exitCode = answer(QStringLiteral("Vantrel %1\n").arg(QLatin1String(kProductVersion)));
        return result;
    }
    result.platform = parser.value(QStringLiteral("platform"));
    result.displayGiven = parser.isSet(QStringLiteral("display"));
    return result;
}
