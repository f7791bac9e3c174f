#include "uBrowser.h"

#include "uPageHooks.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QLayout>
#include <QTimer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>

// Resources of a static library are registered by hand.
static void initWebResources()
{
    Q_INIT_RESOURCE(web);
}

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

} // namespace

TBrowser::TBrowser(QWidget *container, const QString &storageFolder, QObject *parent)
    : QObject(parent), m_container(container), m_storageFolder(storageFolder)
{
    initWebResources();
}

TBrowser::~TBrowser()
{
    // The page must go before its profile.
    delete m_view;
}

QWebEngineView *TBrowser::view()
{
    if (!m_view)
        create();
    return m_view;
}

void TBrowser::create()
{
    m_profile = new QWebEngineProfile(QStringLiteral("Lexomancer"), this);
    m_profile->setPersistentStoragePath(QDir(m_storageFolder).filePath(QStringLiteral("Storage")));
    m_profile->setCachePath(QDir(m_storageFolder).filePath(QStringLiteral("Cache")));

    QWebEngineScript script;
    script.setName(QStringLiteral("lexomancer"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(ScriptWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(resourceText(QStringLiteral(":/qtwebchannel/qwebchannel.js")) +
                         resourceText(QStringLiteral(":/lexweb/js/formfill.js")) +
                         resourceText(QStringLiteral(":/lexweb/js/pagehooks.js")));

    m_view = new QWebEngineView(m_container);
    m_view->setObjectName(QStringLiteral("Word_WB_View"));
    m_page = new QWebEnginePage(m_profile, m_view);
    m_page->scripts().insert(script);
    m_page->settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);

    m_hooks = new TPageHooks(this);
    m_hooks->onClick = [this](const QString &src, int w, int h) { emit pageClicked(src, w, h); };
    m_hooks->onKeyUp = [this](int code) { emit pageKeyUp(code); };
    m_channel = new QWebChannel(this);
    m_channel->registerObject(QStringLiteral("lexomancerHooks"), m_hooks);
    m_page->setWebChannel(m_channel, ScriptWorld);
    m_view->setPage(m_page);

    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        m_loading = true;
        m_requested = false;
        emit loadStarted();
    });
    connect(m_page, &QWebEnginePage::loadProgress, this, &TBrowser::loadProgress);
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_loading = false;
        m_requested = false;
        emit loadFinished(ok);
    });
    connect(m_page, &QWebEnginePage::linkHovered, this, &TBrowser::statusTextChanged);

    if (m_container && m_container->layout())
        m_container->layout()->addWidget(m_view);
    m_view->show();
    emit created();
}

void TBrowser::navigate(const QUrl &url)
{
    view();
    m_requested = true;
    m_page->load(url);
}

void TBrowser::stop()
{
    if (!m_page)
        return;
    m_page->triggerAction(QWebEnginePage::Stop);
    m_requested = false;
}

QUrl TBrowser::location() const
{
    return m_page ? m_page->url() : QUrl();
}

QByteArray TBrowser::userAgent() const
{
    return m_profile ? m_profile->httpUserAgent().toUtf8() : QByteArray();
}

bool TBrowser::waitUntilComplete(int timeoutMs, int graceMs)
{
    if (!m_page)
        return true;
    QPointer<TBrowser> self(this);
    QElapsedTimer clock;
    clock.start();
    const auto wait = [&](auto signal, int ms) {
        QEventLoop loop;
        connect(this, signal, &loop, &QEventLoop::quit);
        QTimer::singleShot(std::max(ms, 0), &loop, &QEventLoop::quit);
        loop.exec();
    };
    if (!isBusy() && graceMs > 0)
        wait(&TBrowser::loadStarted, graceMs);
    while (self && isBusy() && clock.elapsed() < timeoutMs)
        wait(&TBrowser::loadFinished, int(timeoutMs - clock.elapsed()));
    return self && !isBusy();
}

QString TBrowser::callText(const QString &function, const QJsonArray &args) const
{
    const QString list = QString::fromUtf8(QJsonDocument(args).toJson(QJsonDocument::Compact));
    // A page without the program's scripts (an error page) throws, and the
    // result is then invalid.
    return QStringLiteral("lexomancer.%1.apply(null, %2)").arg(function, list);
}

QVariant TBrowser::callPageFunction(const QString &function, const QJsonArray &args, int timeoutMs)
{
    view();
    QPointer<TBrowser> self(this);
    auto result = std::make_shared<QVariant>();
    auto done = std::make_shared<bool>(false);
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    m_page->runJavaScript(callText(function, args), ScriptWorld, [result, done, waiting](const QVariant &value) {
        *result = value;
        *done = true;
        if (waiting)
            waiting->quit();
    });
    if (!*done) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return self ? *result : QVariant();
}

void TBrowser::runAsync(const QString &function, const QJsonArray &args,
                        std::function<void(const QVariant &)> done)
{
    if (!m_page)
        return;
    QPointer<TBrowser> self(this);
    m_page->runJavaScript(callText(function, args), ScriptWorld, [self, done](const QVariant &result) {
        if (self && done)
            done(result);
    });
}

void TBrowser::attachPageHandlers(bool panelVisible)
{
    // A document that is being replaced has no page scripts; the next one
    // is hooked when it loads.
    runAsync(QStringLiteral("attachHooks"), {panelVisible}, [this](const QVariant &done) {
        if (done.toBool())
            emit hooksAttached();
    });
}

void TBrowser::setPanelVisible(bool visible)
{
    runAsync(QStringLiteral("setPanelVisible"), {visible});
}

void TBrowser::scrollImagesPage()
{
    runAsync(QStringLiteral("scrollImagesPage"), {});
}

} // namespace lex
