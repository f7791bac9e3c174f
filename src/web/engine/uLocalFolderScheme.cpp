#include "web/engine/uLocalFolderScheme.h"

#include "web/uBrowserEngine.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace lex {

void TLocalFolderScheme::registerScheme()
{
    static bool registered = false;
    if (std::exchange(registered, true))
        return;
    QWebEngineUrlScheme scheme(LocalFolderScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Not flagged local: the engine would then keep its pages from their
    // own pictures. TLocalPageFence keeps it apart from the web instead.
    scheme.setFlags({});
    QWebEngineUrlScheme::registerScheme(scheme);
}

void TLocalFolderScheme::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QString folder = m_folder.isEmpty() ? QString() : QFileInfo(m_folder).canonicalFilePath();
    const QFileInfo asked(job->requestUrl().path());
    // Links and ".." are resolved before the file is weighed.
    const QString file = asked.canonicalFilePath();
    if (job->requestMethod() != "GET" || folder.isEmpty() || file.isEmpty() ||
        !file.startsWith(folder + QLatin1Char('/')) || !QFileInfo(file).isFile()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto *content = new QFile(file, job);
    if (!content->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::RequestFailed);
        return;
    }
    job->reply(QMimeDatabase().mimeTypeForFile(file).name().toUtf8(), content);
}

void TLocalPageFence::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const auto isLocal = [](const QUrl &url) { return url.scheme() == QLatin1String(LocalFolderScheme); };
    const bool mainFrame = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
    // A page opened in the main frame may go anywhere a link leads; what
    // it loads stays on its own side.
    if (!mainFrame && isLocal(info.firstPartyUrl()) != isLocal(info.requestUrl()))
        info.block(true);
    else if (passed)
        passed(info);
}

} // namespace lex
