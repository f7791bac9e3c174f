#pragma once
// Keeps a page's renderer process from holding the Images tab: a page whose
// script never returns freezes every page of its site, since they share the
// renderer, and Stop cannot end a script. Before the program loads another
// page or stops one, it asks the renderer a trivial question; a renderer
// that does not answer in time is ended, and the load goes ahead on a new
// one. A renderer that grows beyond MaxRendererBytes is ended too.

#include <QObject>
#include <QTimer>

#include <functional>

class QWebEnginePage;

namespace lex {

enum class TRendererEnd;

class TRendererWatch : public QObject {
public:
    static constexpr int AnswerMs = 1500;
    static constexpr int MemoryCheckMs = 1000;

    TRendererWatch(QWebEnginePage *page, quint32 scriptWorld);

    // Runs next (may be empty) once the renderer has answered, or once it
    // has been ended for not answering. A later call replaces a waiting one.
    void whenAnswering(std::function<void()> next);

    std::function<void(TRendererEnd)> ended;

private:
    void ask(quint64 generation, qint64 pid, std::function<void()> next, int attempt);
    void end(qint64 pid, TRendererEnd why, std::function<void()> next);
    void checkMemory();
    void rendererGone();

    QWebEnginePage *m_page;
    quint32 m_world;
    QTimer m_memory;
    quint64 m_generation = 0;       // of the latest whenAnswering
    std::function<void()> m_afterEnd; // runs once an ended renderer is gone
    bool m_ending = false;
    quint64 m_ends = 0; // renderers ended so far
};

} // namespace lex
