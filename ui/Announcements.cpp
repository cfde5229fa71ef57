// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "ui/Announcements.h"

#include "core/Bracket.h"

#include <QStringList>

#include <optional>
#include <span>
#include <string>

namespace {

// Every sentence, short as a screen-reader user wants it. %1, %2... are
// filled in by announcement() below.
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
    const char *rejectedInPairing = "Не принят счёт: %1, пара %2.";
    const char *rejectedInFinal = "Не принят счёт: %1.";
    const char *tournamentNamed = "Название турнира: %1.";
    const char *tournamentNameRemoved = "Название турнира убрано.";
    const char *newTournament = "Новый турнир: все поля и таблица очищены.";
    const char *noName = "без имени";
};
constexpr Texts kTexts;

QString tr8(const char *text) { return QString::fromUtf8(text); }

// A text the user typed, as it goes into a sentence.
QString userText(const std::string &text)
{
    return text.empty() ? tr8(kTexts.noName) : QString::fromStdString(text);
}

QString names(std::span<const std::string> texts)
{
    QStringList list;
    for (const std::string &s : texts)
        list << userText(s);
    return list.join(QStringLiteral(", "));
}

// A round seen through its slots: competitor k plays with score k, and
// pairing p's winner goes into winner p.
struct Round {
    BracketRound round;
    std::span<const std::string> competitors, winners;
    const char *decided;  // empty for the final
    const char *stopped;
    const char *notDecided;
};

Round roundOf(Announced command, const TBracket &t)
{
    switch (command) {
    case Announced::DecideRoundOne:
        return {BracketRound::One,      t.TableName,
                t.RoundOneWinner,       kTexts.roundOneDecided,
                kTexts.roundOneStopped, kTexts.roundOneNotDecided};
    case Announced::DecideRoundTwo:
        return {BracketRound::Two,      t.RoundOneWinner,       t.Finalist,
                kTexts.roundTwoDecided, kTexts.roundTwoStopped, kTexts.roundTwoNotDecided};
    default:
        return {BracketRound::Final,   t.Finalist, std::span(&t.Champion, 1), nullptr, nullptr,
                kTexts.finalNotDecided};
    }
}

QString decided(const Round &r) { return r.decided ? tr8(r.decided).arg(names(r.winners)) : QString(); }

// The pairings decided before the score that stopped the round, and that
// score's player, where the table kept them.
QString stopped(const Round &r, const TBracket &t)
{
    const std::optional<ScoreStop> stop = t.stopOf(r.round);
    const std::size_t done = stop ? stop->pairing : 0;
    QString sentence = done == 0
        ? tr8(r.notDecided)
        : tr8(r.stopped).arg(tr8(done == 1 ? kTexts.oneAdvanced : kTexts.severalAdvanced),
                             names(r.winners.first(done)));
    if (stop) {
        const QString player = userText(r.competitors[stop->score]);
        sentence += QLatin1Char(' ');
        sentence += r.winners.size() == 1
            ? tr8(kTexts.rejectedInFinal).arg(player)
            : tr8(kTexts.rejectedInPairing).arg(player, QString::number(done + 1));
    }
    return sentence;
}

QString namesEntered(const TBracket &t)
{
    QStringList gaps;
    for (std::size_t k = 0; k < t.TableName.size(); ++k)
        if (t.TableName[k].empty())
            gaps << QString::number(k + 1);
    return gaps.isEmpty() ? tr8(kTexts.namesEntered)
                          : tr8(kTexts.namesEnteredWithGaps).arg(gaps.join(QStringLiteral(", ")));
}

}  // namespace

QString announcement(Announced command, bool completed, const TBracket &table)
{
    switch (command) {
    case Announced::EnterNames:
        return namesEntered(table);
    case Announced::DecideRoundOne:
    case Announced::DecideRoundTwo:
    case Announced::DecideFinal: {
        const Round r = roundOf(command, table);
        return completed ? decided(r) : stopped(r, table);
    }
    case Announced::ApplyTournamentName:
        return table.TitleLine.empty() ? tr8(kTexts.tournamentNameRemoved)
                                       : tr8(kTexts.tournamentNamed).arg(userText(table.TitleLine));
    case Announced::ApplyEntryFee:
        // The fee line as the window shows it.
        return QString::fromStdString(table.FeeLine);
    case Announced::NewTournament:
        return tr8(kTexts.newTournament);
    }
    return {};
}
