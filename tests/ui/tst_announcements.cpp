// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// What the main window says after each command, as a function of the table
// and the record of its rounds: each row plays a command on a table and a
// record made by the real operations and compares the sentence, character
// for character. That the sentence reaches
// the screen reader is tst_form1_accessibility's.
#include "core/Bracket.h"
#include "core/RoundRecords.h"
#include "core/Score.h"
#include "ui/Announcements.h"

#include <QTest>

#include <array>
#include <map>
#include <string>

namespace {

// The Cyrillic literals below are read as UTF-8 bytes and decoded here. The parentheses matter:
// u8("...") calls this function, while u8"..." would be the language's own literal prefix.
QString u8(const char *s) { return QString::fromUtf8(s); }

// The order decides who meets whom: pairing n takes positions 2n-1 and 2n, so pairing 3 is Дина
// against Егор. The expected sentences rely on it.
constexpr std::array<const char *, 8> kNames = {"Анна", "Борис", "Вера",  "Глеб",
                                                "Дина", "Егор",  "Жанна", "Захар"};

// The input slots a row fills, by slot name and index from 1 ("RoundOneScore5").
using Slots = std::map<std::string, std::string>;

// Takes its base by value, so the shared sets stay as they are and rows can build on them freely.
// On a slot present in both, the text from more wins: with(kRoundOne, {{"RoundOneScore5", "abc"}})
// is round one with that one score replaced.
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
// The slots belong to the round one winners in order: Анна, Глеб, Егор, Жанна. They make sense
// only with the scores of kRoundOne, so a change there shifts who owns each score here.
const Slots kRoundTwo = {
    {"RoundTwoScore1", "1"}, {"RoundTwoScore2", "2"}, {"RoundTwoScore3", "5"}, {"RoundTwoScore4", "5"}};
// FinalScore1 is the score of the first pairing's winner, Глеб, and FinalScore2 that of Жанна.
const Slots kFinal = {{"FinalScore1", "4"}, {"FinalScore2", "3"}};

// Writes the named slots and leaves the others with what they hold, so a second call can change a
// few fields of a table already in use.
void fill(TBracket &t, const Slots &inputs)
{
    // Returns a reference into the table, so assigning to the result writes the field itself.
    const auto slot = [&t](const std::string &name) -> std::string & {
        // Spans view the table's own arrays, so no copy stands between the caller and the field.
        // No prefix here begins another, so their order does not matter.
        const std::pair<const char *, std::span<std::string>> numbered[] = {
            {"EntryName", t.EntryName},
            {"RoundOneScore", t.RoundOneScore},
            {"RoundTwoScore", t.RoundTwoScore},
            {"FinalScore", t.FinalScore}};
        // What follows the prefix is the index from 1: "RoundOneScore5" leaves "5" and reaches
        // element 4. The number must lie between 1 and the array's length, as nothing here checks
        // it.
        for (const auto &[prefix, array] : numbered)
            if (name.starts_with(prefix))
                return array[std::stoul(name.substr(std::string(prefix).size())) - 1];
        if (name == "TournamentName")
            return t.TournamentName;
        // A misspelt slot name ends the whole test program, instead of leaving a row that quietly
        // tests other input than it shows.
        if (name != "EntryFee")
            qFatal("no slot %s", name.c_str());
        return t.EntryFee;
    };
    for (const auto &[name, text] : inputs)
        slot(name) = text;
}

// Runs one command's operation as the window does, the record beside the
// table; its failure's message, empty when it ran to its end.
std::string run(TBracket &t, RoundRecords &records, Announced command)
{
    // Only a failed conversion becomes a message; another exception leaves this function. What the
    // operation had already put in the table and the record stays, and the sentences about
    // half-decided rounds are built from that.
    try {
        // There is no default branch, so a compiler that warns about unhandled enumerators can
        // point here when Announced grows.
        switch (command) {
        case Announced::EnterNames:
            t.EnterNames();
            break;
        case Announced::DecideRoundOne:
            t.DecideRoundOne(&records);
            break;
        case Announced::DecideRoundTwo:
            t.DecideRoundTwo(&records);
            break;
        // The returned value is dropped because the sentence is made from the table and the record
        // alone.
        case Announced::DecideFinal:
            (void)t.DecideFinal(&records);
            break;
        case Announced::ApplyTournamentName:
            t.ApplyTournamentName();
            break;
        case Announced::ApplyEntryFee:
            t.ApplyEntryFee();
            break;
        // The record goes along here too: a read back after this command must find no results
        // left.
        case Announced::NewTournament:
            t.NewTournament(&records);
            break;
        case Announced::ReadTable:  // changes nothing
            break;
        }
    } catch (const EConvertError &e) {
        return e.message();
    }
    return {};
}

using Commands = QList<Announced>;

}  // namespace

