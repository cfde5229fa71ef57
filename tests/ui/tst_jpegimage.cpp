// The libjpeg decoder and the built-in about picture: the picture decodes to
// the colours its script drew, and damaged data of every kind gives a null
// image instead of ending the process.

#include "ui/JpegImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTest>

#include <cstdlib>

namespace {

QByteArray aboutJpegBytes()
{
    QFile file(QStringLiteral(":/pictures/about.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Offset of the first byte after the start-of-scan header: the entropy data.
qsizetype entropyStart(const QByteArray &jpeg)
{
    // The search takes the first FF DA in the data and gives -1 when there is none, which the
    // callers check before they cut or flip anything.
    const qsizetype sos = jpeg.indexOf(QByteArrayLiteral("\xFF\xDA"));
    if (sos < 0)
        return -1;
    // The two bytes after the marker hold the header's length, high byte first, and that length
    // counts itself. For a scan of three components they are 00 0C, which is 12, so the data
    // starts at sos + 14. Without the unsigned casts a byte of 0x80 or more would turn negative
    // where char is signed and spoil the sum.
    const int length =
        (static_cast<unsigned char>(jpeg[sos + 2]) << 8) | static_cast<unsigned char>(jpeg[sos + 3]);
    return sos + 2 + length;
}

// Changes just the first occurrence of the marker, in its own copy of the data. Both markers are
// two bytes, so the offsets of everything else stay as they were. Data without the marker comes
// back unchanged.
QByteArray replacedMarker(QByteArray jpeg, const char *from, const char *to)
{
    const qsizetype at = jpeg.indexOf(QByteArray(from, 2));
    if (at >= 0)
        jpeg.replace(at, 2, QByteArray(to, 2));
    return jpeg;
}

// The seed is fixed by the caller, so a row holds the same bytes on each run and a failure can be
// repeated. `size` is the total with the prefix counted in; a prefix already that long is returned
// as it is.
QByteArray randomBytes(quint32 seed, qsizetype size, const QByteArray &prefix = {})
{
    QRandomGenerator random(seed);
    QByteArray bytes = prefix;
    while (bytes.size() < size)
        bytes.append(static_cast<char>(random.bounded(256)));
    return bytes;
}

}  // namespace

class tst_JpegImage : public QObject {
    Q_OBJECT
private slots:
    void aboutPictureHasItsColours_data();
    void aboutPictureHasItsColours();
    void matchesQtsOwnDecoder_data();
    void matchesQtsOwnDecoder();
    void damagedDataGivesNull_data();
    void damagedDataGivesNull();
    void flippedEntropyBytesDoNotEndTheProcess_data();
    void flippedEntropyBytesDoNotEndTheProcess();
    void oversizedHeaderIsRefused();
    void noDataGivesNull();
};

// The picture is 316 × 238, so x = 313 and y = 235 lie two pixels in from the right and bottom
// edges, as 2 does from the left and top.
void tst_JpegImage::aboutPictureHasItsColours_data()
{
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QColor>("colour");
    // Flat areas of tools/make-about-picture.py's drawing, away from edges,
    // with the colours of its palette.
    QTest::newRow("background, top left") << QPoint(2, 2) << QColor(18, 26, 46);
    QTest::newRow("background, top right") << QPoint(313, 2) << QColor(18, 26, 46);
    QTest::newRow("background, bottom left") << QPoint(2, 235) << QColor(6, 8, 16);
    QTest::newRow("first entry, green") << QPoint(41, 21) << QColor(40, 190, 100);
    QTest::newRow("third entry, red: the champion") << QPoint(41, 77) << QColor(225, 50, 45);
    QTest::newRow("last round-one winner, green") << QPoint(121, 203) << QColor(40, 190, 100);
    QTest::newRow("first finalist, red") << QPoint(193, 63) << QColor(225, 50, 45);
    QTest::newRow("trophy cup, gold") << QPoint(280, 120) << QColor(232, 182, 60);
    QTest::newRow("trophy plinth, dark gold") << QPoint(280, 164) << QColor(170, 120, 30);
}

void tst_JpegImage::aboutPictureHasItsColours()
{
    QFETCH(QPoint, place);
    QFETCH(QColor, colour);
    const QImage picture = aboutPicture();
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), QSize(316, 238));
    QCOMPARE(picture.format(), QImage::Format_RGB888);
    const QColor seen = picture.pixelColor(place);
    // The JPEG is lossy; in flat areas it stays within a few levels.
    const int tolerance = 6;
    // Each channel is judged on its own: for the top background's red of 18, anything from 12 to
    // 24 passes. The message gives the colour seen, as the failed condition alone would not show
    // it.
    QVERIFY2(
        std::abs(seen.red() - colour.red()) <= tolerance
            && std::abs(seen.green() - colour.green()) <= tolerance
            && std::abs(seen.blue() - colour.blue()) <= tolerance,
        qPrintable(QStringLiteral("seen %1, %2, %3").arg(seen.red()).arg(seen.green()).arg(seen.blue())));
}

void tst_JpegImage::matchesQtsOwnDecoder_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("the about picture") << aboutJpegBytes();
    // Odd widths leave padding at the end of each QImage row, which a decoder
    // that wrote its rows back to back would get wrong; grey images take
    // libjpeg's grey-to-RGB path.
    const struct {
        const char *name;
        QSize size;
        QImage::Format format;
    } made[] = {
        {"33 x 17 colour", {33, 17}, QImage::Format_RGB32},
        {"1 x 1 colour", {1, 1}, QImage::Format_RGB32},
        {"37 x 9 grey", {37, 9}, QImage::Format_Grayscale8},
    };
    // The rows take three bytes a pixel in RGB888 and QImage rounds them up to a multiple of four:
    // 33 pixels make 99 bytes in a row of 100, 37 make 111 in 112, and a single pixel makes 3 in
    // 4.
    for (const auto &m : made) {
        QImage image(m.size, QImage::Format_RGB32);
        // Each channel changes at its own rate along x, y or both, so swapped channels, shifted
        // rows or a mirrored picture would show up in the comparison.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixelColor(x, y, QColor((x * 37) % 256, (y * 53) % 256, ((x + y) * 29) % 256));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(image.convertToFormat(m.format).save(&buffer, "JPG", 90));
        QTest::newRow(m.name) << bytes;
    }
}

