#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# Draws Gostrel's three example pictures with ImageMagick: a strip of the messenger's
# conversation window, its notice band (an information icon on a pale yellow band with a
# thin dark border) reporting a contact's status, the contact's nickname at its start.
#
#   Image1.gif  429 x 20  one line; the rest of the notice reversed, reading right to left
#   Image2.gif  429 x 32  two lines in a monospaced typeface, a box glyph before the nickname
#   Image3.gif  429 x 46  two lines in a larger typeface, two glyphs before the nickname
#
# Each is drawn a second time at twice the size for high-DPI screens (Image1@2x.gif and so
# on): the same drawing, every length and type size doubled, so nothing is scaled up.
#
# Run it in this folder after changing it; the pictures it writes are committed beside it.
set -euo pipefail
cd "$(dirname "$0")"

fonts=/usr/share/fonts/truetype/dejavu
sans=$fonts/DejaVuSans.ttf
sans_bold=$fonts/DejaVuSans-Bold.ttf
mono=$fonts/DejaVuSansMono.ttf
mono_bold=$fonts/DejaVuSansMono-Bold.ttf
band='#FFFFE1'
border='#4B4B4B'
ink='#000000'
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

nickname='Jess'
notice=' is now Away and may not reply right away.'

# The scale the pictures are drawn at (1, or 2 for the "@2x" pictures), set by draw_pictures.
s=1

# scaled <draw>: a -draw text in the coordinates of the picture of scale 1, for the current
# scale. Scale 1 takes it as it is; a larger scale maps each pixel of scale 1 onto s x s
# pixels (lines and strokes grow with it).
scaled() {
  if [ "$s" -eq 1 ]; then
    printf '%s' "$1"
  else
    local offset
    offset=$(awk -v s="$s" 'BEGIN { print (s - 1) / 2 }')
    printf 'affine %s,0,0,%s,%s,%s %s' "$s" "$s" "$offset" "$offset" "$1"
  fi
}

# text <out.png> <font> <pointsize> <text>: the text alone on a transparent ground, at the
# current scale.
text() {
  convert -background none -fill "$ink" -font "$2" -pointsize "$(( $3 * s ))" label:"$4" "$1"
}

# information_icon <out.png> <diameter>: a blue disc with a white "i".
information_icon() {
  local d=$2 r c
  r=$(( d / 2 ))
  c=$(( (d - 1) / 2 ))
  convert -size "$(( d * s ))x$(( d * s ))" xc:none -fill '#2A64C8' -stroke '#173E86' \
    -draw "$(scaled "circle $c,$c $c,0")" -stroke none -fill white \
    -draw "$(scaled "rectangle $(( c - 1 )),$(( r / 2 - 1 )) $(( c + 1 )),$(( r / 2 + 1 ))")" \
    -draw "$(scaled "rectangle $(( c - 1 )),$(( r - 1 )) $(( c + 1 )),$(( d - r / 2 - 1 ))")" "$1"
}

# band <out.gif> <width> <height> <content.png> <icon size>: the notice band with the icon
# at the left and the content beside it, centred in height.
band() {
  local out=$1 w=$2 h=$3 content=$4 icon_size=$5
  information_icon "$scratch/icon.png" "$icon_size"
  convert -size "$(( w * s ))x$(( h * s ))" xc:"$band" -fill none -stroke "$border" \
    -draw "$(scaled "rectangle 0,0 $(( w - 1 )),$(( h - 1 ))")" \
    "$scratch/icon.png" -gravity West -geometry "+$(( 4 * s ))+0" -composite \
    "$content" -gravity West -geometry "+$(( (icon_size + 9) * s ))+0" -composite \
    -colors 32 "$out"
}

# draw_pictures <scale> <suffix>: the three pictures at that scale, named with the suffix.
draw_pictures() {
  s=$1
  local suffix=$2

  # The blank after the nickname (labels lose their leading blanks).
  convert -size "$(( 7 * s ))x1" xc:none "$scratch/gap7.png"
  convert -size "$(( 5 * s ))x1" xc:none "$scratch/gap5.png"

  # Picture 1: the nickname, then the rest of the notice reversed letter by letter.
  text "$scratch/n1.png" "$sans_bold" 11 "$nickname"
  text "$scratch/r1.png" "$sans" 11 "$(printf '%s' "$notice" | rev)"
  convert -background none "$scratch/n1.png" "$scratch/r1.png" -gravity South +append "$scratch/line1.png"
  band "Image1$suffix.gif" 429 20 "$scratch/line1.png" 14

  # Picture 2: a box glyph before the nickname, the notice in a monospaced typeface.
  convert -size "$(( 8 * s ))x$(( 13 * s ))" xc:none -fill none -stroke "$ink" -draw "$(scaled 'rectangle 1,2 6,11')" \
    "$scratch/box.png"
  text "$scratch/n2.png" "$mono_bold" 11 "$nickname"
  text "$scratch/r2.png" "$mono" 11 "is now Away and may not"
  text "$scratch/s2.png" "$mono" 11 "reply right away."
  convert -background none "$scratch/box.png" "$scratch/n2.png" "$scratch/gap7.png" "$scratch/r2.png" -gravity South +append "$scratch/top2.png"
  convert -background none "$scratch/top2.png" "$scratch/s2.png" -gravity West -append "$scratch/lines2.png"
  band "Image2$suffix.gif" 429 32 "$scratch/lines2.png" 16

  # Picture 3: two glyphs before the nickname (a Hangul syllable and a Thai digit, drawn
  # stroke by stroke), the notice in a larger typeface.
  convert -size "$(( 17 * s ))x$(( 19 * s ))" xc:none -fill none -stroke "$ink" -strokewidth 1.5 \
    -draw "$(scaled 'line 4,1 4,7')" -draw "$(scaled 'line 12,1 12,7')" -draw "$(scaled 'line 4,4 12,4')" \
    -draw "$(scaled 'line 4,7 12,7')" -draw "$(scaled 'line 1,10 15,10')" \
    -draw "$(scaled 'polyline 4,12 12,12 12,15 4,15 4,18 13,18')" "$scratch/syllable.png"
  convert -size "$(( 15 * s ))x$(( 19 * s ))" xc:none -fill none -stroke "$ink" -strokewidth 1.5 \
    -draw "$(scaled 'ellipse 7,12 5,5 0,360')" -draw "$(scaled 'ellipse 8,11 1.6,1.6 0,360')" \
    -draw "$(scaled 'line 12,12 12,7')" "$scratch/digit.png"
  text "$scratch/n3.png" "$sans_bold" 15 "$nickname"
  text "$scratch/r3.png" "$sans" 15 "is now Away and may not"
  text "$scratch/s3.png" "$sans" 15 "reply right away."
  convert -background none "$scratch/syllable.png" "$scratch/digit.png" "$scratch/n3.png" "$scratch/gap5.png" "$scratch/r3.png" \
    -gravity South +append "$scratch/top3.png"
  convert -background none "$scratch/top3.png" "$scratch/s3.png" -gravity West -append "$scratch/lines3.png"
  band "Image3$suffix.gif" 429 46 "$scratch/lines3.png" 18
}

draw_pictures 1 ""
draw_pictures 2 "@2x"

identify Image1.gif Image2.gif Image3.gif Image1@2x.gif Image2@2x.gif Image3@2x.gif
