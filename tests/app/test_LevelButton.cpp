// The level button's picture and colours, and the sound played when a level
// is set (and its two companions for pictures).

#include "app/uLevelButton.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace lex;

namespace {

// levelColour gives these colours: green for "A", grey for "B", orange for "C", black for anything
// else.
const QColor kGreen(0, 128, 0), kGrey(100, 100, 100), kOrange(255, 128, 64), kBlack(0, 0, 0);

using Picture = std::array<const char *, 16>;

// '.' transparent, '#' outline, 'g' grey, 'o' orange, 'N' the new colour.
QRgb pixelOf(char ch)
{
    // '#' is an opaque dark grey, darker than kGrey. 'N' is green because the recolour tests fill
    // with kGreen. '.' and any unknown character are fully transparent.
    switch (ch) {
    case '#':
        return qRgb(40, 40, 40);
    case 'g':
        return kGrey.rgba();
    case 'o':
        return kOrange.rgba();
    case 'N':
        return kGreen.rgba();
    default:
        return qRgba(0, 0, 0, 0);
    }
}

QImage imageOf(const Picture &rows)
{
    // ARGB32 keeps alpha, so transparent pixels stay distinct from black. Each picture row must be
    // 16 characters long.
    QImage image(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, pixelOf(rows[y][x]));
    return image;
}

// The pixels that differ, as "x,y" texts, for readable failures.
std::vector<std::string> differences(const QImage &actual, const QImage &expected)
{
    // Whole ARGB values are compared, alpha included; an empty list means the two images are the
    // same.
    std::vector<std::string> out;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                out.push_back(std::to_string(x) + "," + std::to_string(y));
    return out;
}

} // namespace

// Only the first character counts, and case matters: "Apple" is green, "a" and " B" are black, and
// the empty string is black.
TEST(LevelColour, ByTheFirstCharacter)
{
    struct Case {
        const char *level;
        QColor colour;
    };
    for (const Case &c : {Case{"A", kGreen}, Case{"B", kGrey}, Case{"C", kOrange}, Case{"Apple", kGreen},
                          Case{"Cb", kOrange}, Case{"", kBlack}, Case{"D", kBlack}, Case{"a", kBlack},
                          Case{" B", kBlack}, Case{"@", kBlack}})
        EXPECT_EQ(levelColour(QString::fromUtf8(c.level)), c.colour) << '"' << c.level << '"';
}

// The fill starts at the centre pixel (8,8) and spreads to 4-connected neighbours of the centre's
// colour. A grey pixel that touches only diagonally, like (14,9), stays. So do the walled-in grey
// at (6,5) and the orange at (11,6). The soles at (2,14) and (12,14) take the new colour whatever
// they were.
TEST(RecolourLevelImage, FillsTheAreaAroundTheCentreAndTheTwoSoles)
{
    struct Case {
        const char *what;
        Picture before, after;
    };
    const Case cases[] = {
        {"grey body: a walled-in grey pixel, one touching only at a corner, a separate grey block and "
         "an orange pixel stay; the fill reaches the right edge; the soles change whatever they were",
         {"................", //
          ".gg.............", //
          ".gg.##########..", //
          "...#gggggggggg#.", //
          "...#g###gggggggg", //
          "...#g#g#ggggggg#", //
          "...#g###gggoggg#", //
          "...#gggggggggg#.", //
          "...#gggggggggg#.", //
          "...###########g.", //
          "................", //
          "................", //
          "................", //
          "................", //
          "..#.........g...", //
          "................"},
         {"................", //
          ".gg.............", //
          ".gg.##########..", //
          "...#NNNNNNNNNN#.", //
          "...#N###NNNNNNNN", //
          "...#N#g#NNNNNNN#", //
          "...#N###NNNoNNN#", //
          "...#NNNNNNNNNN#.", //
          "...#NNNNNNNNNN#.", //
          "...###########g.", //
          "................", //
          "................", //
          "................", //
          "................", //
          "..N.........N...", //
          "................"}},
        {"transparent centre: the whole background up to the image's edges, not inside the ring",
         {"................", //
          "................", //
          "..####..........", //
          "..#..#..........", //
          "..#..#..........", //
          "..####..........", //
          "................", //
          "................", //
          "................", //
          "................", //
          "................", //
          "................", //
          "................", //
          "................", //
          "................", //
          "................"},
         {"NNNNNNNNNNNNNNNN", //
          "NNNNNNNNNNNNNNNN", //
          "NN####NNNNNNNNNN", //
          "NN#..#NNNNNNNNNN", //
          "NN#..#NNNNNNNNNN", //
          "NN####NNNNNNNNNN", //
          "NNNNNNNNNNNNNNNN", //
          "NNNNNNNNNNNNNNNN", //
          "NNNNNNNNNNNNNNNN", //
          "NNNNNNNNNNNNNNNN", //
          "NNNNNNNNNNNNNNNN", //
          "NNNNNNNNNNNNNNNN", //
          "NNNNNNNNNNNNNNNN", //
          "NNNNNNNNNNNNNNNN", //
          "NNNNNNNNNNNNNNNN", //
          "NNNNNNNNNNNNNNNN"}},
    };
    // True means the image changed; the whole result must then match the expected picture pixel
    // for pixel.
    for (const Case &c : cases) {
        QImage image = imageOf(c.before);
        EXPECT_TRUE(recolourLevelImage(image, kGreen)) << c.what;
        EXPECT_EQ(differences(image, imageOf(c.after)), std::vector<std::string>{}) << c.what;
    }
}

