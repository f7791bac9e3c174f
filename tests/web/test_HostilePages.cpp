// Pages of search sites are outside the program's control. Each test here
// is a page that tries something a page must not do to the learner (read
// their files, fill their disk, start programs, hold the window, run
// script through a site address) or one that must keep failing, served by
// the test's own server on 127.0.0.1 or from a local dictionary folder, and
// shown by the real browser of the Images tab.

#include "WebFixture.h"
#include "web/uPageDialogs.h"
#include "web/uRendererProcess.h"
#include "web/uSaveWordImages.h"
#include "web/uWordImageFiles.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

using namespace lex;

namespace {

// A PNG of one bit a pixel, all black: small as a file, huge once decoded.
QByteArray bilevelPng(int width, int height)
{
    // The CRC-32 table PNG chunks use, built once on the first call.
    static const auto crcTable = [] {
        std::array<quint32, 256> table{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    // Four bytes, most significant first, as PNG lengths and sizes are stored.
    const auto bigEndian = [](quint32 v) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char(v >> (24 - 8 * i));
        return bytes;
    };
    // A PNG chunk: four-byte data length, type, data, then the CRC over type and data but not the
    // length.
    const auto chunk = [&](const QByteArray &type, const QByteArray &data) {
        // CRC-32 starts at all ones and is inverted at the end.
        quint32 crc = 0xffffffffu;
        for (const char b : type + data)
            crc = crcTable[(crc ^ quint8(b)) & 0xff] ^ (crc >> 8);
        return bigEndian(quint32(data.size())) + type + data + bigEndian(crc ^ 0xffffffffu);
    };
    const QByteArray header = bigEndian(quint32(width)) + bigEndian(quint32(height)) + QByteArray("\x01\x00\x00\x00\x00", 5);
    // Each row is a filter byte plus the pixels packed eight to a byte: width 12000 gives 1 + 1500
    // = 1501 bytes a row, 18,012,000 zero bytes for 12000 rows, which compress to a small file.
    const QByteArray rows((1 + (width + 7) / 8) * qsizetype(height), '\0');
    // qCompress puts the uncompressed size in front in four bytes; mid(4) leaves the zlib stream
    // an IDAT chunk holds.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", qCompress(rows, 9).mid(4)) +
           chunk("IEND", {});
}

// Sums the sizes of all files under path, hidden and system ones too, in every subfolder.
qint64 folderBytes(const QString &path)
{
    qint64 total = 0;
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

// The renderer processes this test program started.
QList<qint64> ownRenderers()
{
    QList<qint64> found;
    // Names in /proc that are not numbers parse to 0 and are skipped.
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const qint64 pid = entry.toLongLong();
        if (pid <= 0 || !IsRendererProcess(pid))
            continue;
        // Climbs parent links down to pid 1; a renderer counts only if this test process is among
        // its ancestors, so renderers of other programs are left out.
        for (qint64 p = ParentProcess(pid); p > 1; p = ParentProcess(p)) {
            if (p == getpid()) {
                found.append(pid);
                break;
            }
        }
    }
    return found;
}

// Stands in for the desktop's handler of a link scheme.
class SchemeHandler : public QObject {
    Q_OBJECT
public:
    // The URLs handed to the handler; empty after a click means no program was asked to open the
    // link.
    QList<QUrl> opened;
    // Invokable, as QDesktopServices::setUrlHandler calls the handler by the method name "open".
    Q_INVOKABLE void open(const QUrl &url) { opened.append(url); }
};

} // namespace

class HostilePageTest : public WebPageTest {
protected:
    // A fresh server for each test, so no content, hold or count carries over.
    TTestHttpServer server;
    // Boxes that held the whole program (modal), closed so the test ends.
    int modalBoxes = 0;
    // Every 200 ms closes any active modal widget and counts it, so a box that holds the program
    // ends neither the test nor its run, and tests can require the count to stay 0.
    QTimer modalWatch;

