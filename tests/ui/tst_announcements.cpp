// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// What the main window says after each command, as a function of the table:
// each row plays a command on a table made by the real operations and
// compares the sentence, character for character. That the sentence reaches
// the screen reader is tst_form1_accessibility's.
#include "core/Bracket.h"
#include "core/Score.h"
#include "ui/Announcements.h"

#include <QTest>

#include <array>
#include <map>
#include <string>

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

constexpr std::array<const char *, 8> kNames = {"Анна", "Борис", "Вера",  "Глеб",
                                                "Дина", "Егор",  "Жанна", "Захар"};
QString n(int seat) { return u8(kNames[seat - 1]); }

// The input slots a row fills, by slot name and index from 1 ("RoundOneScore5").
using Slots = std::map<std::string, std::string>;

Slots with(Slots s, const Slots &more)
{
    for (const auto &[name, text] : more)
        s[name] = text;
    return s;
}

Slots allNames()
{
    Slots s;
    for (std::size_t k = 0; k < kNames.size(); ++k)
        s["EntryName" + std::to_string(k + 1)] = kNames[k];
    return s;
}

// Round one 3-1, 2-2 (a tie: the second goes through), 0-5, 7-4: Анна, Глеб,
// Егор, Жанна. Round two 1-2, 5-5 (a tie): Глеб, Жанна. Final 4-3: Глеб.
const Slots kRoundOne = {{"RoundOneScore1", "3"}, {"RoundOneScore2", "1"}, {"RoundOneScore3", "2"},
                         {"RoundOneScore4", "2"}, {"RoundOneScore5", "0"}, {"RoundOneScore6", "5"},
                         {"RoundOneScore7", "7"}, {"RoundOneScore8", "4"}};
const Slots kRoundTwo = {
    {"RoundTwoScore1", "1"}, {"RoundTwoScore2", "2"}, {"RoundTwoScore3", "5"}, {"RoundTwoScore4", "5"}};
const Slots kFinal = {{"FinalScore1", "4"}, {"FinalScore2", "3"}};

void fill(TBracket &t, const Slots &inputs)
{
    const auto slot = [&t](const std::string &name) -> std::string & {
        const std::pair<const char *, std::span<std::string>> numbered[] = {
            {"EntryName", t.EntryName},
            {"RoundOneScore", t.RoundOneScore},
            {"RoundTwoScore", t.RoundTwoScore},
            {"FinalScore", t.FinalScore}};
        for (const auto &[prefix, array] : numbered)
            if (name.starts_with(prefix))
                return array[std::stoul(name.substr(std::string(prefix).size())) - 1];
        if (name == "TournamentName")
            return t.TournamentName;
        if (name != "EntryFee")
            qFatal("no slot %s", name.c_str());
        return t.EntryFee;
    };
    for (const auto &[name, text] : inputs)
        slot(name) = text;
}

// Runs one command's operation as the window does; its failure's message,
// empty when it ran to its end.
std::string run(TBracket &t, Announced command)
{
    try {
        switch (command) {
        case Announced::EnterNames:
            t.EnterNames();
            break;
        case Announced::DecideRoundOne:
            t.DecideRoundOne();
            break;
        case Announced::DecideRoundTwo:
            t.DecideRoundTwo();
            break;
        case Announced::DecideFinal:
            (void)t.DecideFinal();
            break;
        case Announced::ApplyTournamentName:
            t.ApplyTournamentName();
            break;
        case Announced::ApplyEntryFee:
            t.ApplyEntryFee();
            break;
        case Announced::NewTournament:
            t.NewTournament();
            break;
        }
    } catch (const EConvertError &e) {
        return e.message();
    }
    return {};
}

using Commands = QList<Announced>;

}  // namespace

Q_DECLARE_METATYPE(Slots)
Q_DECLARE_METATYPE(Announced)

class tst_Announcements : public QObject {
    Q_OBJECT
private slots:
    void afterEachCommand_data();
    void afterEachCommand();
};

