// One application object for the web tests. The browser runs offscreen
// without a sandbox and without background traffic: the tests reach only
// their own server on 127.0.0.1.

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
QString rootFolder;
} // namespace

// The browser engine writes into its profile folder for a while after the
// page has gone, so the program folders of the tests live under one folder
// that is removed only after the application has ended.
QString TestRoot()
{
    return rootFolder;
}

int main(int argc, char **argv)
{
    QTemporaryDir root;
    rootFolder = root.path();
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (const char *flag : {"--no-sandbox", "--disable-background-networking", "--disable-component-update",
                             "--no-proxy-server"}) {
        if (!flags.contains(flag))
            flags += QByteArray(" ") + flag;
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
