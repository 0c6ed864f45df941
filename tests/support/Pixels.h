// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures as a player without colour vision sees them: shades of grey, and how much of an
// area two pictures show clearly apart.

#include <QImage>
#include <QRect>
#include <QString>
#include <cmath>
#include <cstdlib>

// The grey of a colour, 0 black to 255 white, by the Rec. 709 weights on its stored values,
// as ImageMagick's -colorspace Gray makes it.
inline int GreyOf(QRgb colour) {
    return int(
        std::lround(0.2126 * qRed(colour) + 0.7152 * qGreen(colour) + 0.0722 * qBlue(colour)));
}

// Two greys this far apart are two shades a player tells apart at a glance, also when they
// were seen one after the other: about a fifth of the way from black to white.
constexpr int ClearlyApart = 48;

// How many pixels of an area two pictures show at least that many greys apart.
inline int PixelsApart(const QImage& a, const QImage& b, const QRect& area,
                       int levels = ClearlyApart) {
    int apart = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            apart += std::abs(GreyOf(a.pixel(x, y)) - GreyOf(b.pixel(x, y))) >= levels;
    return apart;
}

inline QString ColourName(QRgb colour) { return QColor(colour).name(); }