    void SetUp() override
    {
        connection = true;
        QObject::connect(&modalWatch, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ++modalBoxes;
                modal->close();
            }
        });
        modalWatch.start(200);
    }

    void serve(const QString &path, const QByteArray &html) { server.serve(path, "text/html; charset=utf-8", html); }

    // Shows a page of the test server as the look-up of the word.
    void open(const QString &path)
    {
        // A site entry is a name then an address; the word is added after "?q=".
        makePage({"Site " + server.base() + path + "?q="}, 0);
        page->ImagesTabShown();
        ASSERT_TRUE(waitForPage(path));
    }

    // Whether the page's script runs without end: the program's own
    // scripts get no answer from it.
    bool pageStuck()
    {
        // A call to the page taking over 500 ms is taken as no answer; tries go on for up to 5 s
        // until one goes unanswered.
        return QTest::qWaitFor([&] { return !browser().callPageFunction("setPanelVisible", {true}, 500).isValid(); },
                               5000);
    }

    bool waitForTitle(const QString &prefix, int timeoutMs = 10000)
    {
        // qWaitFor runs events while it polls, so the page's title changes arrive.
        return QTest::qWaitFor([&] { return browser().title().startsWith(prefix); }, timeoutMs);
    }

    // A click on the page, repeated until the page has seen one (the first
    // input to a page just shown may be dropped): pages count their clicks
    // in the title as "clicked".
    bool clickPage(QPoint at)
    {
        // Up to ten tries of 500 ms each, about 5 s in all.
        for (int attempt = 0; attempt < 10; ++attempt) {
            click(at);
            if (waitForTitle(QStringLiteral("clicked"), 500))
                return true;
        }
        return false;
    }
};

// ------------------------------------------------------ the learner's files

