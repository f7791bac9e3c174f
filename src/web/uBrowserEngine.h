#pragma once
// The browser engine as the program sees it. The engine itself (Qt
// WebEngine and everything it pulls in) lives in a module of its own that
// is loaded the first time a page is needed, so the program starts
// without it.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class QWidget;

namespace lex {

// A box a page asked for.
struct TPageDialog {
    enum class Kind { Alert, Confirm, Prompt };
    Kind kind = Kind::Alert;
    QUrl origin;
    QString message;
};

// A click on a picture to choose, as the page's hooks report it.
struct TPageClick {
    // The address of the picture shown; empty when it is too long to be
    // that of a picture the program takes.
    QString src;
    int width = 0;
    int height = 0;
    int id = 0; // counts the page's clicks
    // The page has loaded and shows the picture (not one in its own
    // "data:" address): what it holds of it follows as pagePicture.
    bool shown = false;
};

// Why a page's renderer process ended.
enum class TRendererEnd {
    Stuck,    // it did not answer when the learner moved on or stopped it
    TooLarge, // it took more memory than a page is allowed
    Crashed,  // it ended by itself
};

class TBrowserEngine {
public:
    // What the engine reports, called on the GUI thread.
    struct Events {
        std::function<void()> loadStarted;
        std::function<void(int percent)> loadProgress;
        std::function<void(bool ok)> loadFinished;
        std::function<void(const QString &url)> linkHovered;
        // From the page scripts' hooks, after the page's call has returned.
        std::function<void(const TPageClick &click)> pageClicked;
        // The picture of a click whose picture the page shows, as base64
        // text: the file the page loaded, taken from the page's own cache,
        // or the pixels it shows; empty when the page may not read it (a
        // picture of another site without leave to be read) or it is too
        // large to send.
        std::function<void(int clickId, const QString &base64)> pagePicture;
        std::function<void(int keyCode)> pageKeyUp;
        // A box the page asked for (alert, confirm or prompt). The engine
        // has already answered it, so the page never waits on the learner.
        std::function<void(TPageDialog dialog)> pageDialog;
        // The page's renderer was ended: stuck, too big, or crashed.
        std::function<void(TRendererEnd why)> rendererEnded;
    };

    virtual ~TBrowserEngine() = default;
    // The view, a child of the container given at creation.
    virtual QWidget *view() = 0;
    // Loads a page. A page that no longer answers is ended with its
    // renderer first, so a stuck page cannot hold on to the next one.
    virtual void load(const QUrl &url) = 0;
    // Stops loading; a page that no longer answers is ended with its renderer.
    virtual void stop() = 0;
    // The one folder whose files pages of LocalFolderScheme may show
    // (with its subfolders); empty for none.
    virtual void setLocalFolder(const QString &folder) = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    virtual QByteArray userAgent() const = 0;
    // Runs code in the program's own script world; done gets its result.
    virtual void runJavaScript(const QString &code, std::function<void(const QVariant &)> done) = 0;
    // Fetches a picture as the page on display would: through the page's
    // own profile, with its cookies, and the page as referrer. done is
    // called once, with the bytes, or with none when the picture could
    // not be had, passed maxBytes or took longer than timeoutMs.
    virtual void fetchPicture(const QUrl &url, const QUrl &referrer, qint64 maxBytes, int timeoutMs,
                              std::function<void(const QByteArray &)> done) = 0;
};

// Pages of a local dictionary folder are shown through a scheme of the
// program's own, not as file: pages: it serves the files of one folder and
// nothing else, and its pages reach nothing on the web.
inline constexpr char LocalFolderScheme[] = "lexdict";
inline QUrl LocalPageUrl(const QString &absoluteFilePath)
{
    QUrl url;
    url.setScheme(QLatin1String(LocalFolderScheme));
    url.setPath(absoluteFilePath);
    return url;
}

// The module's one entry point, looked up by this name.
using CreateBrowserEngineFn = TBrowserEngine *(*)(QWidget *container, const TBrowserEngine::Events &events);
inline constexpr char CreateBrowserEngineSymbol[] = "lexCreateBrowserEngine";
// The module's file name, beside the program.
inline constexpr char BrowserEngineModule[] = "liblexwebengine.so";

} // namespace lex
