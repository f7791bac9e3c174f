#include "web/uBrowser.h"

#include "web/uBrowserEngine.h"
#include "web/uBrowserSandbox.h"
#include "web/uPictureCache.h"

#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QEventLoop>
#include <QJsonDocument>
#include <QLabel>
#include <QLayout>
#include <QLibrary>
#include <QOpenGLContext>
#include <QTimer>

#include <memory>

#if QT_CONFIG(opengl)
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
QT_END_NAMESPACE
#endif

namespace lex {

namespace {

// The engine draws through a context shared with the application's. A
// program that links the engine gets one when the application starts; this
// one is made just before the engine is loaded, so start-up pays nothing.
void prepareSharedGlContext()
{
#if QT_CONFIG(opengl)
    if (qt_gl_global_share_context() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    // As the application does it: a context that cannot be made is still
    // set, and the engine then draws without the graphics card.
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
#endif
}

CreateBrowserEngineFn loadEngineModule(QString *error)
{
    // Done at the start of the program already; this is for programs
    // that show pages without that start.
    SwitchOffSandboxForRoot();
    prepareSharedGlContext();
    // The module lies beside the program and stays loaded until it ends.
    static QLibrary library;
    library.setFileName(QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(BrowserEngineModule)));
    auto create = reinterpret_cast<CreateBrowserEngineFn>(library.resolve(CreateBrowserEngineSymbol));
    if (!create)
        *error = library.errorString();
    return create;
}

} // namespace

TBrowser::TBrowser(QWidget *container, QObject *parent) : QObject(parent), m_container(container)
{
}

TBrowser::~TBrowser()
{
    m_engine.reset();
    delete m_view;
}

QWidget *TBrowser::view()
{
    if (!m_view)
        create();
    return m_view;
}

void TBrowser::create()
{
    TBrowserEngine::Events events;
    events.loadStarted = [this] {
        m_loading = true;
        m_requested = false;
        emit loadStarted();
    };
    events.loadProgress = [this](int percent) { emit loadProgress(percent); };
    events.loadFinished = [this](bool ok) {
        m_loading = false;
        m_requested = false;
        emit loadFinished(ok);
    };
    events.linkHovered = [this](const QString &url) { emit statusTextChanged(url); };
    // The engine's hooks call these after the page's call has returned.
    events.pageClicked = [this](const TPageClick &click) {
        m_click = click;
        emit pageClicked(click.src, click.width, click.height);
    };
    events.pagePicture = [this](int clickId, const QString &base64) {
        pagePictureCame(clickId, base64.size() <= MaxPictureAddressLength ? QByteArray::fromBase64(base64.toLatin1())
                                                                          : QByteArray());
    };
    events.pageKeyUp = [this](int code) { emit pageKeyUp(code); };
    events.pageDialog = [this](const TPageDialog &dialog) { emit pageDialog(dialog); };
    events.rendererEnded = [this](TRendererEnd why) {
        // The page's scripts went with it: what they were to send will not come.
        for (const int clickId : m_awaited.keys())
            pagePictureCame(clickId, {});
        // The load that was under way went with the renderer; one that
        // waited for a stuck renderer to end goes ahead now.
        m_loading = false;
        if (why != TRendererEnd::Stuck)
            m_requested = false;
        emit rendererEnded(why);
    };

    QString error;
    if (const CreateBrowserEngineFn createEngine = loadEngineModule(&error)) {
        m_engine.reset(createEngine(m_container, events));
        m_view = m_engine->view();
    } else {
        qWarning("Lexomancer: no browser engine: %s", qPrintable(error));
        auto *note = new QLabel(QStringLiteral("The web pages cannot be shown: the browser module %1 is "
                                               "missing or cannot be loaded.\n%2")
                                    .arg(QLatin1String(BrowserEngineModule), error),
                                m_container);
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignCenter);
        if (m_container && m_container->layout())
            m_container->layout()->addWidget(note);
        note->show();
        m_view = note;
    }
    m_view->setObjectName(QStringLiteral("Word_WB_View"));
    emit created();
}

void TBrowser::navigate(const QUrl &url)
{
    view();
    if (!m_engine)
        return;
    m_requested = true;
    m_engine->load(url);
}

void TBrowser::navigateLocalFile(const QString &absoluteFilePath)
{
    view();
    if (!m_engine)
        return;
    m_engine->setLocalFolder(QFileInfo(absoluteFilePath).absolutePath());
    navigate(LocalPageUrl(absoluteFilePath));
}

void TBrowser::stop()
{
    if (!m_engine)
        return;
    m_engine->stop();
    m_requested = false;
}

QUrl TBrowser::location() const
{
    return m_engine ? m_engine->url() : QUrl();
}

QString TBrowser::title() const
{
    return m_engine ? m_engine->title() : QString();
}

QByteArray TBrowser::userAgent() const
{
    return m_engine ? m_engine->userAgent() : QByteArray();
}

bool TBrowser::waitUntilComplete(int timeoutMs, int graceMs)
{
    if (!m_engine)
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

namespace {

// Starts work that answers through a callback and waits for the answer, at
// most boundMs; an answer that comes later is dropped. start is given the
// callback to hand on.
template <typename T>
T waitForAnswer(const std::function<void(std::function<void(const T &)>)> &start, int boundMs)
{
    auto result = std::make_shared<T>();
    auto done = std::make_shared<bool>(false);
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    start([result, done, waiting](const T &value) {
        *result = value;
        *done = true;
        if (waiting)
            waiting->quit();
    });
    if (!*done) {
        QTimer::singleShot(boundMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return *result;
}

} // namespace

QVariant TBrowser::callPageFunction(const QString &function, const QJsonArray &args, int timeoutMs)
{
    view();
    if (!m_engine)
        return {};
    QPointer<TBrowser> self(this);
    const QVariant result = waitForAnswer<QVariant>(
        [&](auto answer) { m_engine->runJavaScript(callText(function, args), answer); }, timeoutMs);
    return self ? result : QVariant();
}

void TBrowser::runAsync(const QString &function, const QJsonArray &args,
                        std::function<void(const QVariant &)> done)
{
    if (!m_engine)
        return;
    QPointer<TBrowser> self(this);
    m_engine->runJavaScript(callText(function, args), [self, done](const QVariant &result) {
        if (self && done)
            done(result);
    });
}

void TBrowser::whenPictureFromPage(int clickId, std::function<void(const QByteArray &)> done, int timeoutMs)
{
    pagePictureCame(clickId, {}); // one waiting for a click of the same number gives up
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, clickId] { pagePictureCame(clickId, {}); });
    m_awaited.insert(clickId, {std::move(done), timer});
    timer->start(m_engine ? timeoutMs : 0);
}

void TBrowser::pagePictureCame(int clickId, const QByteArray &bytes)
{
    const auto found = m_awaited.find(clickId);
    if (found == m_awaited.end())
        return;
    const TAwaited awaited = found.value();
    m_awaited.erase(found);
    awaited.timer->stop();
    awaited.timer->deleteLater();
    awaited.done(bytes);
}

QByteArray TBrowser::fetchAsPage(const QUrl &url, const QUrl &referrer, qint64 maxBytes, int timeoutMs)
{
    if (!m_engine)
        return {};
    QPointer<TBrowser> self(this);
    // The engine ends the fetch at timeoutMs itself; the wait is a bound.
    const QByteArray result = waitForAnswer<QByteArray>(
        [&](auto answer) { m_engine->fetchPicture(url, referrer, maxBytes, timeoutMs, answer); }, timeoutMs + 1000);
    return self ? result : QByteArray();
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