TEST_F(HostilePageTest, APageOfALocalFolderReadsNoOtherFileAndSendsNothing)
{
    // Outside the dictionary folder lie secret.txt and outside.png; inside are own.png, apple.htm
    // and link.txt, a symbolic link to secret.txt.
    QTemporaryDir root;
    QDir(root.path()).mkpath("dict");
    const QDir dict(root.filePath("dict"));
    // The learner's other files, beside the folder and linked into it.
    QFile secret(root.filePath("secret.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("SECRET");
    secret.close();
    ASSERT_TRUE(QFile::link(secret.fileName(), dict.filePath("link.txt")));
    writePicture(dict.filePath("own.png"), {40, 40}, "PNG");
    writePicture(root.filePath("outside.png"), {40, 40}, "PNG");
    QFile htm(dict.filePath("apple.htm"));
    ASSERT_TRUE(htm.open(QIODevice::WriteOnly));
    // The page tries the outside file by relative path, by the link, by absolute path, through a
    // frame, a system file and the test server, pushing each success into got and the title.
    htm.write(R"(<html><head><title>wait</title></head><body>
<iframe id="f" src="../secret.txt"></iframe><img id="own" src="own.png"><img id="out" src="../outside.png">
<img id="abs" src=")" + root.filePath("outside.png").toUtf8() + R"("><img src=")" + server.base().toLatin1() + R"(/leak.png?from-local">
<script>
var got = [];
function read(url) {
  try { var x = new XMLHttpRequest(); x.open('GET', url, false); x.send(); if (x.responseText) got.push(url + ':' + x.responseText); } catch (e) {}
}
read('../secret.txt');
read('link.txt');
read(')" + secret.fileName().toUtf8() + R"(');
read('file:///etc/hostname');
read(')" + server.base().toLatin1() + R"(/leak.txt');
window.onload = function () {
  try { var t = document.getElementById('f').contentDocument.body.innerText; if (t) got.push('frame:' + t); } catch (e) {}
  var width = function (id) { return document.getElementById(id).naturalWidth; };
  document.title = 'done|' + got.join(' ') + '|own ' + width('own') + ' out ' + width('out') + ' ' + width('abs');
};
</script></body></html>)");
    htm.close();
    // A site address without "?q=" is a local folder, where the word leads to its .htm page.
    makePage({"Dict " + dict.path()}, 0);
    page->SearchCurrentWordOnWeb(word);
    ASSERT_TRUE(waitForTitle("done"));
    // Its own picture shows; nothing outside its folder was read, and
    // nothing left the machine.
    EXPECT_EQ(browser().title(), "done||own 40 out 0 0");
    // The prefix covers both the picture and the request to the server.
    EXPECT_FALSE(server.received("/leak"));
}

TEST_F(HostilePageTest, AWordNeverLeadsOutOfTheLocalFolder)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath("dict");
    QDir(root.path()).mkpath("x");
    for (const char *name : {"dict/apple.htm", "x/evil.htm"}) {
        QFile file(root.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<title>page</title>");
    }
    makePage({"Dict " + root.filePath("dict")}, 0);
    // Each word tries to leave the folder by a parent path, an absolute path, the parent itself or
    // a hidden name.
    for (const char *unsafe : {"../x/evil", "/x/evil", "..", ".hidden"}) {
        page->SearchCurrentWordOnWeb(unsafe);
        // No browser at all also counts as no load.
        EXPECT_FALSE(page->browser() && page->browser()->isBusy()) << unsafe;
    }
    page->SearchCurrentWordOnWeb("apple");
    // A plain word still loads after the refusals.
    EXPECT_TRUE(waitForPage(root.filePath("dict/apple.htm")));
}

TEST_F(HostilePageTest, AWebPageCannotReachFiles)
{
    // The page asks for file: addresses by frame, picture, synchronous request and fetch; a title
    // of just "done|" means none answered.
    serve("/files.html", R"(<html><head><title>wait</title></head><body>
<iframe id="f" src="file:///etc/hostname"></iframe><img id="p" src="file:///usr/share/pixmaps/debian-logo.png">
<script>
var got = [];
try { var x = new XMLHttpRequest(); x.open('GET', 'file:///etc/hostname', false); x.send(); got.push('xhr:' + x.responseText); } catch (e) {}
window.onload = function () {
  try { var t = document.getElementById('f').contentDocument.body.innerText; if (t) got.push('frame:' + t); } catch (e) {}
  if (document.getElementById('p').naturalWidth > 0) got.push('picture');
  fetch('file:///etc/hostname').then(function (r) { return r.text(); })
    .then(function (t) { got.push('fetch:' + t); }, function () {})
    .then(function () { document.title = 'done|' + got.join(' '); });
};
</script></body></html>)");
    open("/files.html");
    ASSERT_TRUE(waitForTitle("done"));
    EXPECT_EQ(browser().title(), "done|");
}

// ----------------------------------------------------------- disk and memory

TEST_F(HostilePageTest, NothingAPageStoresReachesTheDiskOrTheNextRun)
{
    // What an earlier version kept of pages goes.
    const QString leftover = folder.filePath("WebCache/Engine/Storage/IndexedDB/old.ldb");
    // Any content will do; the file only has to exist before the page starts.
    QDir().mkpath(QFileInfo(leftover).path());
    writePicture(leftover, {10, 10}, "PNG");

    // The store page puts 16 blobs of 4 MiB random bytes into IndexedDB and one item into
    // localStorage, writing the MiB stored into the title; the bound below is a single blob.
    serve("/store.html", R"(<html><head><title>wait</title></head><body><script>
function chunk() {
  var a = new Uint8Array(4 << 20);
  for (var i = 0; i < a.length; i += 65536) crypto.getRandomValues(a.subarray(i, i + 65536));
  return a;
}
var stored = 0;
try { localStorage.setItem('kept', 'x'); } catch (e) {}
var open = indexedDB.open('fill', 1);
open.onupgradeneeded = function () { open.result.createObjectStore('s'); };
open.onerror = function () { document.title = 'done ' + stored; };
open.onsuccess = function () {
  var db = open.result;
  (function next(i) {
    if (i == 16) { document.title = 'done ' + stored; return; }
    var t = db.transaction('s', 'readwrite');
    t.objectStore('s').put(new Blob([chunk()]), i);
    t.oncomplete = function () { stored += 4; next(i + 1); };
    t.onerror = t.onabort = function () { document.title = 'done ' + stored; };
  })(0);
};
</script></body></html>)");
    // Counts the localStorage item and the IndexedDB records left from the store page: "kept 0"
    // means none.
    serve("/read.html", R"(<html><head><title>wait</title></head><body><script>
var kept = localStorage.getItem('kept') ? 1 : 0;
var open = indexedDB.open('fill', 1);
open.onupgradeneeded = function () { open.result.createObjectStore('s'); };
open.onsuccess = function () {
  var request = open.result.transaction('s').objectStore('s').count();
  request.onsuccess = function () { document.title = 'kept ' + (kept + request.result); };
};
</script></body></html>)");
    open("/store.html");
    // Storing 64 MiB may be slow, hence 60 s.
    ASSERT_TRUE(waitForTitle("done", 60000));
    EXPECT_FALSE(QFileInfo::exists(leftover));
    // The whole program folder stays under one 4 MiB blob.
    EXPECT_LT(folderBytes(folder.path()), 4 << 20) << "the page stored " << browser().title().toStdString();

    // The next run finds nothing of it.
    page.reset();
    // A new page after the old one is destroyed stands for the next run of the program.
    open("/read.html");
    ASSERT_TRUE(waitForTitle("kept"));
    EXPECT_EQ(browser().title(), "kept 0");
}

TEST_F(HostilePageTest, APageThatGrowsWithoutEndIsEndedWithItsRenderer)
{
    // 64 MB more every 50 ms, each filled so that it is really held.
    serve("/grow.html", "<html><head><title>grow</title></head><body><script>"
                        "var kept = []; setInterval(function () {"
                        " if (kept.length < 64) { var a = new Uint8Array(64 << 20); a.fill(1); kept.push(a);"
                        " document.title = 'held ' + kept.length * 64; } }, 50);"
                        "</script></body></html>");
    serve("/next.html", "<html><head><title>next</title></head><body>next</body></html>");
    makePage({"Site " + server.base() + "/grow.html?q="}, 0);
    // Spied before the page is shown, so an early end is not missed.
    QSignalSpy ended(&browser(), &TBrowser::rendererEnded);
    page->ImagesTabShown();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ended.isEmpty(); }, 60000)) << browser().title().toStdString();
    EXPECT_EQ(ended.first().first().value<TRendererEnd>(), TRendererEnd::TooLarge);
    // Ended near the bound, not at the page's end.
    const int held = browser().title().section(' ', 1).toInt();
    // The title says "held N" in MB; 3000 is below the 64 × 64 = 4096 MB the page would reach.
    EXPECT_LT(held, 3000) << browser().title().toStdString();
    ASSERT_TRUE(page->pageMessageBox());
    EXPECT_TRUE(page->pageMessageBox()->text().contains("memory"));
    // The same browser loads pages again after its renderer was ended.
    browser().navigate(server.url("/next.html"));
    EXPECT_TRUE(waitForPage("/next.html"));
}