void tst_JpegImage::matchesQtsOwnDecoder()
{
    QFETCH(QByteArray, data);
    const QImage reference = QImage::fromData(data, "JPG");
    if (reference.isNull())
        QSKIP("Qt's JPEG plugin is not installed");
    const QImage ours = decodeJpeg(data);
    QVERIFY(!ours.isNull());
    QCOMPARE(ours.format(), QImage::Format_RGB888);
    // The comparison is exact, with no tolerance for loss, since both sides decode the same bytes.
    // Qt may pick another format for its own result, such as 8-bit grey, so that is converted
    // first.
    QCOMPARE(ours, reference.convertToFormat(QImage::Format_RGB888));
}

void tst_JpegImage::damagedDataGivesNull_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray jpeg = aboutJpegBytes();
    // The cuts below count on these two markers: dropping the last two bytes removes the
    // end-of-image marker and nothing else.
    QVERIFY(jpeg.startsWith("\xFF\xD8") && jpeg.endsWith("\xFF\xD9"));
    const qsizetype scan = entropyStart(jpeg);
    QVERIFY(scan > 0);

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("start-of-image marker only") << jpeg.left(2);
    QTest::newRow("cut inside the headers") << jpeg.left(scan / 2);
    QTest::newRow("cut at the start of the scan") << jpeg.left(scan);
    // Halfway between the start of the entropy data and the end of the file: with a scan at 600
    // and 8600 bytes in all, the cut falls at 4600.
    QTest::newRow("cut in the middle of the scan") << jpeg.left((scan + jpeg.size()) / 2);
    // All the picture data is still there in this row, and the result must be null even so.
    QTest::newRow("end-of-image marker missing") << jpeg.left(jpeg.size() - 2);
    QTest::newRow("start-of-image marker wrong") << replacedMarker(jpeg, "\xFF\xD8", "\xFF\xD9");
    QTest::newRow("baseline frame marked lossless") << replacedMarker(jpeg, "\xFF\xC0", "\xFF\xC3");
    QTest::newRow("Huffman tables turned into an application segment")
        << replacedMarker(jpeg, "\xFF\xC4", "\xFF\xEF");
    QTest::newRow("start of scan turned into a comment") << replacedMarker(jpeg, "\xFF\xDA", "\xFF\xFE");
    QTest::newRow("random bytes") << randomBytes(1, 4096);
    QTest::newRow("random bytes after a start-of-image marker") << randomBytes(2, 4096, "\xFF\xD8");
    QTest::newRow("random bytes after the real headers") << randomBytes(3, jpeg.size(), jpeg.left(scan));
}