void tst_Announcements::afterEachCommand_data()
{
    QTest::addColumn<Slots>("inputs");
    QTest::addColumn<Commands>("before");  // run first, unheard
    QTest::addColumn<Announced>("command");
    QTest::addColumn<QString>("failure");  // the error's message, if it failed
    QTest::addColumn<QString>("spoken");  // empty: nothing

    using A = Announced;
    const Slots names = allNames();
    const QString advancedOne = n(1) + ", " + n(4) + ", " + n(6) + ", " + n(7);

    QTest::newRow("names copied") << names << Commands{} << A::EnterNames << QString()
                                  << u8("Имена внесены в таблицу.");
    QTest::newRow("names with empty places")
        << with(names, {{"EntryName3", ""}, {"EntryName8", ""}}) << Commands{} << A::EnterNames << QString()
        << u8("Имена внесены в таблицу; пустые места: 3, 8.");

    QTest::newRow("round one, a tie among them")
        << with(names, kRoundOne) << Commands{A::EnterNames} << A::DecideRoundOne << QString()
        << u8("Итоги 1 раунда: во 2 раунд вышли ") + advancedOne + ".";
    QTest::newRow("round one, every pairing a tie")
        << with(names,
                {{"RoundOneScore1", "1"},
                 {"RoundOneScore2", "1"},
                 {"RoundOneScore3", "7"},
                 {"RoundOneScore4", "07"},
                 {"RoundOneScore5", "0"},
                 {"RoundOneScore6", "0"},
                 {"RoundOneScore7", "-2"},
                 {"RoundOneScore8", "-2"}})
        << Commands{A::EnterNames} << A::DecideRoundOne << QString()
        << u8("Итоги 1 раунда: во 2 раунд вышли ") + n(2) + ", " + n(4) + ", " + n(6) + ", " + n(8) + ".";
    QTest::newRow("round one with no names")
        << kRoundOne << Commands{} << A::DecideRoundOne << QString()
        << u8("Итоги 1 раунда: во 2 раунд вышли без имени, без имени, без имени, без имени.");
    QTest::newRow("round one stopped in pairing 3")
        << with(names, with(kRoundOne, {{"RoundOneScore5", "abc"}})) << Commands{A::EnterNames}
        << A::DecideRoundOne << "'abc' is not a valid floating point value"
        << u8("1 раунд решён не до конца: во 2 раунд вышли ") + n(1) + ", " + n(4) + u8(". Не принят счёт: ")
            + n(5) + u8(", пара 3.");
    QTest::newRow("round one stopped in pairing 2, by a second score")
        << with(names, with(kRoundOne, {{"RoundOneScore4", ""}})) << Commands{A::EnterNames}
        << A::DecideRoundOne << "'' is not a valid floating point value"
        << u8("1 раунд решён не до конца: во 2 раунд вышел ") + n(1) + u8(". Не принят счёт: ") + n(4)
            + u8(", пара 2.");
    QTest::newRow("round one stopped at once")
        << with(names, with(kRoundOne, {{"RoundOneScore1", "x"}, {"RoundOneScore2", "y"}}))
        << Commands{A::EnterNames} << A::DecideRoundOne << "'x' is not a valid floating point value"
        << u8("1 раунд не решён. Не принят счёт: ") + n(1) + u8(", пара 1.");
    // The stop is the one of the round just decided, not an earlier round's.
    QTest::newRow("round one stopped after an earlier stop elsewhere")
        << with(names, with(kRoundOne, {{"RoundOneScore8", "8x"}, {"FinalScore1", "y"}}))
        << Commands{A::EnterNames, A::DecideFinal} << A::DecideRoundOne
        << "'8x' is not a valid floating point value"
        << u8("1 раунд решён не до конца: во 2 раунд вышли ") + n(1) + ", " + n(4) + ", " + n(6)
            + u8(". Не принят счёт: ") + n(8) + u8(", пара 4.");

    const Commands roundOneDone = {A::EnterNames, A::DecideRoundOne};
    const Slots throughOne = with(names, with(kRoundOne, kRoundTwo));
    QTest::newRow("round two, a tie among them")
        << throughOne << roundOneDone << A::DecideRoundTwo << QString()
        << u8("Итоги 2 раунда: в финал вышли ") + n(4) + ", " + n(7) + ".";
    QTest::newRow("round two stopped in pairing 2")
        << with(throughOne, {{"RoundTwoScore4", "5,5"}}) << roundOneDone << A::DecideRoundTwo
        << "'5,5' is not a valid floating point value"
        << u8("2 раунд решён не до конца: в финал вышел ") + n(4) + u8(". Не принят счёт: ") + n(7)
            + u8(", пара 2.");
    QTest::newRow("round two stopped at once")
        << with(throughOne, {{"RoundTwoScore1", "-"}}) << roundOneDone << A::DecideRoundTwo
        << "'-' is not a valid floating point value"
        << u8("2 раунд не решён. Не принят счёт: ") + n(1) + u8(", пара 1.");

    const Commands roundTwoDone = {A::EnterNames, A::DecideRoundOne, A::DecideRoundTwo};
    const Slots throughTwo = with(throughOne, kFinal);
    QTest::newRow("final: the congratulation alone")
        << throughTwo << roundTwoDone << A::DecideFinal << QString() << QString();
    QTest::newRow("final stopped by the second score")
        << with(throughTwo, {{"FinalScore2", "три"}}) << roundTwoDone << A::DecideFinal
        << u8("'три' is not a valid floating point value")
        << u8("Финал не решён. Не принят счёт: ") + n(7) + ".";

    QTest::newRow("tournament name") << Slots{{"TournamentName", "Весенний кубок"}} << Commands{}
                                     << A::ApplyTournamentName << QString()
                                     << u8("Название турнира: Весенний кубок.");
    QTest::newRow("tournament name emptied")
        << Slots{} << Commands{} << A::ApplyTournamentName << QString() << u8("Название турнира убрано.");
    QTest::newRow("fee") << Slots{{"EntryFee", "100"}} << Commands{} << A::ApplyEntryFee << QString()
                         << u8("Взнос за участие: 100с одного человека");
    QTest::newRow("new tournament") << throughTwo << roundTwoDone << A::NewTournament << QString()
                                    << u8("Новый турнир: все поля и таблица очищены.");
}

void tst_Announcements::afterEachCommand()
{
    QFETCH(Slots, inputs);
    QFETCH(Commands, before);
    QFETCH(Announced, command);
    QFETCH(QString, failure);
    QFETCH(QString, spoken);

    TBracket table;
    fill(table, inputs);
    for (Announced c : before)
        (void)run(table, c);
    const QString failed = QString::fromStdString(run(table, command));
    QCOMPARE(failed, failure);
    QCOMPARE(announcement(command, failed.isEmpty(), table), spoken);
}

QTEST_APPLESS_MAIN(tst_Announcements)
#include "tst_announcements.moc"
