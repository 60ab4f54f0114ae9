// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The publisher's web site, as the build was given it (VELMORA_SITE): what the programs'
// links open and the host their notices and link labels name.
#pragma once

#include <QString>

namespace site {

// The site's address ("http://www.example.com"), followed by `path` ("/refer/").
QString address(const char* path = "");

// The site's host ("www.example.com").
QString host();

}  // namespace site
