// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "shell/text/BidiText.h"

#include <algorithm>

namespace {

constexpr char16_t kLRE = 0x202A, kRLE = 0x202B, kPDF = 0x202C, kLRO = 0x202D, kRLO = 0x202E;
constexpr char16_t kLRI = 0x2066, kRLI = 0x2067, kFSI = 0x2068, kPDI = 0x2069;

// The bidi algorithm's deepest embedding level; controls past it are void.
constexpr std::size_t kMaxDepth = 125;

bool isIsolateInitiator(char16_t u) { return u == kLRI || u == kRLI || u == kFSI; }
bool isEmbeddingInitiator(char16_t u) { return u == kLRE || u == kRLE || u == kLRO || u == kRLO; }

// A paragraph separator of the bidi algorithm (class B).
bool endsParagraph(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || (u >= 0x1C && u <= 0x1E) || u == 0x85 || u == 0x2029;
}

// One paragraph of a user's text, isolated.
void appendIsolated(QString &out, QStringView paragraph)
{
    // A U+2069 that matches no initiator of the text would close ours:
    // each gets an initiator of its own at the start. Isolates the text
    // leaves open are closed before ours is.
    int unmatched = 0;
    int open = 0;
    for (const QChar c : paragraph) {
        const char16_t u = c.unicode();
        if (isIsolateInitiator(u)) {
            ++open;
        } else if (u == kPDI) {
            if (open > 0)
                --open;
            else
                ++unmatched;
        }
    }
    out += QChar(kFSI);
    out += QString(unmatched, QChar(kFSI));
    out += paragraph;
    out += QString(open, QChar(kPDI));
    out += QChar(kPDI);
}

}  // namespace

bool canReorderNeighbours(QStringView text)
{
    for (auto it = text.begin(); it != text.end(); ++it) {
        char32_t u = it->unicode();
        // Below the Hebrew block no character is right-to-left or a control.
        if (u < 0x0590)
            continue;
        if (it->isHighSurrogate() && it + 1 != text.end() && (it + 1)->isLowSurrogate()) {
            u = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
        switch (QChar::direction(u)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirLRE:
        case QChar::DirRLE:
        case QChar::DirLRO:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return true;
        default:
            break;
        }
    }
    return false;
}

QString isolated(const QString &text)
{
    if (!canReorderNeighbours(text))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !endsParagraph(text[i]))
            continue;
        appendIsolated(out, QStringView(text).mid(start, i - start));
        if (i < text.size())
            out += text[i];
        start = i + 1;
    }
    return out;
}

QString withUserTextIsolated(const QString &sentence, std::string_view before, std::string_view after)
{
    const QString head = QString::fromUtf8(before.data(), qsizetype(before.size()));
    const QString tail = QString::fromUtf8(after.data(), qsizetype(after.size()));
    if (sentence.size() < head.size() + tail.size() || !sentence.startsWith(head) || !sentence.endsWith(tail))
        return sentence;
    const QStringView user =
        QStringView(sentence).mid(head.size(), sentence.size() - head.size() - tail.size());
    if (!canReorderNeighbours(user))
        return sentence;
    return head + isolated(user.toString()) + tail;
}

void OpenDirectionControls::feed(QChar c)
{
    const char16_t u = c.unicode();
    // Most characters are none of the controls: one test lets them by.
    if (u > 0x2069 || (u > 0x85 && u < 0x2029))
        return;
    if (isIsolateInitiator(u) || isEmbeddingInitiator(u)) {
        if (m_open.size() < kMaxDepth)
            m_open.push_back(u);
        else
            ++m_overflow;
    } else if (u == kPDF) {
        if (m_overflow > 0)
            --m_overflow;
        else if (!m_open.empty() && isEmbeddingInitiator(m_open.back()))
            m_open.pop_back();
    } else if (u == kPDI) {
        // Closes its isolate and whatever was opened inside it.
        const auto isolate = std::find_if(m_open.rbegin(), m_open.rend(), isIsolateInitiator);
        if (isolate != m_open.rend()) {
            m_open.erase(std::next(isolate).base(), m_open.end());
            m_overflow = 0;
        }
    } else if (endsParagraph(c)) {
        m_open.clear();
        m_overflow = 0;
    }
}

QString OpenDirectionControls::reopening() const
{
    QString s;
    s.reserve(qsizetype(m_open.size()));
    for (const char16_t u : m_open)
        s += QChar(u);
    return s;
}
