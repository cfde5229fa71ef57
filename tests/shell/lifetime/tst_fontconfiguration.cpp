// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// fontconfig's configuration as the program loads it, on a worker beside
// QApplication's start: the same rules as fontconfig's own start, the user's
// files among them.
#include "shell/lifetime/FontConfiguration.h"
#include "tests/support/Installed.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace {

// An alias that only the user's own configuration knows.
constexpr char kUserAlias[] = "Vantrel Test Alias";
constexpr char kAliasedFace[] = "DejaVu Serif";

// The user's configuration folder, made up before fontconfig is loaded.
std::unique_ptr<QTemporaryDir> g_configHome;
std::unique_ptr<FontConfigurationLoad> g_load;
bool g_loaded = false;

// The file of the face that `config` picks for a fontconfig pattern.
std::string matchedFile(FcConfig *config, const char *query)
{
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(query));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern *match = FcFontMatch(config, pattern, &result);
    FcChar8 *file = nullptr;
    std::string found;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        found = reinterpret_cast<const char *>(file);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

std::set<std::string> configFiles(FcConfig *config)
{
    std::set<std::string> files;
    FcStrList *list = FcConfigGetConfigFiles(config);
    while (FcChar8 *file = FcStrListNext(list))
        files.insert(reinterpret_cast<const char *>(file));
    FcStrListDone(list);
    return files;
}

}  // namespace

class tst_FontConfiguration : public QObject {
    Q_OBJECT
public:
    // Before QApplication, as in the program.
    static void initMain()
    {
        g_configHome = std::make_unique<QTemporaryDir>();
        QDir(g_configHome->path()).mkpath("fontconfig");
        QFile conf(g_configHome->filePath("fontconfig/fonts.conf"));
        if (!conf.open(QIODevice::WriteOnly))
            qFatal("cannot write the user's fonts.conf");
        conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n"
                                  "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                  "<fontconfig><alias binding=\"same\"><family>%1</family>"
                                  "<prefer><family>%2</family></prefer></alias></fontconfig>\n")
                       .arg(kUserAlias, kAliasedFace)
                       .toUtf8());
        conf.close();
        qputenv("XDG_CONFIG_HOME", g_configHome->path().toLocal8Bit());
        // As the program does: loaded beside QApplication's start.
        qunsetenv("DESKTOP_STARTUP_ID");
        qunsetenv("XDG_ACTIVATION_TOKEN");
        g_load = std::make_unique<FontConfigurationLoad>();
    }

private slots:
    void initTestCase()
    {
        g_loaded = g_load->wait();
        QVERIFY(g_load->inBackground());
        const QString missing = missingFace(kAliasedFace, "fonts-dejavu-core");
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    void userAliasTakesEffect();
    void sameRulesAsFontconfigsOwnStart_data();
    void sameRulesAsFontconfigsOwnStart();
    void leavesDebuggingToFontconfig();
    void loadsAtOnceBesideAStartupId_data();
    void loadsAtOnceBesideAStartupId();
};

void tst_FontConfiguration::userAliasTakesEffect()
{
    QVERIFY(g_loaded);
    // Qt finds the configuration loaded and goes by the user's alias.
    QCOMPARE(QFontInfo(QFont(QString::fromLatin1(kUserAlias))).family(), QString::fromLatin1(kAliasedFace));
}

void tst_FontConfiguration::sameRulesAsFontconfigsOwnStart_data()
{
    QTest::addColumn<QByteArray>("query");
    for (const char *query :
         {kUserAlias, "sans-serif", "serif", "monospace", "MS Sans Serif", "Courier", "Courier New",
          "Times New Roman", "Liberation Mono:bold:pixelsize=13", "Arial:bold", "Helvetica:italic"})
        QTest::newRow(query) << QByteArray(query);
}

void tst_FontConfiguration::sameRulesAsFontconfigsOwnStart()
{
    QFETCH(QByteArray, query);
    QVERIFY(g_loaded);
    // The configuration fontconfig would have loaded for itself, beside the
    // current one the program loaded.
    FcConfig *own = FcInitLoadConfigAndFonts();
    QVERIFY(own);
    FcConfig *current = FcConfigGetCurrent();
    QVERIFY(own != current);
    QCOMPARE(configFiles(current), configFiles(own));
    const std::string file = matchedFile(current, query.constData());
    QVERIFY(!file.empty());
    QCOMPARE(file, matchedFile(own, query.constData()));
    FcConfigDestroy(own);
}

void tst_FontConfiguration::leavesDebuggingToFontconfig()
{
    // With FC_DEBUG set, fontconfig's own start prints the trace asked for.
    qputenv("FC_DEBUG", "1024");
    const bool loaded = loadFontConfiguration();
    qunsetenv("FC_DEBUG");
    QVERIFY(!loaded);
}

void tst_FontConfiguration::loadsAtOnceBesideAStartupId_data()
{
    // Qt's xcb platform and GTK take these out of the environment as they
    // start, which a worker reading it must not meet.
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<bool>("inBackground");
    QTest::newRow("no startup id") << QByteArray() << true;
    QTest::newRow("X11 startup notification") << QByteArray("DESKTOP_STARTUP_ID") << false;
    QTest::newRow("Wayland activation") << QByteArray("XDG_ACTIVATION_TOKEN") << false;
}

void tst_FontConfiguration::loadsAtOnceBesideAStartupId()
{
    QFETCH(QByteArray, variable);
    QFETCH(bool, inBackground);
    if (!variable.isEmpty())
        qputenv(variable.constData(), "launcher-1_TIME42");
    FontConfigurationLoad load;
    if (!variable.isEmpty())
        qunsetenv(variable.constData());
    QCOMPARE(load.inBackground(), inBackground);
    QVERIFY(load.wait());
    // Loaded again, the configuration still has the user's rule.
    QCOMPARE(matchedFile(FcConfigGetCurrent(), kUserAlias), matchedFile(FcConfigGetCurrent(), kAliasedFace));
}

QTEST_MAIN(tst_FontConfiguration)
#include "tst_fontconfiguration.moc"
