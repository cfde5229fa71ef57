// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// Facts about the product that more than one window shows.

// The project has no web site of its own yet; this reserved name stands in
// until it has one, so that no real site is ever pointed at by mistake.
// dist/test.vantrel.Vantrel.metainfo.xml names the same address.
inline constexpr char kProductWebAddress[] = "http://vantrel.test/";
