// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// A user's text inside the program's own sentence. A name can hold
// right-to-left letters or explicit direction controls (an override, U+202E,
// reverses everything after it up to the end of its paragraph): put as it
// is between the program's words, it would turn those words round too. Set
// apart as a directional isolate (U+2068 ... U+2069), it keeps its own order
// and leaves its neighbours theirs.

#include <QString>
#include <QStringView>

#include <string_view>
#include <vector>

// `text` as it may stand inside a sentence: each of its paragraphs, when the
// text holds any character that can reorder its neighbours, between U+2068
// and U+2069, with its own unclosed isolates closed and its unmatched
// U+2069 matched inside, so that none can reach past the isolate. A text
// without such a character comes back unchanged.
QString isolated(const QString &text);

// Whether `text` holds a right-to-left letter, an Arabic digit or an
// explicit direction control: only those can move what stands beside it.
bool canReorderNeighbours(QStringView text);

// `sentence`, made of the program's words `before`, a user's text and
// `after`, with the user's text isolated(). A sentence not of that shape
// comes back unchanged.
QString withUserTextIsolated(const QString &sentence, std::string_view before, std::string_view after);

// The explicit direction controls open at a place in a paragraph: fed the
// text character by character, it knows which embeddings, overrides and
// isolates are still open, so that a line or piece cut out of the paragraph
// can start with them again and be laid out as it stands in the whole.
class OpenDirectionControls {
public:
    void feed(QChar c);
    // The open initiators, outermost first; empty when none is open.
    QString reopening() const;
    bool empty() const { return m_open.empty(); }

private:
    std::vector<char16_t> m_open;
    int m_overflow = 0;  // initiators beyond the deepest level, as the bidi
        // algorithm counts them
};
