// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// The application shell, for the entry and for tests that drive it whole:
// the message boxes, the command boundary, the program's lifetime and the
// services behind them. Windows include the one header they need.

#include "shell/BidiText.h"
#include "shell/CaptionText.h"
#include "shell/CommandBoundary.h"
#include "shell/DecimalSeparator.h"
#include "shell/EmptyTitle.h"
#include "shell/EndRequests.h"
#include "shell/FieldText.h"
#include "shell/FontConfiguration.h"
#include "shell/InfoBoxLayout.h"
#include "shell/KeptPalette.h"
#include "shell/Lifetime.h"
#include "shell/MessageBoxes.h"
#include "shell/Mnemonics.h"
#include "shell/QtTranslation.h"
#include "shell/ScreenPlacement.h"
#include "shell/ScrollingText.h"
#include "shell/SessionBus.h"
#include "shell/StartupChecks.h"
#include "shell/TextFit.h"