// QFETCH and addColumn carry values through QVariant, which needs these types known to the
// meta-type system. The alias also keeps the comma of std::map out of the macro's argument.
// Commands needs no line of its own, as Qt handles a QList of a known type by itself.
Q_DECLARE_METATYPE(Slots)
Q_DECLARE_METATYPE(Announced)

class tst_Announcements : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds the rows by the _data suffix and then runs afterEachCommand once for each row,
    // so the two names must change together.
    void afterEachCommand_data();
    void afterEachCommand();
    void readBackKeepsHowEachRoundWasDecided();
};

// Each row streams its values in the order of the columns below. All inputs are typed in before
// the first command runs, so a row may hold scores of rounds it never decides.
void tst_Announcements::afterEachCommand_data()
{
    QTest::addColumn<Slots>("inputs");
    QTest::addColumn<Commands>("before");  // run first, unheard
    QTest::addColumn<Announced>("command");
    QTest::addColumn<QString>("failure");  // the error's message, if it failed
    QTest::addColumn<QString>("spoken");  // empty: nothing

    using A = Announced;
    const Slots names = allNames();
    // The fixture's rounds as they are said after each and read back.
    const QString roundOne = u8("Итоги 1 раунда: во 2 раунд вышли Анна, Глеб, Егор, Жанна. "
                                "Пара 1: Анна — 3, Борис — 1. "
                                "Пара 2: ничья, 2 и 2, проходит второй игрок, Глеб. "
                                "Пара 3: Егор — 5, Дина — 0. "
                                "Пара 4: Жанна — 7, Захар — 4.");
    // The winner comes first with his own score, whatever his slot: Глеб holds RoundTwoScore2, yet
    // he is said before Анна.
    const QString roundTwo = u8("Итоги 2 раунда: в финал вышли Глеб, Жанна. "
                                "Пара 1: Глеб — 2, Анна — 1. "
                                "Пара 2: ничья, 5 и 5, проходит второй игрок, Жанна.");
    const QString final = u8("Финал: Глеб — 4, Жанна — 3. Чемпион: Глеб.");

    QTest::newRow("names copied") << names << Commands{} << A::EnterNames << QString()
                                  << u8("Имена внесены в таблицу.");
    // Places are counted from 1, as in the slot names.
    QTest::newRow("names with empty places")
        << with(names, {{"EntryName3", ""}, {"EntryName8", ""}}) << Commands{} << A::EnterNames << QString()
        << u8("Имена внесены в таблицу; пустые места: 3, 8.");

    QTest::newRow("round one, a tie among them")
        << with(names, kRoundOne) << Commands{A::EnterNames} << A::DecideRoundOne << QString() << roundOne;
    // A tie is judged by value but said as typed: "7" and "07" are equal, and both spellings are
    // kept.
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
        << u8("Итоги 1 раунда: во 2 раунд вышли Борис, Глеб, Егор, Захар. "
              "Пара 1: ничья, 1 и 1, проходит второй игрок, Борис. "
              "Пара 2: ничья, 7 и 07, проходит второй игрок, Глеб. "
              "Пара 3: ничья, 0 и 0, проходит второй игрок, Егор. "
              "Пара 4: ничья, -2 и -2, проходит второй игрок, Захар.");
    // The scores as typed, values that differ from their texts' order, a
    // name that looks like a placeholder.
    QTest::newRow("round one, scores as typed")
        << with(names,
                {{"EntryName1", "%1%2"},
                 {"RoundOneScore1", "10"},
                 {"RoundOneScore2", "9"},
                 {"RoundOneScore3", "2.50"},
                 {"RoundOneScore4", " 2.5"},
                 {"RoundOneScore5", "1e1"},
                 {"RoundOneScore6", "10"},
                 {"RoundOneScore7", "-1"},
                 {"RoundOneScore8", "-0.5"}})
        << Commands{A::EnterNames} << A::DecideRoundOne << QString()
        << u8("Итоги 1 раунда: во 2 раунд вышли %1%2, Глеб, Егор, Захар. "
              "Пара 1: %1%2 — 10, Борис — 9. "
              "Пара 2: ничья, 2.50 и  2.5, проходит второй игрок, Глеб. "
              "Пара 3: ничья, 1e1 и 10, проходит второй игрок, Егор. "
              "Пара 4: Захар — -0.5, Жанна — -1.");
    // No names are entered, yet the scores alone decide the round, and a placeholder stands
    // wherever a name would be.
    QTest::newRow("round one with no names")
        << kRoundOne << Commands{} << A::DecideRoundOne << QString()
        << u8("Итоги 1 раунда: во 2 раунд вышли без имени, без имени, без имени, без имени. "
              "Пара 1: без имени — 3, без имени — 1. "
              "Пара 2: ничья, 2 и 2, проходит второй игрок, без имени. "
              "Пара 3: без имени — 5, без имени — 0. "
              "Пара 4: без имени — 7, без имени — 4.");
    // Pairings 1 and 2 stay decided. Pairing 4 is left out although its scores are good, because
    // the round ends at the first score it cannot read.
    QTest::newRow("round one stopped in pairing 3")
        << with(names, with(kRoundOne, {{"RoundOneScore5", "abc"}})) << Commands{A::EnterNames}
        << A::DecideRoundOne << "'abc' is not a valid floating point value"
        << u8("1 раунд решён не до конца: во 2 раунд вышли Анна, Глеб. "
              "Пара 1: Анна — 3, Борис — 1. "
              "Пара 2: ничья, 2 и 2, проходит второй игрок, Глеб. "
              "Не принят счёт: Дина, пара 3.");
    // An empty score is an error, not a zero. With a single winner the verb turns singular,
    // "вышел".
    QTest::newRow("round one stopped in pairing 2, by a second score")
        << with(names, with(kRoundOne, {{"RoundOneScore4", ""}})) << Commands{A::EnterNames}
        << A::DecideRoundOne << "'' is not a valid floating point value"
        << u8("1 раунд решён не до конца: во 2 раунд вышел Анна. "
              "Пара 1: Анна — 3, Борис — 1. "
              "Не принят счёт: Глеб, пара 2.");
    // Both scores are bad, and the first one is reported, which fixes the order in which a
    // pairing's scores are converted.
    QTest::newRow("round one stopped at once")
        << with(names, with(kRoundOne, {{"RoundOneScore1", "x"}, {"RoundOneScore2", "y"}}))
        << Commands{A::EnterNames} << A::DecideRoundOne << "'x' is not a valid floating point value"
        << u8("1 раунд не решён. Не принят счёт: Анна, пара 1.");
    // The stop is the one of the round just decided, not an earlier round's.
    QTest::newRow("round one stopped after an earlier stop elsewhere")
        << with(names, with(kRoundOne, {{"RoundOneScore8", "8x"}, {"FinalScore1", "y"}}))
        << Commands{A::EnterNames, A::DecideFinal} << A::DecideRoundOne
        << "'8x' is not a valid floating point value"
        << u8("1 раунд решён не до конца: во 2 раунд вышли Анна, Глеб, Егор. "
              "Пара 1: Анна — 3, Борис — 1. "
              "Пара 2: ничья, 2 и 2, проходит второй игрок, Глеб. "
              "Пара 3: Егор — 5, Дина — 0. "
              "Не принят счёт: Захар, пара 4.");

    const Commands roundOneDone = {A::EnterNames, A::DecideRoundOne};
    // Holds the scores of round two as well, ready for the rows that decide it after roundOneDone.
    const Slots throughOne = with(names, with(kRoundOne, kRoundTwo));
    QTest::newRow("round two, a tie among them")
        << throughOne << roundOneDone << A::DecideRoundTwo << QString() << roundTwo;
    // A decimal comma is refused: "5,5" is not read as five and a half.
    QTest::newRow("round two stopped in pairing 2")
        << with(throughOne, {{"RoundTwoScore4", "5,5"}}) << roundOneDone << A::DecideRoundTwo
        << "'5,5' is not a valid floating point value"
        << u8("2 раунд решён не до конца: в финал вышел Глеб. "
              "Пара 1: Глеб — 2, Анна — 1. "
              "Не принят счёт: Жанна, пара 2.");
    QTest::newRow("round two stopped at once")
        << with(throughOne, {{"RoundTwoScore1", "-"}}) << roundOneDone << A::DecideRoundTwo
        << "'-' is not a valid floating point value" << u8("2 раунд не решён. Не принят счёт: Анна, пара 1.");

    const Commands roundTwoDone = {A::EnterNames, A::DecideRoundOne, A::DecideRoundTwo};
    const Slots throughTwo = with(throughOne, kFinal);
    // A final that ran to its end must give an empty sentence, while the row below shows that a
    // failed one is announced.
    QTest::newRow("final: the congratulation alone")
        << throughTwo << roundTwoDone << A::DecideFinal << QString() << QString();
    // The final has one pairing, so the player is named without a pairing number.
    QTest::newRow("final stopped by the second score")
        << with(throughTwo, {{"FinalScore2", "три"}}) << roundTwoDone << A::DecideFinal
        << u8("'три' is not a valid floating point value") << u8("Финал не решён. Не принят счёт: Жанна.");

    QTest::newRow("tournament name") << Slots{{"TournamentName", "Весенний кубок"}} << Commands{}
                                     << A::ApplyTournamentName << QString()
                                     << u8("Название турнира: Весенний кубок.");
    // An emptied name has a sentence of its own, not the usual one with nothing after the colon.
    QTest::newRow("tournament name emptied")
        << Slots{} << Commands{} << A::ApplyTournamentName << QString() << u8("Название турнира убрано.");
    QTest::newRow("fee") << Slots{{"EntryFee", "100"}} << Commands{} << A::ApplyEntryFee << QString()
                         << u8("Взнос за участие: 100с одного человека");
    QTest::newRow("new tournament") << throughTwo << roundTwoDone << A::NewTournament << QString()
                                    << u8("Новый турнир: все поля и таблица очищены.");

    // Ctrl+I: each round's last decision, in order, and the champion.
    const Commands finalDone = {A::EnterNames, A::DecideRoundOne, A::DecideRoundTwo, A::DecideFinal};
    QTest::newRow("read back, nothing yet")
        << Slots{} << Commands{} << A::ReadTable << QString() << u8("Итогов пока нет.");
    QTest::newRow("read back, names only")
        << names << Commands{A::EnterNames} << A::ReadTable << QString() << u8("Итогов пока нет.");
    // The scores of round two and the final are already typed in, but rounds not yet decided stay
    // out of the read back.
    QTest::newRow("read back after round one")
        << throughTwo << roundOneDone << A::ReadTable << QString() << roundOne;
    QTest::newRow("read back after round two")
        << throughTwo << roundTwoDone << A::ReadTable << QString() << roundOne + " " + roundTwo;
    // The final is said here in full, although deciding it gave no sentence.
    QTest::newRow("read back after the final")
        << throughTwo << finalDone << A::ReadTable << QString() << roundOne + " " + roundTwo + " " + final;
    QTest::newRow("read back after a tied final")
        << with(throughTwo, {{"FinalScore1", "3"}}) << finalDone << A::ReadTable << QString()
        << roundOne + " " + roundTwo + " "
            + u8("Финал: ничья, 3 и 3, побеждает второй игрок, Жанна. Чемпион: Жанна.");
    // The final fails among the commands run beforehand, where the message is dropped. Reading
    // back succeeds, so the failure column is empty while the sentence still tells of the stop.
    QTest::newRow("read back after a stopped final")
        << with(throughTwo, {{"FinalScore1", ""}}) << finalDone << A::ReadTable << QString()
        << roundOne + " " + roundTwo + " " + u8("Финал не решён. Не принят счёт: Глеб.");
    // The first score of pairing 3, "0", is good; the second stops the round, so Егор is named and
    // not Дина.
    QTest::newRow("read back after a stopped round one")
        << with(throughTwo, {{"RoundOneScore6", "5x"}}) << roundOneDone << A::ReadTable << QString()
        << u8("1 раунд решён не до конца: во 2 раунд вышли Анна, Глеб. "
              "Пара 1: Анна — 3, Борис — 1. "
              "Пара 2: ничья, 2 и 2, проходит второй игрок, Глеб. "
              "Не принят счёт: Егор, пара 3.");
    // With round one undecided no names have moved up, yet the scores decide round two. Round one
    // is passed over in silence.
    QTest::newRow("read back, round two before round one")
        << throughTwo << Commands{A::EnterNames, A::DecideRoundTwo} << A::ReadTable << QString()
        << u8("Итоги 2 раунда: в финал вышли без имени, без имени. "
              "Пара 1: без имени — 2, без имени — 1. "
              "Пара 2: ничья, 5 и 5, проходит второй игрок, без имени.");
    QTest::newRow("read back after a new tournament")
        << throughTwo
        << Commands{A::EnterNames, A::DecideRoundOne, A::DecideRoundTwo, A::DecideFinal, A::NewTournament}
        << A::ReadTable << QString() << u8("Итогов пока нет.");
}

