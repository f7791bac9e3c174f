/*
 * Ends a page's renderer process when it does not answer a trivial script in time or when its
 * resident memory exceeds MaxRendererBytes, and runs the caller's next step once the renderer has
 * answered or is gone. whenAnswering starts ask, which runs a script and a timer; whichever comes
 * first settles the attempt. end kills the process, and the step waits until
 * renderProcessTerminated, or GoneMs at most, calls rendererGone. m_generation drops answers to
 * replaced calls.
 */
#include "web/engine/uRendererWatch.h"

#include "web/uBrowserEngine.h"
#include "web/uRendererProcess.h"

#include <QPointer>
#include <QWebEnginePage>

#include <memory>

#include <signal.h>

namespace lex {

namespace {
// How long an ended renderer gets to be reported gone before the program
// goes on without the report.
constexpr int GoneMs = 3000;
} // namespace

TRendererWatch::TRendererWatch(QWebEnginePage *page, quint32 scriptWorld) : m_page(page), m_world(scriptWorld)
{
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                // Only a crash the watch did not cause counts as Crashed; a kill by end was
                // reported there, and m_ending is still true.
                if (!m_ending && status != QWebEnginePage::NormalTerminationStatus && ended)
                    ended(TRendererEnd::Crashed);
                rendererGone();
            });
    m_memory.setInterval(MemoryCheckMs);
    connect(&m_memory, &QTimer::timeout, this, &TRendererWatch::checkMemory);
    m_memory.start();
}

void TRendererWatch::whenAnswering(std::function<void()> next)
{
    // An earlier call's answer or timeout now finds another generation and drops its next.
    const quint64 generation = ++m_generation;
    // While a renderer is being ended the step waits for it to be gone, replacing any step already
    // waiting.
    if (m_ending) {
        m_afterEnd = std::move(next);
        return;
    }
    const qint64 pid = m_page->renderProcessPid();
    // With no renderer to ask, next runs at once.
    if (pid <= 0 || !IsRendererProcess(pid)) {
        if (next)
            next();
        return;
    }
    ask(generation, pid, std::move(next), 0);
}

// Asked twice: an answer can be lost when a document is replaced just then,
// and a renderer that answers neither time is stuck.
void TRendererWatch::ask(quint64 generation, qint64 pid, std::function<void()> next, int attempt)
{
    // Shared by the script callback and the timer: std::exchange lets only the first of them act.
    auto answered = std::make_shared<bool>(false);
    QPointer<TRendererWatch> self(this);
    m_page->runJavaScript(QStringLiteral("0"), m_world, [self, generation, answered, next](const QVariant &) {
        if (std::exchange(*answered, true) || !self || generation != self->m_generation)
            return;
        if (next)
            next();
    });
    QTimer::singleShot(AnswerMs, this, [this, generation, pid, next, attempt, answered] {
        if (std::exchange(*answered, true) || generation != m_generation)
            return;
        if (m_ending) { // ended meanwhile for its size: go on once it is gone
            m_afterEnd = next;
            return;
        }
        // The page has a new renderer, or the asked pid is no longer a renderer: nothing is stuck.
        if (m_page->renderProcessPid() != pid || !IsRendererProcess(pid)) {
            if (next)
                next();
        } else if (attempt == 0) {
            ask(generation, pid, next, 1);
        } else {
            end(pid, TRendererEnd::Stuck, next);
        }
    });
}

void TRendererWatch::end(qint64 pid, TRendererEnd why, std::function<void()> next)
{
    m_ending = true;
    m_afterEnd = std::move(next);
    ::kill(pid_t(pid), SIGKILL);
    if (ended)
        ended(why);
    // Tells the fallback whether a later end began: if ends 3 and 4 overlap, end 3's timer finds
    // m_ends 4 and leaves rendererGone to end 4's.
    const quint64 ending = ++m_ends;
    QTimer::singleShot(GoneMs, this, [this, ending] {
        if (m_ending && ending == m_ends)
            rendererGone();
    });
}

void TRendererWatch::rendererGone()
{
    m_ending = false;
    // Posted so that next runs after the termination handler has returned.
    if (std::function<void()> next = std::exchange(m_afterEnd, {}))
        QTimer::singleShot(0, this, std::move(next));
}

void TRendererWatch::checkMemory()
{
    const qint64 pid = m_page->renderProcessPid();
    if (m_ending || pid <= 0 || ResidentBytes(pid) <= MaxRendererBytes || !IsRendererProcess(pid))
        return;
    // No step waits here; a whenAnswering meanwhile stores its step in m_afterEnd.
    end(pid, TRendererEnd::TooLarge, {});
}

} // namespace lex
