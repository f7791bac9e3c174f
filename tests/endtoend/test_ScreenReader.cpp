// Lexomancer and Lexmigrate as a screen reader finds them: each executable
// under an X server, on a session bus of its own with the accessibility bus
// that desktops start, read through AT-SPI from outside the program, as
// Orca does. Every control that shows has a name, and the word panel reads
// out the word on show and follows the learner to the next one.

#include <atspi/atspi.h>

#include "ProgramUnderX.h"
#include "XSession.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

using namespace lex;
using namespace lex::test;

namespace {

// A session bus and the accessibility bus, as a desktop session has them,
// with assistive technology switched on; ended with the test.
class AccessibilityBus {
public:
    bool start()
    {
        m_session.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_session.start(QStringLiteral("dbus-daemon"),
                        {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_session.waitForStarted())
            return false;
        // The bus prints its address once it listens.
        QDeadlineTimer deadline(20000);
        while (!m_session.canReadLine()) {
            if (deadline.hasExpired())
                return false;
            m_session.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
        }
        m_address = QString::fromLocal8Bit(m_session.readLine()).trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toLocal8Bit());
        // The session bus starts the accessibility bus when first asked
        // where it is, as on a desktop; then assistive technology is
        // switched on, as a screen reader does.
        const bool ready = waitUntil([] {
            return XSession::run(QStringLiteral("dbus-send"),
                                 {QStringLiteral("--session"), QStringLiteral("--dest=org.a11y.Bus"),
                                  QStringLiteral("--print-reply"), QStringLiteral("/org/a11y/bus"),
                                  QStringLiteral("org.a11y.Bus.GetAddress")})
                .ok;
        });
        return ready && XSession::run(QStringLiteral("dbus-send"),
                                      {QStringLiteral("--session"), QStringLiteral("--dest=org.a11y.Bus"),
                                       QStringLiteral("--print-reply"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.freedesktop.DBus.Properties.Set"),
                                       QStringLiteral("string:org.a11y.Status"), QStringLiteral("string:IsEnabled"),
                                       QStringLiteral("variant:boolean:true")})
                            .ok;
    }
    ~AccessibilityBus()
    {
        // The accessibility bus ends with the session bus that started it.
        if (m_session.state() != QProcess::NotRunning) {
            m_session.terminate();
            if (!m_session.waitForFinished(3000)) {
                m_session.kill();
                m_session.waitForFinished();
            }
        }
    }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        return env;
    }

private:
    QProcess m_session;
    QString m_address;
};

// ---- reading through AT-SPI

QString take(gchar *text)
{
    const QString s = text ? QString::fromUtf8(text) : QString();
    g_free(text);
    return s;
}

struct Node {
    AtspiAccessible *object = nullptr; // owned by the tree it came from
    AtspiRole role = ATSPI_ROLE_INVALID;
    QString name, path;
};

// Objects a learner acts on, which a screen reader announces by name.
bool isControl(AtspiRole role)
{
    switch (role) {
    case ATSPI_ROLE_PUSH_BUTTON:
    case ATSPI_ROLE_TOGGLE_BUTTON:
    case ATSPI_ROLE_CHECK_BOX:
    case ATSPI_ROLE_RADIO_BUTTON:
    case ATSPI_ROLE_COMBO_BOX:
    case ATSPI_ROLE_TEXT:
    case ATSPI_ROLE_ENTRY:
    case ATSPI_ROLE_PASSWORD_TEXT:
    case ATSPI_ROLE_SPIN_BUTTON:
    case ATSPI_ROLE_SLIDER:
    case ATSPI_ROLE_LIST:
    case ATSPI_ROLE_TABLE:
    case ATSPI_ROLE_TREE:
    case ATSPI_ROLE_TREE_TABLE:
    case ATSPI_ROLE_PAGE_TAB:
    case ATSPI_ROLE_LINK:
        return true;
    default:
        return false;
    }
}

class Tree {
public:
    ~Tree()
    {
        for (AtspiAccessible *a : m_held)
            g_object_unref(a);
    }
    // The showing objects under the object, depth first.
    void walk(AtspiAccessible *a, const QString &path, int depth = 0)
    {
        if (!a || depth > 40)
            return;
        AtspiStateSet *states = atspi_accessible_get_state_set(a);
        const bool showing = states && atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
        if (states)
            g_object_unref(states);
        if (!showing && depth > 1)
            return;
        Node n;
        n.object = a;
        n.role = atspi_accessible_get_role(a, nullptr);
        n.name = take(atspi_accessible_get_name(a, nullptr));
        n.path = path + QLatin1Char('/') + take(atspi_accessible_get_role_name(a, nullptr));
        nodes.append(n);
        const int count = atspi_accessible_get_child_count(a, nullptr);
        for (int i = 0; i < count; ++i) {
            AtspiAccessible *child = atspi_accessible_get_child_at_index(a, i, nullptr);
            if (!child)
                continue;
            m_held.append(child);
            walk(child, n.path + (n.name.isEmpty() ? QString() : QLatin1Char('(') + n.name + QLatin1Char(')')),
                 depth + 1);
        }
    }
    QList<Node> nodes;

private:
    QList<AtspiAccessible *> m_held;
};

// The application of that name on the accessibility bus, with a reference.
AtspiAccessible *application(const QString &name)
{
    AtspiAccessible *found = nullptr;
    waitUntil([&] {
        AtspiAccessible *desktop = atspi_get_desktop(0);
        const int count = atspi_accessible_get_child_count(desktop, nullptr);
        for (int i = 0; i < count && !found; ++i) {
            AtspiAccessible *app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
            if (app && take(atspi_accessible_get_name(app, nullptr)) == name &&
                atspi_accessible_get_child_count(app, nullptr) > 0)
                found = app;
            else if (app)
                g_object_unref(app);
        }
        g_object_unref(desktop);
        return found != nullptr;
    });
    return found;
}

// The controls that show and have no name.
QStringList unnamedControls(AtspiAccessible *app)
{
    Tree tree;
    tree.walk(app, QString());
    QStringList unnamed;
    for (const Node &n : std::as_const(tree.nodes))
        if (isControl(n.role) && n.name.trimmed().isEmpty())
            unnamed << n.path;
    unnamed.removeDuplicates();
    return unnamed;
}

int controlCount(AtspiAccessible *app)
{
    Tree tree;
    tree.walk(app, QString());
    return int(std::count_if(tree.nodes.cbegin(), tree.nodes.cend(), [](const Node &n) { return isControl(n.role); }));
}

// The name of the word panel: the label whose text begins with its name,
// the word on show, followed by what else the panel shows.
QString wordPanelName(AtspiAccessible *app)
{
    Tree tree;
    tree.walk(app, QString());
    for (const Node &n : std::as_const(tree.nodes)) {
        if (n.role != ATSPI_ROLE_LABEL || n.name.isEmpty())
            continue;
        AtspiText *text = atspi_accessible_get_text_iface(n.object);
        if (!text)
            continue;
        const int length = atspi_text_get_character_count(text, nullptr);
        const QString whole = take(atspi_text_get_text(text, 0, length, nullptr));
        g_object_unref(text);
        if (whole.startsWith(n.name + QStringLiteral(". ")))
            return n.name;
    }
    return {};
}

// One bus for the whole test program: the AT-SPI library connects once.
class ScreenReaderEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ready = XSession::hasDisplay() && bus.start() && atspi_init() == 0;
    }
    void TearDown() override
    {
        if (ready)
            atspi_exit();
    }
    AccessibilityBus bus;
    bool ready = false;
};

