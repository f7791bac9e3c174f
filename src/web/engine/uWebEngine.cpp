// The browser engine module: Qt WebEngine with the program's page scripts
// and the web channel that carries their hooks back to the program.

#include "web/uBrowserEngine.h"
#include "web/engine/uPageHooks.h"

#include <QDir>
#include <QFile>
#include <QLayout>
#include <QPointer>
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

QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Lexomancer: the page script %s is missing", qPrintable(path));
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// The page of the Images tab: it does not follow the link of a picture
// that a click is choosing (see TChoiceGuard).
class TImagesWebPage : public QWebEnginePage {
public:
    TImagesWebPage(QWebEngineProfile *profile, const TChoiceGuard &guard, QObject *parent)
        : QWebEnginePage(profile, parent), m_guard(guard)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        const bool byPage = type == NavigationTypeLinkClicked || type == NavigationTypeOther;
        if (m_guard.refuses(url, byPage))
            return false;
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }

private:
    const TChoiceGuard &m_guard;
};

class TWebEngineBrowser : public TBrowserEngine {
public:
    TWebEngineBrowser(QWidget *container, const QString &storageFolder, const Events &events)
        : m_events(events)
    {
        m_profile = new QWebEngineProfile(QStringLiteral("Lexomancer"), &m_owner);
        m_profile->setPersistentStoragePath(QDir(storageFolder).filePath(QStringLiteral("Storage")));
        m_profile->setCachePath(QDir(storageFolder).filePath(QStringLiteral("Cache")));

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
        m_page->settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);

        hooks->onClick = [this](const QString &src, int w, int h) { call(m_events.pageClicked, src, w, h); };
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

        if (container && container->layout())
            container->layout()->addWidget(m_view);
        m_view->show();
    }

    ~TWebEngineBrowser() override
    {
        // The page must go before its profile, which m_owner holds.
        delete m_view.data();
    }

    QWidget *view() override { return m_view; }
    void load(const QUrl &url) override { m_page->load(url); }
    void stop() override { m_page->triggerAction(QWebEnginePage::Stop); }
    QUrl url() const override { return m_page->url(); }
    QByteArray userAgent() const override { return m_profile->httpUserAgent().toUtf8(); }
    void runJavaScript(const QString &code, std::function<void(const QVariant &)> done) override
    {
        m_page->runJavaScript(code, ScriptWorld, [done = std::move(done)](const QVariant &result) {
            if (done)
                done(result);
        });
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
    QWebEnginePage *m_page = nullptr;
};

} // namespace

} // namespace lex

extern "C" Q_DECL_EXPORT lex::TBrowserEngine *lexCreateBrowserEngine(QWidget *container, const QString &storageFolder,
                                                                     const lex::TBrowserEngine::Events &events)
{
    return new lex::TWebEngineBrowser(container, storageFolder, events);
}