// The read back tells how each round was decided, not what the fields hold
// now: a winner is said with the scores and names that made it.
void tst_Announcements::readBackKeepsHowEachRoundWasDecided()
{
    TBracket table;
    RoundRecords records;
    fill(table, with(allNames(), kRoundOne));
    table.EnterNames();
    table.DecideRoundOne(&records);
    const QString before = announcement(Announced::ReadTable, true, table, records);
    // Deciding again with these scores would turn pairing 1 to Борис, 0 to 1, and the new text in
    // RoundOneScore4 would change pairing 2's sentence from a tie to 2 and 9.
    fill(table, {{"EntryName1", "Новенький"}, {"RoundOneScore1", "0"}, {"RoundOneScore4", "9"}});
    // Puts the new name into the table without deciding the round again, so the record alone still
    // knows Анна.
    table.EnterNames();
    QCOMPARE(announcement(Announced::ReadTable, true, table, records), before);
    // Two equal sentences could both be the one for no results, so this checks that the first
    // really told of the round.
    QVERIFY(before.contains(u8("Пара 1: Анна — 3, Борис — 1.")));
}

void tst_Announcements::afterEachCommand()
{
    QFETCH(Slots, inputs);
    QFETCH(Commands, before);
    QFETCH(Announced, command);
    QFETCH(QString, failure);
    QFETCH(QString, spoken);

    TBracket table;
    RoundRecords records;
    fill(table, inputs);
    // Failures here are dropped on purpose: some rows need an earlier command to stop, such as the
    // final with an unreadable score.
    for (Announced c : before)
        (void)run(table, records, c);
    const QString failed = QString::fromStdString(run(table, records, command));
    // Compared first, because a mismatch ends the row here and shows the wrong error rather than a
    // sentence that follows from it.
    QCOMPARE(failed, failure);
    // An empty message is the sign of success, so the announcement learns from it whether the
    // command ran to its end.
    QCOMPARE(announcement(command, failed.isEmpty(), table, records), spoken);
}

// Runs the tests without an application object, since nothing here needs an event loop or a
// window. The moc output is included below because the Q_OBJECT class lives in this source file.
QTEST_APPLESS_MAIN(tst_Announcements)
#include "tst_announcements.moc"