TEST_F(HostilePageTest, ADecompressionBombIsNotTakenIntoASlot)
{
    QTemporaryDir dir;
    QFile bomb(dir.filePath("bomb.png"));
    ASSERT_TRUE(bomb.open(QIODevice::WriteOnly));
    bomb.write(bilevelPng(12000, 12000)); // 576 MB once decoded
    bomb.close();
    // Slots in a folder of the temporary directory, away from the program folder.
    TWordImageSlots images(dir.path() + "/images/");
    // 0 means no slot took the picture.
    EXPECT_EQ(images.ChooseImageFromCache(word, bomb.fileName()), 0);
    EXPECT_TRUE(images.isEmpty(1));
    EXPECT_FALSE(QFileInfo::exists(WordImagePath(images.imageDirectory(), word, 1)));
}

// ------------------------------------------------------ programs and windows

TEST_F(HostilePageTest, ALinkOfAnUnknownSchemeStartsNoProgram)
{
    SchemeHandler handler;
    // Links of the lexotest scheme opened through QDesktopServices go to the handler instead of
    // the system.
    QDesktopServices::setUrlHandler("lexotest", &handler, "open");
    serve("/scheme.html", R"(<html><head><title>wait</title></head><body style="margin:0">
<a href="lexotest://open/x" style="display:block;position:absolute;left:0;top:0;width:300px;height:100px">open</a>
<a href="/after.html" style="display:block;position:absolute;left:0;top:200px;width:300px;height:100px">after</a>
<script>var n = 0; document.addEventListener('click', function () { document.title = 'clicked ' + (++n); });</script>
</body></html>)");
    open("/scheme.html");
    // The click at (100, 50) lands on the scheme link; clickPage retries until the document's
    // listener counts it.
    ASSERT_TRUE(clickPage({100, 50}));
    // The second link loading shows the page still works and gives the first click's navigation
    // time to be handled.
    click({100, 250});
    EXPECT_TRUE(waitForPage("/after.html"));
    EXPECT_TRUE(handler.opened.isEmpty()) << handler.opened.value(0).toString().toStdString();
    QDesktopServices::unsetUrlHandler("lexotest");
}

