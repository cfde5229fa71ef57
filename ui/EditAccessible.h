// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// What screen readers see of a field (TEdit): what Qt shows of any line
// edit, its text, caret, selection and editing, with three differences.
//
// Qt 6.4 answers the question "which run of equal text attributes holds
// offset k" with the empty run (k, k). Orca joins the runs into the line it
// reads when the field takes the focus and ends that line where the last run
// ends, one character short: "12,5" was read "12,", a score of one digit not
// at all. Here a field's text is one run, the whole text, as it is drawn.
//
// And while the field takes or loses the focus it tells screen readers of no
// change of its own: Qt selects the whole text in its focus-in handling and
// drops the selection in its focus-out handling, both before it tells screen
// readers where the focus went, and Orca 43 speaks every change of selection
// of any field. A score field was heard "12,5 selected", then with its name
// "12,5 selected" again, and on leaving "Text unselected". The selection
// is heard once, with the field's name, when the focus arrives.
//
// And the word (or sentence) at the end of the text, where the caret stands
// after typing, is the last word: Qt 6.4's answer to that question never
// comes, and the program would stop answering anything.

// Makes every TEdit created from now on answer with this interface.
void installEditAccessible();