void tst_JpegImage::damagedDataGivesNull()
{
    QFETCH(QByteArray, data);
    // The stock error handler of libjpeg calls exit(), so a row that reached it would end the
    // whole test program rather than fail here.
    QVERIFY(decodeJpeg(data).isNull());
}

void tst_JpegImage::flippedEntropyBytesDoNotEndTheProcess_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray jpeg = aboutJpegBytes();
    const qsizetype scan = entropyStart(jpeg);
    QVERIFY(scan > 0);
    const qsizetype length = jpeg.size() - 2 - scan;
    for (int step : {1, 4, 16, 64}) {
        QByteArray damaged = jpeg;
        int flipped = 0;
        // The first third of the data stays intact, and a larger `step` gives a shorter stride.
        // With 9000 bytes, step 1 strides 4501 and reaches 2 places, while step 64 strides 71 and
        // reaches 85.
        for (qsizetype i = scan + length / 3; i < scan + length; i += length / step / 2 + 1) {
            // A 0xFF (or one made) would start a marker; leave those alone.
            const auto flippedByte = static_cast<unsigned char>(damaged[i]) ^ 0x5A;
            // 0xA5 is the byte that the flip would turn into 0xFF. The byte before counts too: in
            // entropy data FF 00 stands for a plain 0xFF, and changing that 00 would make a marker
            // of the pair.
            if (static_cast<unsigned char>(damaged[i]) == 0xFF || flippedByte == 0xFF
                || static_cast<unsigned char>(damaged[i - 1]) == 0xFF)
                continue;
            damaged[i] = static_cast<char>(flippedByte);
            ++flipped;
        }
        // Skipped places are not counted, so this makes sure that the row really differs from the
        // good picture.
        QVERIFY(flipped > 0);
        QTest::newRow(qPrintable(QStringLiteral("%1 bytes flipped").arg(flipped))) << damaged;
    }
}

void tst_JpegImage::flippedEntropyBytesDoNotEndTheProcess()
{
    QFETCH(QByteArray, data);
    // Huffman codes do not always notice a changed bit; libjpeg then yields
    // a garbled picture, which must still be whole.
    const QImage image = decodeJpeg(data);
    // Null and a full-size picture are both accepted; a picture of another size or format is not.
    if (!image.isNull()) {
        QCOMPARE(image.size(), QSize(316, 238));
        QCOMPARE(image.format(), QImage::Format_RGB888);
    }
}

void tst_JpegImage::oversizedHeaderIsRefused()
{
    // The real picture with its frame header claiming 65000 × 65000 pixels.
    QByteArray jpeg = aboutJpegBytes();
    const qsizetype sof = jpeg.indexOf(QByteArrayLiteral("\xFF\xC0"));
    QVERIFY(sof > 0);
    // FF C0, length (2), precision (1), height (2), width (2).
    for (qsizetype at : {sof + 5, sof + 7}) {
        jpeg[at] = static_cast<char>(0xFD);
        jpeg[at + 1] = static_cast<char>(0xE8);
    }
    QVERIFY(decodeJpeg(jpeg).isNull());
}

// Goes through the overload that takes a pointer and a size. The "empty" row above does not cover
// this, because an empty QByteArray still hands out a pointer that is not null.
void tst_JpegImage::noDataGivesNull() { QVERIFY(decodeJpeg(nullptr, 0).isNull()); }

// QImage, unlike QPixmap, works without a GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(tst_JpegImage)
#include "tst_jpegimage.moc"