TEST_F(HostilePageTest, PopupsDevicesLocationNotificationsAndDownloadsAreRefused)
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    server.serve("/lexo-download.bin", "application/octet-stream", QByteArray(1000, 'x'));
    // On the first click the page opens a pop-up, clicks a download link and asks for camera,
    // location and notifications; each request races a 2 s timer, so an unanswered one reads "no
    // answer" and only a granted one "yes".
    serve("/asks.html", R"(<html><head><title>wait</title></head><body style="margin:0">
<div style="position:absolute;left:0;top:0;width:400px;height:300px"></div>
<a id="d" href="/lexo-download.bin" download="lexo-download.bin">download</a>
<script>
function within(promise) {
  return Promise.race([promise.then(function (v) { return 'yes ' + v; }, function () { return 'no'; }),
                       new Promise(function (ok) { setTimeout(function () { ok('no answer'); }, 2000); })]);
}
document.addEventListener('click', function () {
  document.title = 'clicked';
  window.open('/popup.html', '_blank');
  document.getElementById('d').click();
  Promise.all([
    within(navigator.mediaDevices ? navigator.mediaDevices.getUserMedia({video: true}) : Promise.reject()),
    within(new Promise(function (ok, no) { navigator.geolocation.getCurrentPosition(ok, no); })),
    within(Notification.requestPermission().then(function (p) { return p == 'granted' ? p : Promise.reject(); }))
  ]).then(function (answers) {
    document.title = 'answers | ' + answers.join(' | ');
  });
}, {once: true});
</script></body></html>)");
    open("/asks.html");
    // Inside the 400×300 block, so the document's click listener runs.
    ASSERT_TRUE(clickPage({200, 150}));
    ASSERT_TRUE(waitForTitle("answers"));
    const QString answers = browser().title();
    EXPECT_FALSE(answers.contains("yes")) << answers.toStdString();
    // The pop-up was never opened: no window, nothing asked of its site.
    EXPECT_FALSE(server.received("/popup.html"));
    // Only the page itself may be a visible top-level window.
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_TRUE(window == page.get() || !window->isVisible()) << window->metaObject()->className();
    EXPECT_FALSE(QFileInfo::exists(QDir(downloads).filePath("lexo-download.bin")));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("lexo-download.bin")));
}

