// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "ui/Announcements.h"

#include "core/Bracket.h"
#include "core/RoundRecords.h"

#include <QStringList>

#include <optional>
#include <span>
#include <string>

namespace {

// Every sentence, short as a screen-reader user wants it: the result first,
// then how it came about. A user's name cannot be declined, so it stands
// where the nominative does. %1, %2... are filled in below.
struct Texts {
    const char *namesEntered = "Имена внесены в таблицу.";
    const char *namesEnteredWithGaps = "Имена внесены в таблицу; пустые места: %1.";
    const char *roundOneDecided = "Итоги 1 раунда: во 2 раунд вышли %1.";
    const char *roundTwoDecided = "Итоги 2 раунда: в финал вышли %1.";
    const char *roundOneStopped = "1 раунд решён не до конца: во 2 раунд %1 %2.";
    const char *roundTwoStopped = "2 раунд решён не до конца: в финал %1 %2.";
    const char *roundOneNotDecided = "1 раунд не решён.";
    const char *roundTwoNotDecided = "2 раунд не решён.";
    const char *finalNotDecided = "Финал не решён.";
    const char *oneAdvanced = "вышел";
    const char *severalAdvanced = "вышли";
    // A pairing: the winner with the score, then the other player with his.
    const char *pairingWon = "Пара %1: %2 — %3, %4 — %5.";
    const char *pairingTied = "Пара %1: ничья, %2 и %3, проходит второй игрок, %4.";
    const char *finalWon = "Финал: %1 — %2, %3 — %4.";
    const char *finalTied = "Финал: ничья, %1 и %2, побеждает второй игрок, %3.";
    const char *champion = "Чемпион: %1.";
    const char *nothingDecided = "Итогов пока нет.";
    const char *rejectedInPairing = "Не принят счёт: %1, пара %2.";
    const char *rejectedInFinal = "Не принят счёт: %1.";
    const char *tournamentNamed = "Название турнира: %1.";
    const char *tournamentNameRemoved = "Название турнира убрано.";
    const char *newTournament = "Новый турнир: все поля и таблица очищены.";
    const char *noName = "без имени";
};
constexpr Texts kTexts;

QString utf8(const char *text) { return QString::fromUtf8(text); }

// A text the user typed, as it goes into a sentence.
QString userText(const std::string &text)
{
    return text.empty() ? utf8(kTexts.noName) : QString::fromStdString(text);
}

QString names(std::span<const PairingRecord> pairings)
{
    QStringList list;
    for (const PairingRecord &p : pairings)
        list << userText(p.winner());
    return list.join(QStringLiteral(", "));
}

// A round seen through the table: competitor k is the one whose score is
// score slot k; what each pairing's last decision found is in the record.
struct Round {
    BracketRound round;
    std::span<const std::string> competitors;
    const char *decided;  // none for the final: its box tells it
    const char *stopped;
    const char *notDecided;
};

Round roundOf(BracketRound round, const TBracket &t)
{
    switch (round) {
    case BracketRound::One:
        return {round, t.TableName, kTexts.roundOneDecided, kTexts.roundOneStopped,
                kTexts.roundOneNotDecided};
    case BracketRound::Two:
        return {round, t.RoundOneWinner, kTexts.roundTwoDecided, kTexts.roundTwoStopped,
                kTexts.roundTwoNotDecided};
    case BracketRound::Final:
        break;
    }
    return {round, t.Finalist, nullptr, nullptr, kTexts.finalNotDecided};
}

// One decided pairing, the scores as the table holds their texts.
QString pairing(const Round &r, std::size_t p, const PairingRecord &d)
{
    const QString firstScore = QString::fromStdString(d.firstScore);
    const QString secondScore = QString::fromStdString(d.secondScore);
    const bool final = r.round == BracketRound::Final;
    if (d.outcome == PairingOutcome::Equal) {
        const QString second = userText(d.secondName);
        return final ? utf8(kTexts.finalTied).arg(firstScore, secondScore, second)
                     : utf8(kTexts.pairingTied).arg(QString::number(p + 1), firstScore, secondScore, second);
    }
    const bool firstWon = d.outcome == PairingOutcome::FirstHigher;
    const QString winner = userText(firstWon ? d.firstName : d.secondName);
    const QString other = userText(firstWon ? d.secondName : d.firstName);
    const QString &winnerScore = firstWon ? firstScore : secondScore;
    const QString &otherScore = firstWon ? secondScore : firstScore;
    return final
        ? utf8(kTexts.finalWon).arg(winner, winnerScore, other, otherScore)
        : utf8(kTexts.pairingWon).arg(QString::number(p + 1), winner, winnerScore, other, otherScore);
}

// What the round's last decision found: who went through, each pairing it
// decided with its scores, and the score that stopped it, if one did.
QString roundResult(const Round &r, const RoundRecords &records)
{
    const std::optional<ScoreStop> stop = records.stopOf(r.round);
    const std::span<const PairingRecord> all = records.pairingsOf(r.round);
    const std::span<const PairingRecord> done = all.first(stop ? stop->pairing : all.size());
    QStringList parts;
    if (!stop && r.decided)
        parts << utf8(r.decided).arg(names(done));
    else if (stop && done.empty())
        parts << utf8(r.notDecided);
    else if (stop)
        parts << utf8(r.stopped).arg(utf8(done.size() == 1 ? kTexts.oneAdvanced : kTexts.severalAdvanced),
                                     names(done));
    for (std::size_t p = 0; p < done.size(); ++p)
        parts << pairing(r, p, done[p]);
    if (stop) {
        const QString player = userText(r.competitors[stop->score]);
        parts << (all.size() == 1
                      ? utf8(kTexts.rejectedInFinal).arg(player)
                      : utf8(kTexts.rejectedInPairing).arg(player, QString::number(done.size() + 1)));
    }
    return parts.join(QLatin1Char(' '));
}

// The tournament so far: each round's last decision, in order, and the
// champion once the final's ran to its end. A round not decided since the
// record was emptied is left out.
QString tournamentSoFar(const TBracket &t, const RoundRecords &records)
{
    QStringList parts;
    for (BracketRound round : {BracketRound::One, BracketRound::Two, BracketRound::Final}) {
        if (!records.stopOf(round) && records.pairingsOf(round).front().outcome == PairingOutcome::Undecided)
            continue;
        parts << roundResult(roundOf(round, t), records);
    }
    if (!records.stopOf(BracketRound::Final)
        && records.pairingsOf(BracketRound::Final).front().outcome != PairingOutcome::Undecided)
        parts << utf8(kTexts.champion).arg(userText(t.Champion));
    return parts.isEmpty() ? utf8(kTexts.nothingDecided) : parts.join(QLatin1Char(' '));
}

BracketRound roundOf(Announced command)
{
    switch (command) {
    case Announced::DecideRoundOne:
        return BracketRound::One;
    case Announced::DecideRoundTwo:
        return BracketRound::Two;
    default:
        return BracketRound::Final;
    }
}

QString namesEntered(const TBracket &t)
{
    QStringList gaps;
    for (std::size_t k = 0; k < t.TableName.size(); ++k)
        if (t.TableName[k].empty())
            gaps << QString::number(k + 1);
    return gaps.isEmpty() ? utf8(kTexts.namesEntered)
                          : utf8(kTexts.namesEnteredWithGaps).arg(gaps.join(QStringLiteral(", ")));
}

}  // namespace

QString announcement(Announced command, bool completed, const TBracket &table, const RoundRecords &records)
{
    switch (command) {
    case Announced::EnterNames:
        return namesEntered(table);
    case Announced::DecideRoundOne:
    case Announced::DecideRoundTwo:
    case Announced::DecideFinal: {
        const Round r = roundOf(roundOf(command), table);
        if (completed)  // a decided final is told by its box
            return command == Announced::DecideFinal ? QString() : roundResult(r, records);
        // Stopped by something else than a score: nothing was kept of it.
        if (!records.stopOf(r.round))
            return utf8(r.notDecided);
        return roundResult(r, records);
    }
    case Announced::ApplyTournamentName:
        return table.TitleLine.empty() ? utf8(kTexts.tournamentNameRemoved)
                                       : utf8(kTexts.tournamentNamed).arg(userText(table.TitleLine));
    case Announced::ApplyEntryFee:
        // The fee line as the window shows it.
        return QString::fromStdString(table.FeeLine);
    case Announced::NewTournament:
        return utf8(kTexts.newTournament);
    case Announced::ReadTable:
        return tournamentSoFar(table, records);
    }
    return {};
}
