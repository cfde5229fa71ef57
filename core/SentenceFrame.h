// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// The program's own words around a user's text in a sentence it builds, so
// that whoever shows the sentence knows which part the user wrote.

#include <string>
#include <string_view>

struct SentenceFrame {
    std::string_view before;
    std::string_view after;

    std::string around(std::string_view user) const
    {
        std::string s;
        s.reserve(before.size() + user.size() + after.size());
        s += before;
        s += user;
        s += after;
        return s;
    }  // a failed allocation unwinds through here; no text makes one fail
};