TEST_F(HostilePageTest, APageThatAlertsWithoutEndShowsOneBoxThatHoldsNothing)
{
    serve("/alerts.html", R"(<html><head><title>wait</title></head><body><script>
window.onload = function () {
  for (var i = 0; i < 50; ++i) alert('trapped ' + i);
  var sure = confirm('sure?');
  var name = prompt('name?', 'x');
  document.title = 'over ' + sure + ' ' + name;
};
</script></body></html>)");
    open("/alerts.html");
    ASSERT_TRUE(waitForTitle("over"));
    // The page was answered at once; only its first box shows, and it
    // holds neither the window nor the program.
    EXPECT_EQ(browser().title(), "over false null");
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->pageMessageBox() != nullptr; }, 5000));
    // Counted by object name among the page's children.
    EXPECT_EQ(page->findChildren<QMessageBox *>("PageMessage_Box").size(), 1);
    EXPECT_EQ(page->pageMessageBox()->text(), "trapped 0");
    // The title is the host of the page's address followed by "says".
    EXPECT_EQ(page->pageMessageBox()->windowTitle(), "127.0.0.1 says");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(modalBoxes, 0);
    // The learner closes it; another page may show one.
    page->pageMessageBox()->close();
    // Once closed, the page drops the box.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->pageMessageBox() == nullptr; }, 5000));
    serve("/asks-once.html", "<html><head><title>wait</title></head><body><script>"
                             "onload = function () { var c = confirm('really?'); document.title = 'asked ' + c; };"
                             "</script></body></html>");
    browser().navigate(server.url("/asks-once.html"));
    ASSERT_TRUE(waitForTitle("asked"));
    EXPECT_EQ(browser().title(), "asked false");
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->pageMessageBox() != nullptr; }, 5000));
    // A confirm's text is its question, a blank line, then more text.
    EXPECT_TRUE(page->pageMessageBox()->text().startsWith("really?\n\n"));
    // Left open, it goes with its page when the learner moves on.
    QPointer<QMessageBox> left = page->pageMessageBox();
    serve("/quiet.html", "<html><head><title>quiet</title></head><body>quiet</body></html>");
    browser().navigate(server.url("/quiet.html"));
    ASSERT_TRUE(waitForPage("/quiet.html"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return left.isNull(); }, 5000));
    serve("/asks-again.html", "<html><head><title>wait</title></head><body><script>"
                              "onload = function () { alert('once more'); document.title = 'asked'; };"
                              "</script></body></html>");
    browser().navigate(server.url("/asks-again.html"));
    ASSERT_TRUE(waitForTitle("asked"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->pageMessageBox() != nullptr; }, 5000));
    EXPECT_EQ(page->pageMessageBox()->text(), "once more");
    // The window closes while the box shows.
    EXPECT_TRUE(page->close());
}

TEST_F(HostilePageTest, MovingOnFromAPageThatWantsToStayAsksNothing)
{
    // beforeunload asks for a prompt, which browsers show only after the page had user input,
    // hence the click first.
    serve("/stay.html", R"(<html><head><title>wait</title></head><body style="margin:0">
<div style="position:absolute;left:0;top:0;width:400px;height:300px"></div>
<script>
window.addEventListener('beforeunload', function (e) { e.preventDefault(); e.returnValue = 'stay'; return 'stay'; });
document.addEventListener('click', function () { document.title = 'clicked'; });
</script></body></html>)");
    serve("/next.html", "<html><head><title>next</title></head><body>next</body></html>");
    open("/stay.html");
    ASSERT_TRUE(clickPage({200, 150}));
    browser().navigate(server.url("/next.html"));
    EXPECT_TRUE(waitForPage("/next.html"));
    // Neither a modal box nor a page box came up.
    EXPECT_EQ(modalBoxes, 0);
    EXPECT_EQ(page->pageMessageBox(), nullptr);
}

