// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "ui/JpegImage.h"

#include <QFile>
#include <QtGlobal>

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace {

// libjpeg's default error manager prints and calls exit(); ours jumps back
// into decodeInto instead, so bad data costs the picture and nothing else.
struct ErrorManager {
    jpeg_error_mgr pub;  // first, so that a j_common_ptr's err casts to us
    std::jmp_buf jump;
};

void reportMessage(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    qWarning("JPEG: %s", text);
}

[[noreturn]] void failDecoding(j_common_ptr cinfo)
{
    reportMessage(cinfo);
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}

// A warning means corrupt data (a damaged entropy segment, a missing end of
// image); libjpeg would carry on and yield a half-grey picture, which we
// would rather not show. Trace messages (level >= 0) are dropped.
void emitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        failDecoding(cinfo);
}

// Holds no object with a destructor, so that the long jump out of libjpeg
// back to the setjmp below skips nothing that needed cleaning up. The image
// lives in the caller.
bool decodeInto(jpeg_decompress_struct *cinfo, ErrorManager *errors, const unsigned char *data,
                std::size_t size, QImage *image)
{
    cinfo->err = jpeg_std_error(&errors->pub);
    errors->pub.error_exit = failDecoding;
    errors->pub.emit_message = emitMessage;
    errors->pub.output_message = reportMessage;
    if (setjmp(errors->jump)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    if (static_cast<long long>(cinfo->image_width) * cinfo->image_height > maxJpegPixels) {
        qWarning("JPEG: %ux%u is too large to decode", cinfo->image_width, cinfo->image_height);
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    cinfo->out_color_space = JCS_RGB;
    jpeg_start_decompress(cinfo);
    *image = QImage(static_cast<int>(cinfo->output_width), static_cast<int>(cinfo->output_height),
                    QImage::Format_RGB888);
    if (image->isNull() || cinfo->output_components != 3) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(cinfo->output_scanline));
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    // Reads on to the end-of-image marker, so that a file cut short after its
    // last scan is noticed too.
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    return true;
}

}  // namespace

QImage decodeJpeg(const unsigned char *data, std::size_t size)
{
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    QImage image;
    if (!decodeInto(&cinfo, &errors, data, size, &image))
        return {};
    return image;
}

QImage decodeJpeg(const QByteArray &data)
{
    return decodeJpeg(reinterpret_cast<const unsigned char *>(data.constData()),
                      static_cast<std::size_t>(data.size()));
}

QImage aboutPicture()
{
    QFile file(QStringLiteral(":/pictures/about.jpg"));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("The built-in about picture is missing");
        return {};
    }
    return decodeJpeg(file.readAll());
}
