#include "app/uLevelButton.h"

#include <QPainter>
#include <QPoint>

#include <vector>

namespace lex {

namespace {

constexpr QPoint kFillSeed(8, 8);
constexpr QPoint kSoles[] = {QPoint(2, 14), QPoint(12, 14)};

// Replaces the colour at seed, and everywhere reachable from it through
// pixels of that colour by steps up, down, left or right, with to.
void floodFill(QImage &image, QPoint seed, QRgb to)
{
    const QRgb from = image.pixel(seed);
    if (from == to)
        return;
    std::vector<QPoint> pending{seed};
    image.setPixel(seed, to);
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + step;
            if (image.valid(q) && image.pixel(q) == from) {
                image.setPixel(q, to);
                pending.push_back(q);
            }
        }
    }
}

} // namespace

QColor levelColour(const QString &level)
{
    switch ((level.isEmpty() ? QChar() : level.front()).unicode()) {
    case 'A':
        return QColor(0, 128, 0);
    case 'B':
        return QColor(100, 100, 100);
    case 'C':
        return QColor(255, 128, 64);
    default:
        return QColor(0, 0, 0);
    }
}

QImage makeLevelButtonImage()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(40, 40, 40));
    painter.setBrush(QColor(100, 100, 100));
    // Body: outline from (1, 1) to (14, 12), fill (2, 2) to (13, 11).
    painter.drawRect(1, 1, 13, 11);
    // Two feet under the body, each an outlined square round one grey sole.
    painter.drawRect(1, 13, 2, 2);
    painter.drawRect(11, 13, 2, 2);
    painter.end();
    // Rounded corners on top.
    image.setPixel(1, 1, qRgba(0, 0, 0, 0));
    image.setPixel(14, 1, qRgba(0, 0, 0, 0));
    return image;
}

bool recolourLevelImage(QImage &image, const QColor &c)
{
    if (!image.valid(kFillSeed))
        return false;
    const QRgb to = c.rgba();
    if (image.pixelColor(kFillSeed).rgba() == to)
        return false;
    if (image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_ARGB32);
    floodFill(image, kFillSeed, to);
    for (const QPoint sole : kSoles)
        if (image.valid(sole))
            image.setPixel(sole, to);
    return true;
}

} // namespace lex