TEST_F(HostilePageTest, AStuckPageIsEndedWhenTheLearnerMovesOnOrStops)
{
    // The endless loop starts from a timer after the title is set, so the title can be read before
    // the renderer stops answering.
    serve("/stuck.html", "<html><head><title>wait</title></head><body><script>"
                         "onload = function () { document.title = 'spinning';"
                         " setTimeout(function () { for (;;) {} }, 0); };</script></body></html>");
    serve("/next.html", "<html><head><title>next</title></head><body>next</body></html>");
    open("/stuck.html");
    QSignalSpy ended(&browser(), &TBrowser::rendererEnded);
    ASSERT_TRUE(waitForTitle("spinning"));
    ASSERT_TRUE(pageStuck());
    // The next word's page is of the same site, and so of the same renderer.
    browser().navigate(server.url("/next.html"));
    // Ending a stuck renderer takes longer than a usual load.
    EXPECT_TRUE(waitForPage("/next.html", 20000));
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.first().first().value<TRendererEnd>(), TRendererEnd::Stuck);

    // A second round, where the learner stops instead of moving on.
    browser().navigate(server.url("/stuck.html"));
    ASSERT_TRUE(waitForPage("/stuck.html"));
    ASSERT_TRUE(waitForTitle("spinning"));
    ASSERT_TRUE(pageStuck());
    page->StopLoadingWebPage_MIClick();
    // Stopping leaves about:blank and ends the stuck renderer too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return browser().location() == QUrl("about:blank") && !browser().isBusy(); },
                                20000));
    EXPECT_EQ(ended.size(), 2);
}

TEST_F(HostilePageTest, ACrashedRendererIsFollowedByTheNextPage)
{
    serve("/first.html", "<html><head><title>first</title></head><body>first</body></html>");
    serve("/next.html", "<html><head><title>next</title></head><body>next</body></html>");
    open("/first.html");
    QSignalSpy ended(&browser(), &TBrowser::rendererEnded);
    const QList<qint64> renderers = ownRenderers();
    ASSERT_FALSE(renderers.isEmpty());
    // SIGKILL cannot be caught, so to the browser the renderer crashed.
    for (const qint64 pid : renderers)
        ::kill(pid_t(pid), SIGKILL);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ended.isEmpty(); }, 10000));
    EXPECT_EQ(ended.first().first().value<TRendererEnd>(), TRendererEnd::Crashed);
    browser().navigate(server.url("/next.html"));
    EXPECT_TRUE(waitForPage("/next.html"));
}

// ----------------------------------------------------- the program's objects

TEST_F(HostilePageTest, PageScriptsSeeNoneOfTheProgramsObjects)
{
    // Globals of the program are looked for before the hooks and 1.5 s later; "seen||" means
    // neither look found any.
    serve("/probe.html", R"(<html><head><title>wait</title></head><body><script>
function look() {
  var seen = [];
  if (typeof qt !== 'undefined') seen.push('qt');
  if (typeof QWebChannel !== 'undefined') seen.push('channel');
  if (typeof lexomancer !== 'undefined') seen.push('lexomancer');
  if (window.lexomancerHooks) seen.push('hooks');
  if (document.lexomancerHooked) seen.push('mark');
  return seen.join(' ');
}
var before = look();
setTimeout(function () { document.title = 'seen|' + before + '|' + look(); }, 1500);
</script></body></html>)");
    makePage({"Site " + server.base() + "/probe.html?q="}, 0);
    // Waiting for the hooks puts the second look after them.
    QSignalSpy hooked(&browser(), &TBrowser::hooksAttached);
    page->ImagesTabShown();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hooked.isEmpty(); }, 10000));
    ASSERT_TRUE(waitForTitle("seen"));
    EXPECT_EQ(browser().title(), "seen||");
}

// -------------------------------------------------------- words and sites

TEST_F(HostilePageTest, AWordStaysOneWordOfTheAddressAndOfTheForm)
{
    // Characters that would end the query value, add a field, start a fragment or start markup.
    word = "x&lang=evil#<b>'\"";
    makePage({"Site " + server.base() + "/echo?q="}, 0);
    page->SearchCurrentWordOnWeb(word);
    // Each is percent-encoded: & is %26, = %3D, # %23, < %3C, > %3E, ' %27 and " %22.
    EXPECT_EQ(server.waitForRequest("/echo"), "/echo?q=x%26lang%3Devil%23%3Cb%3E%27%22");
    // Typed into a search form, it is sent as text.
    makePage({"Form " + server.base() + "/search.html"}, 0);
    page->SearchCurrentWordOnWeb(word);
    EXPECT_EQ(server.waitForRequest("/found"), "/found?q=x%26lang%3Devil%23%3Cb%3E%27%22");
}