// The centre is already grey and grey is asked for, so the function returns false. Nothing
// changes, not even the soles '#' at (2,14) and 'o' at (12,14).
TEST(RecolourLevelImage, CentreAlreadyInTheColourChangesNothing)
{
    const Picture rows = {"................", "................", "..#.............", "....gg..........",
                          "................", "................", "................", "................",
                          "........g.......", "................", "................", "................",
                          "................", "................", "..#.........o...", "................"};
    QImage image = imageOf(rows);
    EXPECT_FALSE(recolourLevelImage(image, kGrey));
    EXPECT_EQ(differences(image, imageOf(rows)), std::vector<std::string>{});
}

// The centre (8,8) and both soles are grey. Some opaque pixels are darker than grey (the outline),
// and the corners (0,0) and (15,15) are transparent.
TEST(LevelButtonImage, GreyFillInADarkOutlineOnATransparentBackground)
{
    const QImage image = makeLevelButtonImage();
    ASSERT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(image.pixelColor(8, 8), kGrey);
    EXPECT_EQ(image.pixelColor(2, 14), kGrey);
    EXPECT_EQ(image.pixelColor(12, 14), kGrey);
    int outline = 0, transparent = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QColor c = image.pixelColor(x, y);
            outline += c.alpha() == 255 && c.lightness() < kGrey.lightness();
            transparent += c.alpha() == 0;
        }
    EXPECT_GT(outline, 0);
    EXPECT_GT(transparent, 0);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(15, 15).alpha(), 0);
}

// Each level change recolours exactly the pixels that were grey in the original. Asking again for
// the same colour must return false. "" gives black and then goes back to C.
TEST(LevelButtonImage, CyclingTheLevelsRecoloursTheWholeFillAndNothingElse)
{
    const QImage original = makeLevelButtonImage();
    QImage image = original;
    // The button starts as Gray.
    EXPECT_FALSE(recolourLevelImage(image, levelColour("B")));
    for (const char *level : {"A", "B", "C", "A", "", "C"}) {
        const QColor colour = levelColour(level);
        EXPECT_TRUE(recolourLevelImage(image, colour)) << level;
        EXPECT_FALSE(recolourLevelImage(image, colour)) << level << " a second time";
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QColor want = original.pixelColor(x, y) == kGrey ? colour : original.pixelColor(x, y);
                ASSERT_EQ(image.pixelColor(x, y), want) << "level " << level << " at " << x << "," << y;
            }
    }
}

// The sound effects that ship beside the program.

namespace {

// format is the fmt chunk's format code, where 1 means PCM. seconds is worked out from the data
// chunk's size.
struct WaveFormat {
    bool riffWave = false;
    int format = 0, channels = 0, rate = 0, bits = 0;
    double seconds = 0;
};

WaveFormat readWave(const QByteArray &bytes)
{
    WaveFormat w;
    // Files under 12 bytes or without the RIFF and WAVE tags return with riffWave false and every
    // field zero.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return w;
    w.riffWave = true;
    const auto u16 = [&bytes](qsizetype at) { return int(qFromLittleEndian<quint16>(bytes.constData() + at)); };
    const auto u32 = [&bytes](qsizetype at) { return qint64(qFromLittleEndian<quint32>(bytes.constData() + at)); };
    qint64 dataSize = -1;
    // Each chunk has a 4-byte id and a 4-byte little-endian size, then its body. The walk stops
    // when no full header is left.
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qint64 size = u32(at + 4);
        // In the fmt body, the channels are at +2, the rate at +4 and the bits per sample at +14,
        // after the byte rate and block align. These are read only when all 16 bytes are present.
        if (id == "fmt " && size >= 16 && at + 8 + 16 <= bytes.size()) {
            w.format = u16(at + 8);
            w.channels = u16(at + 10);
            w.rate = int(u32(at + 12));
            w.bits = u16(at + 22);
        } else if (id == "data") {
            // A data size larger than the bytes that follow is cut down to what is there.
            dataSize = std::min<qint64>(size, bytes.size() - at - 8);
        }
        // Chunks of odd size carry one pad byte, so 8 + size + 1 is skipped.
        at += 8 + size + (size & 1);
    }
    if (dataSize >= 0 && w.rate > 0 && w.channels > 0 && w.bits > 0)
        w.seconds = double(dataSize) / (double(w.rate) * w.channels * (w.bits / 8));
    return w;
}

} // namespace

// The three wave files in LEX_DIST_DIR must each be under 20 KiB and mono 16-bit PCM. Each must
// last between 0.05 and 0.5 seconds.
TEST(SoundEffects, ShortMonoSixteenBitPcmFiles)
{
    for (const char *name : {"SetLearnLevel.wav", "SelectImage.wav", "RemoveImage.wav"}) {
        QFile file(QStringLiteral(LEX_DIST_DIR "/") + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = file.readAll();
        EXPECT_LT(bytes.size(), 20 * 1024) << name;
        const WaveFormat w = readWave(bytes);
        EXPECT_TRUE(w.riffWave) << name;
        EXPECT_EQ(w.format, 1) << name << ": PCM";
        EXPECT_EQ(w.channels, 1) << name;
        EXPECT_EQ(w.bits, 16) << name;
        EXPECT_GE(w.seconds, 0.05) << name;
        EXPECT_LE(w.seconds, 0.5) << name;
    }
}
