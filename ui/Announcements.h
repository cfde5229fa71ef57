// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// The sentences the main window says through its announcer (ui/Announcer.h)
// after a command: every one of them is made in Announcements.cpp, from the
// table as the command left it.

#include <QString>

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
// stopped at a score that did not convert. Empty where there is nothing to
// add: a decided final is told by its congratulation box. ReadTable says the
// whole tournament so far, whatever `completed`.
QString announcement(Announced command, bool completed, const TBracket &table);
