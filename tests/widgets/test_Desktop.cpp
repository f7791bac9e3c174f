// Opening files and pages with the desktop's programs: a failure is said,
// naming the file.

#include "widgets/uDesktop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace lex;

namespace {

// Records each error message instead of showing it, so the tests can read exactly what would be
// said.
class WatchedDesktop : public TDesktop {
public:
    using TDesktop::TDesktop;
    void showError(QWidget *, const QString &message) override { errors << message; }
    QStringList errors;
};

TEST(Desktop, SaysWhichFileNoProgramCouldOpen)
{
    QTemporaryDir dir;
    const QString help = QDir(dir.path()).filePath("LexomancerHelp_EN.htm");
    QFile(help).open(QIODevice::WriteOnly);
    struct Case {
        const char *opener;
        QUrl url;
        QString named;
    };
    QUrl section = QUrl::fromLocalFile(help);
    section.setFragment("audio");
    // The desktop runs the opener named in each case. With "false" the open fails, and the message
    // names the file in native separators, without the URL fragment. A missing file is reported
    // even with "true".
    const Case cases[] = {
        {"false", QUrl::fromLocalFile(help), QDir::toNativeSeparators(help)}, // no program took it
        {"false", section, QDir::toNativeSeparators(help)},
        {"true", QUrl::fromLocalFile(QDir(dir.path()).filePath("missing.htm")),
         QDir::toNativeSeparators(QDir(dir.path()).filePath("missing.htm"))}, // never handed on
    };
    for (const Case &c : cases) {
        WatchedDesktop desktop{QString::fromLatin1(c.opener)};
        desktop.openUrl(c.url);
        // The error can arrive after the opener has finished, so the loop waits up to 20 seconds
        // for it, checking every 5 ms. Exactly one error is expected.
        QDeadlineTimer deadline(20000);
        while (desktop.errors.isEmpty() && !deadline.hasExpired())
            QTest::qWait(5);
        ASSERT_EQ(desktop.errors.size(), 1) << c.opener << " " << c.url.toString().toStdString();
        EXPECT_TRUE(desktop.errors[0].contains(c.named)) << desktop.errors[0].toStdString();
    }
}

} // namespace
