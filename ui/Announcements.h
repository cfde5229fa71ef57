// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// The sentences the main window says through its announcer (ui/Announcer.h)
// after a command: every one of them is made in Announcements.cpp, from the
// table and the record of its rounds as the command left them.

#include <QString>

class RoundRecords;
class TBracket;

// The commands that say something afterwards.
enum class Announced {
    EnterNames,
    DecideRoundOne,
    DecideRoundTwo,
    DecideFinal,
    ApplyTournamentName,
    ApplyEntryFee,
    NewTournament,
    ReadTable,  // Ctrl+I: the tournament so far, read back; changes nothing
};

// What to say after `command` ran on `table` to its end (`completed`) or
// stopped at a score that did not convert; `records` is what the table's
// deciding operations wrote of how each round went. Empty where there is
// nothing to add: a decided final is told by its congratulation box.
// ReadTable says the whole tournament so far, whatever `completed`.
QString announcement(Announced command, bool completed, const TBracket &table, const RoundRecords &records);
