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

class TBrowserEngine {
public:
    // What the engine reports, called on the GUI thread.
    struct Events {
        std::function<void()> loadStarted;
        std::function<void(int percent)> loadProgress;
        std::function<void(bool ok)> loadFinished;
        std::function<void(const QString &url)> linkHovered;
        // From the page scripts' hooks, after the page's call has returned.
        std::function<void(const QString &src, int width, int height)> pageClicked;
        std::function<void(int keyCode)> pageKeyUp;
    };

    virtual ~TBrowserEngine() = default;
    // The view, a child of the container given at creation.
    virtual QWidget *view() = 0;
    virtual void load(const QUrl &url) = 0;
    virtual void stop() = 0;
    virtual QUrl url() const = 0;
    virtual QByteArray userAgent() const = 0;
    // Runs code in the program's own script world; done gets its result.
    virtual void runJavaScript(const QString &code, std::function<void(const QVariant &)> done) = 0;
};

// The module's one entry point, looked up by this name.
using CreateBrowserEngineFn = TBrowserEngine *(*)(QWidget *container, const QString &storageFolder,
                                                  const TBrowserEngine::Events &events);
inline constexpr char CreateBrowserEngineSymbol[] = "lexCreateBrowserEngine";
// The module's file name, beside the program.
inline constexpr char BrowserEngineModule[] = "liblexwebengine.so";

} // namespace lex
