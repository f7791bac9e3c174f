#pragma once
// The only object a web page can call in the program, through the web
// channel: a click on a picture and what the page holds of it, a press
// that may choose one and a key released on the page. Nothing else is
// published to pages.

#include "web/uBrowserEngine.h"
#include "web/uChoiceGuard.h"

#include <QObject>
#include <QString>

#include <functional>

namespace lex {

class TPageHooks : public QObject {
    Q_OBJECT
public:
    explicit TPageHooks(QObject *parent = nullptr) : QObject(parent) {}

    // A picture larger than 30 x 30 pixels was clicked on the page (the
    // page has already kept the click from following a link). shown: the
    // page shows the picture, and picture() follows with the click's id.
    Q_INVOKABLE void click(const QString &src, int width, int height, int clickId, bool shown);
    // What the page holds of the picture of a click, as base64 text
    // (empty when it holds nothing it may read).
    Q_INVOKABLE void picture(int clickId, const QString &base64);
    // The page was pressed: on a picture to choose in a link (its URL),
    // or elsewhere (empty). Taken at once, before any navigation the press
    // leads to is asked for.
    Q_INVOKABLE void pressed(const QString &link);
    // A key was released on the page (its DOM key code).
    Q_INVOKABLE void keyUp(int keyCode);

    // The links not to follow while a picture is being chosen.
    TChoiceGuard guard;

    // Where the calls go: after the page's call has returned.
    std::function<void(const TPageClick &click)> onClick;
    std::function<void(int clickId, const QString &base64)> onPicture;
    std::function<void(int keyCode)> onKeyUp;
};

} // namespace lex
