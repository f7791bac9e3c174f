// The browser engine module: Qt WebEngine with the program's page scripts
// and the web channel that carries their hooks back to the program.
//
// Pages of search sites are outside the program's control, so the engine
// keeps them in bounds: nothing of theirs is kept between runs, local pages
// reach no other file and nothing remote, unknown link schemes start no
// other program, nothing they download is kept (only pictures the program
// fetches, see TPictureDownloads), their boxes never wait on the learner,
// and a renderer that hangs or grows too large is ended (see
// TRendererWatch).

#include "web/uBrowserEngine.h"
#include "web/engine/uLocalFolderScheme.h"
#include "web/engine/uPageHooks.h"
#include "web/engine/uPictureDownloads.h"
#include "web/engine/uRendererWatch.h"

#include <QCoreApplication>
#include <QFile>
#include <QLayout>
#include <QPointer>
#include <QTimer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>

namespace lex {

namespace {

// The program's page scripts run in a world of their own; the page's
// scripts see neither them nor the channel.
constexpr quint32 ScriptWorld = QWebEngineScript::ApplicationWorld;
// The engine's memory cache of pages; pictures are kept by the program.
constexpr int HttpCacheBytes = 32 * 1024 * 1024;

QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Lexomancer: the page script %s is missing", qPrintable(path));
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// The question the engine asks before a page that wants to be kept is left.
QString leavePageQuestion()
{
    return QCoreApplication::translate(
        "QWebEnginePage", "Are you sure you want to leave this page? Changes that you made may not be saved.");
}

// The page of the Images tab: it does not follow the link of a picture
// that a click is choosing (see TChoiceGuard), and it answers the page's
// boxes at once, telling the program what they said.
class TImagesWebPage : public QWebEnginePage {
public:
    TImagesWebPage(QWebEngineProfile *profile, const TChoiceGuard &guard, QObject *parent)
        : QWebEnginePage(profile, parent), m_guard(guard)
    {
    }

    std::function<void(const TPageDialog &)> onDialog;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        const bool byPage = type == NavigationTypeLinkClicked || type == NavigationTypeOther;
        if (m_guard.refuses(url, byPage))
            return false;
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }

    // An alert is shown by the program and never waits; a question is
    // shown and answered "no"; leaving a page is never asked about: the
    // learner moving on to the next word has decided.
    void javaScriptAlert(const QUrl &origin, const QString &message) override
    {
        tell(TPageDialog::Kind::Alert, origin, message);
    }
    bool javaScriptConfirm(const QUrl &origin, const QString &message) override
    {
        if (message == leavePageQuestion())
            return true;
        tell(TPageDialog::Kind::Confirm, origin, message);
        return false;
    }
    bool javaScriptPrompt(const QUrl &origin, const QString &message, const QString &, QString *) override
    {
        tell(TPageDialog::Kind::Prompt, origin, message);
        return false;
    }

private:
    void tell(TPageDialog::Kind kind, const QUrl &origin, const QString &message)
    {
        if (onDialog)
            onDialog(TPageDialog{kind, origin, message});
    }