ScreenReaderEnvironment *reader = nullptr;

class ScreenReaderTest : public ProgramUnderX<::testing::Test> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(XSession::hasDisplay()) << "runs under an X server (xvfb-run)";
        ASSERT_TRUE(reader && reader->ready) << "no accessibility bus (at-spi2-core and dbus-daemon)";
        ASSERT_TRUE(session.startWindowManager());
    }
    static QProcessEnvironment environment()
    {
        QProcessEnvironment env = reader->bus.environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
        return env;
    }

    XSession session;
};

TEST_F(ScreenReaderTest, EveryControlOfTheStudyWindowHasANameAndTheWordPanelReadsTheWord)
{
    ASSERT_TRUE(install.stoppedLastTimeAt("abandon"));
    ASSERT_TRUE(XSession::start(program, QStringLiteral(LEX_PROGRAM), install.folder(), environment(),
                                install.path("program.log")));
    const qint64 pid = program.processId();
    const QString window = XSession::waitForWindow(pid, "^Lexomancer$");
    ASSERT_FALSE(window.isEmpty()) << log().toStdString();
    ASSERT_TRUE(answer("Welcome to Lexomancer", "Return"));
    ASSERT_TRUE(waitUntil([&] { return XSession::focusedWindow() == window; }));
    // Enter in the Goto box reopens the last set at "abandon".
    XSession::keys({"ctrl+g", "Return"});
    ASSERT_TRUE(waitUntil([&] { return install.field("abandon", "ShowCount").toInt() == 1; })) << log().toStdString();

    AtspiAccessible *app = application(QStringLiteral("Lexomancer"));
    ASSERT_NE(app, nullptr) << "the program is not on the accessibility bus\n" << log().toStdString();
    EXPECT_GT(controlCount(app), 25);
    const QStringList unnamed = unnamedControls(app);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join("\n").toStdString();

    QString word;
    EXPECT_TRUE(waitUntil([&] { return (word = wordPanelName(app)) == QLatin1String("abandon"); })) << word.toStdString();
    XSession::keys({"KP_Add"});
    EXPECT_TRUE(waitUntil([&] {
        word = wordPanelName(app);
        return !word.isEmpty() && word != QLatin1String("abandon");
    })) << word.toStdString();
    g_object_unref(app);

    ASSERT_TRUE(XSession::close(window));
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << log().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << log().toStdString();
}

TEST_F(ScreenReaderTest, EveryControlOfLexmigrateHasAName)
{
    // Without arguments it shows its window (with them it works from the command line).
    program.setProcessEnvironment(environment());
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.setStandardOutputFile(install.path("program.log"));
    program.start(QStringLiteral(LEX_MIGRATE), QStringList());
    ASSERT_TRUE(program.waitForStarted());
    const QString window = XSession::waitForWindow(program.processId(), "Learning Information Transfer");
    ASSERT_FALSE(window.isEmpty()) << log().toStdString();
    AtspiAccessible *app = application(QStringLiteral("Lexmigrate"));
    ASSERT_NE(app, nullptr) << "Lexmigrate is not on the accessibility bus\n" << log().toStdString();
    EXPECT_GT(controlCount(app), 3);
    const QStringList unnamed = unnamedControls(app);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join("\n").toStdString();
    g_object_unref(app);
    ASSERT_TRUE(XSession::close(window));
    EXPECT_TRUE(program.waitForFinished(30000));
}

const auto *registered = ::testing::AddGlobalTestEnvironment(reader = new ScreenReaderEnvironment);

} // namespace
