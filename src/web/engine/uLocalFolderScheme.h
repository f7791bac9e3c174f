#pragma once
// Serves the pages of a local dictionary folder under LocalFolderScheme:
// a file of the allowed folder or one of its subfolders, read as it is;
// any other address fails, whatever "..", links or other tricks it holds.

#include <QString>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlSchemeHandler>

#include <functional>

namespace lex {

class TLocalFolderScheme : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    // Registers the scheme with the engine; must run before the engine's
    // first profile is made. Once is enough.
    static void registerScheme();

    void setFolder(const QString &folder) { m_folder = folder; }
    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    QString m_folder;
};

// Keeps the two apart: a page of a local folder reaches nothing outside
// the scheme (nothing to send what it holds to), and a web page cannot
// load from a local folder.
class TLocalPageFence : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

    // What else the profile's requests go through, once they pass.
    std::function<void(QWebEngineUrlRequestInfo &)> passed;
};

} // namespace lex
