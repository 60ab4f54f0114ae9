// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// Dovrane: Valentine's Day nicknames for MSN Messenger.
#include "ViewerProgram.h"

int main(int argc, char** argv) { return viewers::runViewer(argc, argv, viewers::kDovrane); }
