// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// Decoding of JPEG data with libjpeg itself rather than Qt's image plugins,
// and the about window's picture that is built into the program.

#include <QByteArray>
#include <QImage>

#include <cstddef>

// Decodes a JPEG image into a QImage::Format_RGB888 image. Data that libjpeg
// cannot decode cleanly (corrupt, truncated, not a JPEG, or an image larger
// than maxJpegPixels) gives a null image; libjpeg's complaint goes to
// qWarning. Never ends the process.
QImage decodeJpeg(const unsigned char *data, std::size_t size);
QImage decodeJpeg(const QByteArray &data);

// The largest image decodeJpeg accepts, in pixels: a damaged header must not
// make us allocate gigabytes.
inline constexpr long long maxJpegPixels = 1LL << 26;

// The about window's picture, read from the resource ":/pictures/about.jpg"
// and decoded with decodeJpeg (316 × 238 pixels when intact).
QImage aboutPicture();
