#pragma once
// A click that chooses a picture on a page must not lead anywhere. The
// page scripts keep the click from the page and from its default action;
// this is the browser's side of it: from the press on a picture in a link
// until the click is over, the engine refuses to follow that link, should
// the page still try. Header only: the engine module uses it too.

#include <QUrl>

namespace lex {

class TChoiceGuard {
public:
    // A press on a hooked page: the link of the picture pressed to be
    // chosen, or an empty URL for any other press (and when the click on
    // the picture is over).
    void pressed(const QUrl &link) { m_link = normal(link); }
    // Another page is loading.
    void clear() { m_link.clear(); }
    QUrl guardedLink() const { return m_link; }

    // Whether a navigation that the page (not the program) starts is to be
    // refused: one to the link of the picture being chosen.
    bool refuses(const QUrl &url, bool startedByPage) const
    {
        return startedByPage && !m_link.isEmpty() && normal(url) == m_link;
    }

private:
    static QUrl normal(const QUrl &url)
    {
        return url.isValid() ? url.adjusted(QUrl::NormalizePathSegments) : QUrl();
    }

    QUrl m_link;
};

} // namespace lex
