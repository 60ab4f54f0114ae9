// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// What sets Dovrane and Pellisk apart. The one window class, frmMain, builds either program
// from one of the two descriptions below; everything not named here is common to both.
#pragma once

#include "ProgramStart.h"

#include <optional>
#include <span>

namespace viewers {

// A place inside a window or a frame, in twips as the layouts give it.
struct TwipsRect {
  int left;
  int top;
  int width;
  int height;
};

// A label of the heading; it sizes itself to its text.
struct HeadingLabel {
  const char* name;
  bool inBand;  // placed inside the white band (Frame1) rather than on the window
  TwipsRect place;
  const char* text;
  const char* fontFamily;  // null: the window font
  double pointSize;
  bool bold;
  std::optional<unsigned> colour;  // a Windows colour 0x00BBGGRR; none: the button-text colour
};

// A white band across the top of the window (Frame1) holding a picture (Image1).
struct WhiteBand {
  TwipsRect frame;
  const char* picture;  // resource path
  TwipsRect image;
  const char* imageToolTip;
};

struct Viewer {
  programstart::Identity identity;  // its title is the window's caption
  const char* pageFileName;  // in the temporary folder
  bool deletesPageFileOnClose;
  const char* iconFolder;  // resource folder of the 16, 32 and 48 pixel window icon images
  const char* backgroundPicture;  // resource path; null: the button-face colour
  std::optional<WhiteBand> band;
  std::span<const HeadingLabel> headingLabels;
  TwipsRect browserPane;
};

extern const Viewer kDovrane;
extern const Viewer kPellisk;

// The resources of a viewer program besides its page: its pictures and window icon.
inline constexpr const char* kDovraneBackground = ":/PICTURE/dovrane-background";
inline constexpr const char* kPelliskSmiley = ":/PICTURE/pellisk-smiley";

}  // namespace viewers