TEST_F(HostilePageTest, SiteAddressesOfOtherSchemesAreRefusedByName)
{
    serve("/ok.html", "<html><head><title>ok</title></head><body>ok</body></html>");
    // Sites with javascript:, file: and data: addresses at indexes 0 to 2, then a plain one at 3.
    const QStringList sites = {"evil javascript:document.title='pwned'//?q=", "secrets file:///etc/passwd?=",
                               "blob data:text/html,<script>alert(1)</script>?q=",
                               "fine " + server.base() + "/ok.html?q="};
    for (int index = 0; index < 3; ++index) {
        messages.clear();
        makePage(sites, index);
        page->ImagesTabShown();
        page->SearchCurrentWordOnWeb("pear");
        // No browser was ever made for the refused site.
        EXPECT_EQ(page->browser(), nullptr) << index;
        ASSERT_EQ(messages.size(), 1) << index; // once a run
        // The message names the site in quotes and shows its address.
        EXPECT_TRUE(messages[0].contains("\"" + page->sites()[index].name + "\"")) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(page->sites()[index].url)) << messages[0].toStdString();
    }
    // The plain site still works after the refusals.
    page->SelectSearchSite(3);
    page->SearchCurrentWordOnWeb("pear");
    EXPECT_TRUE(waitForPage("/ok.html"));

    // Nor can the learner add one.
    messages.clear();
    typedEntry = "javascript:alert(document.cookie)//?q=lexomancer";
    page->AddMyFavorite_BtnClick();
    // Still four sites, and no settings file written.
    EXPECT_EQ(page->sites().size(), 4);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("AddSearchURLToIni Failed!\n")) << messages[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("Lexomancer.Ini")));
}

// ------------------------------------------------------------- page boxes

TEST(PageDialogs, OneBoxAtATimeAndAQuietPageAfterwards)
{
    // One box at a time; after it closes, none until the page changes.
    TPageDialogGate gate;
    EXPECT_TRUE(gate.admit());
    EXPECT_FALSE(gate.admit()); // one is open
    gate.pageChanged();
    EXPECT_FALSE(gate.admit()); // still open
    gate.closed();
    EXPECT_FALSE(gate.admit()); // the same page is quiet
    gate.pageChanged();
    EXPECT_TRUE(gate.admit());
}

TEST(PageDialogs, WhatTheBoxSays)
{
    const QString longText(2000, 'a');
    const struct {
        TPageDialog dialog;
        QString title, text;
    } cases[] = {
        {{TPageDialog::Kind::Alert, QUrl("https://dict.example/"), "hello"}, "dict.example says", "hello"},
        {{TPageDialog::Kind::Alert, QUrl(), "hello"}, "The web page says", "hello"},
        {{TPageDialog::Kind::Alert, QUrl("http://x/"), longText}, "x says", longText.left(MaxPageDialogText) + "…"},
    };
    // The title is the host plus " says", or "The web page says" without a host; long text is cut
    // to MaxPageDialogText and ends in an ellipsis.
    for (const auto &c : cases) {
        EXPECT_EQ(PageDialogTitle(c.dialog), c.title);
        EXPECT_EQ(PageDialogText(c.dialog), c.text);
    }
    // Confirm and prompt texts are the question, a blank line, then a line that mentions Cancel.
    for (const auto kind : {TPageDialog::Kind::Confirm, TPageDialog::Kind::Prompt}) {
        const QString text = PageDialogText({kind, QUrl("http://x/"), "sure?"});
        EXPECT_TRUE(text.startsWith("sure?\n\n"));
        EXPECT_TRUE(text.contains("Cancel"));
    }
}

#include "test_HostilePages.moc"
