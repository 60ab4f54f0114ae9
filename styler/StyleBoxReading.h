// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// What a screen reader reads of Sarnique's style boxes: the whole text of each, also while
// a box lays out only the end of a long text.
#pragma once

// Makes every StyleBox answer screen readers with its whole text; call before the first box
// is read (a box's constructor does). Once is enough; later calls do nothing.
void letScreenReadersReadWholeStyleBoxes();
