#pragma once
// The embedded browser of the Images tab. The engine module is loaded and
// the engine made only when the browser is first used: the first call of
// view(), navigate() or a page script starts it.
//
// Waits for a page are local event loops with a time limit, so browser
// events and other user actions run during them.

#include "web/uBrowserEngine.h"

#include <QHash>
#include <QJsonArray>
#include <QWidget>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>

class QTimer;
class QWidget;

namespace lex {


class TBrowser : public QObject {
    Q_OBJECT
public:
    static constexpr int PageTimeoutMs = 20000;
    static constexpr int ScriptTimeoutMs = 5000;
    // How long a page that was just submitted gets to start loading.
    static constexpr int StartGraceMs = 400;
    // How long the page gets to hand over the picture of a click (its
    // scripts give up on the page's cache after 2.5 s and take the pixels).
    static constexpr int PagePictureTimeoutMs = 5000;

    // container: where the view goes (into its layout when it has one).
    // The engine keeps nothing of the pages between runs.
    explicit TBrowser(QWidget *container, QObject *parent = nullptr);
    ~TBrowser() override;

    bool isCreated() const { return m_view != nullptr; }
    // The browser view; a note in its place when the engine module is
    // missing, and then pages stay empty.
    QWidget *view();

    void navigate(const QUrl &url);
    // Shows a page of a local dictionary folder; its pages may show the
    // files of that folder and nothing else.
    void navigateLocalFile(const QString &absoluteFilePath);
    void stop();
    // Loading a page (busy).
    bool isBusy() const { return m_loading || m_requested; }
    QUrl location() const;
    QString title() const; // of the page on display
    QByteArray userAgent() const;

    // Runs pending events until the page on display is complete or the
    // time is up; a page that is not loading gets graceMs to start. True
    // when the page is complete.
    bool waitUntilComplete(int timeoutMs = PageTimeoutMs, int graceMs = StartGraceMs);

    // Calls a function of the program's page scripts (window.lexomancer)
    // with the arguments and waits for its result; invalid when the page
    // has no such function or the time is up.
    QVariant callPageFunction(const QString &function, const QJsonArray &args = {},
                              int timeoutMs = ScriptTimeoutMs);

    // Hooks the page's clicks and key-ups (see pagehooks.js); hooksAttached
    // follows. Clicks choose pictures only while the panel is visible.
    void attachPageHandlers(bool panelVisible);
    void setPanelVisible(bool visible);
    // Scrolls an image search page below its header while it is at the top.
    void scrollImagesPage();

    // The click on a picture last reported by pageClicked.
    const TPageClick &lastClick() const { return m_click; }
    // Calls done with what the page holds of the picture of a click whose
    // picture it shows (see TPageClick::shown): the picture's file from
    // the page's cache, or the pixels on show; with nothing when the page
    // gives nothing it may read, nothing in time, or its renderer ended.
    // Not called once the browser is gone. It comes later, through the
    // event loop: the page's renderer may need this thread meanwhile, so
    // nobody waits for it in a local one.
    void whenPictureFromPage(int clickId, std::function<void(const QByteArray &)> done,
                             int timeoutMs = PagePictureTimeoutMs);
    // Fetches a picture as the page would (its cookies, the page as
    // referrer); waits for it with a local event loop. Empty when it could
    // not be had, passed maxBytes or took longer than timeoutMs.
    QByteArray fetchAsPage(const QUrl &url, const QUrl &referrer, qint64 maxBytes, int timeoutMs);

signals:
    void created();
    void loadStarted();
    void loadProgress(int percent);
    void loadFinished(bool ok);
    void statusTextChanged(const QString &text);
    void hooksAttached();
    // From the page, after its call has returned.
    void pageClicked(const QString &src, int width, int height);
    void pageKeyUp(int keyCode);
    // A box the page asked for, already answered (see TBrowserEngine).
    void pageDialog(const lex::TPageDialog &dialog);
    // The page's renderer was ended or crashed; the page is gone.
    void rendererEnded(lex::TRendererEnd why);

private:
    void create();
    QString callText(const QString &function, const QJsonArray &args) const;
    void runAsync(const QString &function, const QJsonArray &args,
                  std::function<void(const QVariant &)> done = {});
    void pagePictureCame(int clickId, const QByteArray &bytes);

    QPointer<QWidget> m_container;
    std::unique_ptr<TBrowserEngine> m_engine;
    QPointer<QWidget> m_view;
    bool m_loading = false;
    bool m_requested = false; // navigate() called, the load has not started yet
    TPageClick m_click;
    struct TAwaited {
        std::function<void(const QByteArray &)> done;
        QTimer *timer = nullptr;
    };
    QHash<int, TAwaited> m_awaited; // by click
};

} // namespace lex
