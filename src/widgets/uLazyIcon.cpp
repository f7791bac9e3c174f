/*
 * Builds QIcons whose engine puts off the style or theme lookup until the first paint, pixmap or
 * size query. Every such query goes through icon(), which looks the icon up once, keeps it, and
 * hands it to the override that asked.
 */
#include "widgets/uLazyIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>

namespace lex {

namespace {

class TLazyIconEngine : public QIconEngine {
public:
    TLazyIconEngine(const QString &themeName, QStyle::StandardPixmap which)
        : m_themeName(themeName), m_which(which)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Reports not-null without loading, so checking an icon for null never sets off the lookup.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("LexLazyIcon"); }
    // A copy takes the loaded flag and the icon with it, so a clone of an icon already drawn does
    // not look it up again.
    QIconEngine *clone() const override { return new TLazyIconEngine(*this); }

private:
    const QIcon &icon()
    {
        if (!m_loaded) {
            m_loaded = true;
            const QIcon standard = QApplication::style()->standardIcon(m_which);
            // With no theme name only the style's icon is used; otherwise the theme's icon, with
            // the style's as its fallback.
            m_icon = m_themeName.isEmpty() ? standard : QIcon::fromTheme(m_themeName, standard);
        }
        return m_icon;
    }

    QString m_themeName;
    QStyle::StandardPixmap m_which;
    bool m_loaded = false;
    QIcon m_icon;
};

} // namespace

QIcon LazyStandardIcon(QStyle::StandardPixmap which) { return QIcon(new TLazyIconEngine({}, which)); }

QIcon LazyThemeIcon(const QString &themeName, QStyle::StandardPixmap fallback)
{
    return QIcon(new TLazyIconEngine(themeName, fallback));
}

} // namespace lex