    const TChoiceGuard &m_guard;
};

class TWebEngineBrowser : public TBrowserEngine {
public:
    TWebEngineBrowser(QWidget *container, const Events &events) : m_events(events)
    {
        // Off the record: cookies, site storage and the page cache live in
        // memory and end with the program; nothing a page stores reaches
        // the disk.
        m_profile = new QWebEngineProfile(&m_owner);
        m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        m_profile->setHttpCacheMaximumSize(HttpCacheBytes);
        m_localFolder = new TLocalFolderScheme(&m_owner);
        m_profile->installUrlSchemeHandler(LocalFolderScheme, m_localFolder);
        m_fence = new TLocalPageFence(&m_owner);
        m_profile->setUrlRequestInterceptor(m_fence);

        QWebEngineScript script;
        script.setName(QStringLiteral("lexomancer"));
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(ScriptWorld);
        script.setRunsOnSubFrames(false);
        script.setSourceCode(resourceText(QStringLiteral(":/qtwebchannel/qwebchannel.js")) +
                             resourceText(QStringLiteral(":/lexweb/js/formfill.js")) +
                             resourceText(QStringLiteral(":/lexweb/js/pagehooks.js")));

        auto *hooks = new TPageHooks(&m_owner);
        m_view = new QWebEngineView(container);
        m_page = new TImagesWebPage(m_profile, hooks->guard, m_view);
        m_page->scripts().insert(script);
        QWebEngineSettings *settings = m_page->settings();
        settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
        // A page of a local dictionary folder shows its own file and
        // nothing else: no other file, nothing from the web.
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        // A link of a scheme the engine does not know starts no program.
        settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        m_page->onDialog = [this](const TPageDialog &dialog) {
            // Told once the page's call has been answered.
            QTimer::singleShot(0, &m_owner, [this, dialog] { call(m_events.pageDialog, dialog); });
        };

        hooks->onClick = [this](const TPageClick &click) { call(m_events.pageClicked, click); };
        hooks->onPicture = [this](int clickId, const QString &base64) { call(m_events.pagePicture, clickId, base64); };
        hooks->onKeyUp = [this](int code) { call(m_events.pageKeyUp, code); };
        auto *channel = new QWebChannel(&m_owner);
        channel->registerObject(QStringLiteral("lexomancerHooks"), hooks);
        m_page->setWebChannel(channel, ScriptWorld);
        m_view->setPage(m_page);

        QObject::connect(m_page, &QWebEnginePage::loadStarted, &m_owner, [this, hooks] {
            hooks->guard.clear();
            call(m_events.loadStarted);
        });
        QObject::connect(m_page, &QWebEnginePage::loadProgress, &m_owner,
                         [this](int percent) { call(m_events.loadProgress, percent); });
        QObject::connect(m_page, &QWebEnginePage::loadFinished, &m_owner,
                         [this](bool ok) { call(m_events.loadFinished, ok); });
        QObject::connect(m_page, &QWebEnginePage::linkHovered, &m_owner,
                         [this](const QString &url) { call(m_events.linkHovered, url); });

        m_pictures = new TPictureDownloads(m_profile, m_page, &m_owner);
        m_fence->passed = [this](QWebEngineUrlRequestInfo &info) { m_pictures->addReferrer(info); };

        m_watch = std::make_unique<TRendererWatch>(m_page, ScriptWorld);
        m_watch->ended = [this](TRendererEnd why) { call(m_events.rendererEnded, why); };

        if (container && container->layout())
            container->layout()->addWidget(m_view);
        m_view->show();
    }

    ~TWebEngineBrowser() override
    {
        m_watch.reset();
        m_fence->passed = {};
        delete m_pictures;
        // The page must go before its profile, which m_owner holds.
        delete m_view.data();
    }

    QWidget *view() override { return m_view; }
    void load(const QUrl &url) override
    {
        m_watch->whenAnswering([this, url] { m_page->load(url); });
    }
    void stop() override
    {
        m_page->triggerAction(QWebEnginePage::Stop);
        m_watch->whenAnswering({});
    }
    QUrl url() const override { return m_page->url(); }
    QString title() const override { return m_page->title(); }
    void setLocalFolder(const QString &folder) override { m_localFolder->setFolder(folder); }
    QByteArray userAgent() const override { return m_profile->httpUserAgent().toUtf8(); }
    void runJavaScript(const QString &code, std::function<void(const QVariant &)> done) override
    {
        m_page->runJavaScript(code, ScriptWorld, [done = std::move(done)](const QVariant &result) {
            if (done)
                done(result);
        });
    }

    void fetchPicture(const QUrl &url, const QUrl &referrer, qint64 maxBytes, int timeoutMs,
                      std::function<void(const QByteArray &)> done) override
    {
        m_pictures->fetch(url, referrer, maxBytes, timeoutMs, std::move(done));
    }

private:
    template <typename F, typename... A>
    static void call(const F &f, A &&...args)
    {
        if (f)
            f(std::forward<A>(args)...);
    }

    Events m_events;
    QObject m_owner; // parent of the profile, the channel and the hooks
    QWebEngineProfile *m_profile = nullptr;
    QPointer<QWebEngineView> m_view;
    TImagesWebPage *m_page = nullptr;
    std::unique_ptr<TRendererWatch> m_watch;
    TLocalFolderScheme *m_localFolder = nullptr;
    TLocalPageFence *m_fence = nullptr;
    TPictureDownloads *m_pictures = nullptr;
};

} // namespace

} // namespace lex

extern "C" Q_DECL_EXPORT lex::TBrowserEngine *lexCreateBrowserEngine(QWidget *container,
                                                                     const lex::TBrowserEngine::Events &events)
{
    lex::TLocalFolderScheme::registerScheme();
    return new lex::TWebEngineBrowser(container, events);
}
