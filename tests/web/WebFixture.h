#pragma once
// What the web tests share: pictures made on the spot, and a page of the
// Images tab on a temporary program folder, with its main-window calls
// recorded.

#include "FakeDesktop.h"
#include "TestHttpServer.h"
#include "web/uBrowser.h"
#include "settings/uSettings.h"
#include "web/uWordWebPage.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A folder removed when the test program ends.
QString TestRoot();

inline QByteArray pictureBytes(QSize size, const char *format, QColor colour = Qt::red)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

inline QString writePicture(const QString &path, QSize size, const char *format, QColor colour = Qt::red)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(pictureBytes(size, format, colour));
    return path;
}

// The size and the real format of a picture file.
inline QSize pictureSize(const QString &path)
{
    return QImageReader(path).size();
}
inline QByteArray pictureFormat(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.format();
}

class WebPageTest : public ::testing::Test {
protected:
    QTemporaryDir folder{TestRoot() + QStringLiteral("/program-XXXXXX")};
    lex::TSettings settings;
    QString word = QStringLiteral("apple");
    QStringList sounds;
    QStringList questions;
    bool answerYes = false;
    std::optional<bool> connection; // what the system reports
    QList<int> forwardedKeys;
    std::function<void()> afterForward;
    QString tabCaption;
    QStringList messages;
    QList<QUrl> opened;
    QString typedEntry; // what the learner types into the input box
    QStringList prompts;
    // The desktop as the page sees it: what it says, asks and opens.
    struct WebDesktop : lex::test::FakeDesktop {
        explicit WebDesktop(WebPageTest &test) : t(test) {}
        void showError(QWidget *, const QString &text) override { t.messages.append(text); }
        void showInformation(QWidget *, const QString &, const QString &text) override { t.messages.append(text); }
        bool askYesNo(QWidget *, const QString &title, const QString &) override
        {
            t.questions.append(title);
            return t.answerYes;
        }
        void openUrl(const QUrl &url) override { t.opened.append(url); }
        WebPageTest &t;
    };
    WebDesktop desktop{*this};
    std::unique_ptr<lex::TWordWebPage> page;

    lex::TWordWebContext context()
    {
        lex::TWordWebContext c;
        c.programFolder = folder.path();
        c.settings = &settings;
        c.currentWord = [this] { return word; };
        c.imagesTabShown = [] { return true; };
        c.playSoundEffect = [this](const QString &sound) { sounds.append(sound); };
        c.desktop = &desktop;
        c.forwardKey = [this](QKeyEvent *event) {
            if (event->modifiers() & Qt::KeypadModifier)
                forwardedKeys.append(event->key());
            if (afterForward)
                afterForward();
        };
        c.setTabCaption = [this](const QString &caption) { tabCaption = caption; };
        c.connectionPresent = [this] { return connection; };
        c.inputText = [this](const QString &title, const QString &) {
            prompts.append(title);
            return typedEntry;
        };
        return c;
    }

    WebPageTest() { folder.setAutoRemove(false); }

    void makePage(const QStringList &sites, int index = 0)
    {
        settings.SearchSites = sites;
        settings.CurrentRequestURLIndex = index;
        page = std::make_unique<lex::TWordWebPage>(context());
        page->InitSlots();
        page->BuildSiteMenu();
        page->resize(743, 600);
        page->show();
    }

    lex::TBrowser &browser() { return *page->ensureBrowser(); }

    void click(QPoint at) { QTest::mouseClick(browser().view()->focusProxy(), Qt::LeftButton, {}, at); }

    // The first input to a page that has just been shown may be dropped
    // by the engine; a click on the empty page and a key, repeated until
    // the page's key-up hook answers, make sure it takes input.
    bool pageTakesInput()
    {
        QSignalSpy keys(&browser(), &lex::TBrowser::pageKeyUp);
        for (int attempt = 0; attempt < 10 && keys.isEmpty(); ++attempt) {
            click({300, 350});
            QTest::keyClick(browser().view()->focusProxy(), Qt::Key_A);
            keys.wait(500);
        }
        return !keys.isEmpty();
    }

    // Opens the Images tab on the current site's page and waits until the
    // page's clicks are hooked and it takes input.
    void openHookedPage(const QString &pathPrefix)
    {
        QSignalSpy hooked(&browser(), &lex::TBrowser::hooksAttached);
        page->ImagesTabShown();
        ASSERT_TRUE(waitForPage(pathPrefix));
        while (hooked.isEmpty())
            ASSERT_TRUE(hooked.wait(5000));
        ASSERT_TRUE(pageTakesInput());
    }

    // Waits for the page on display to finish loading (a local event loop
    // with a time limit).
    bool waitForPage(const QString &pathPrefix, int timeoutMs = 10000)
    {
        QSignalSpy loaded(&browser(), &lex::TBrowser::loadFinished);
        while (!browser().location().path().startsWith(pathPrefix) || browser().isBusy()) {
            if (!loaded.wait(timeoutMs))
                return false;
        }
        return true;
    }
};
