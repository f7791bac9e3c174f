/*
 * Holds what every practice page shares: its mode, the window's context and its tab. It builds the
 * controls once and passes changes of the current tab and undone answers on to the page.
 */
#include "app/uPracticePage.h"

#include <QWidget>

namespace lex {

TPracticePage::TPracticePage(std::unique_ptr<TPracticeMode> mode, TPracticeContext context)
    : m_mode(std::move(mode)), m_context(std::move(context)), m_tab(m_context.tab(m_mode->name()))
{
    // The tab becomes the page's parent and so deletes it.
    setParent(m_tab);
}

TPracticePage::~TPracticePage() = default;

void TPracticePage::ensureBuilt()
{
    if (m_built)
        return;
    // The page is marked built before build() runs, so a call back into ensureBuilt from build()
    // does not build it twice.
    m_built = true;
    build();
    if (m_context.built)
        m_context.built({m_tab});
}

void TPracticePage::setCurrent(bool current)
{
    if (current == m_current)
        return;
    m_current = current;
    if (current) {
        // The page is built before activated(), which may use the controls.
        ensureBuilt();
        activated();
    } else {
        deactivated();
    }
}

void TPracticePage::answerUndone(const TStudySession::TUndone &undone)
{
    if (undone.kind != TStudySession::Undoable::Answer || undone.mode != m_mode->name())
        return;
    // The mode's score changes even when the page has no controls yet; the page itself is told
    // only once it has them.
    m_mode->answerTakenBack(undone.right, undone.onShow);
    if (m_built)
        answerTakenBack(undone.onShow);
}

bool TPracticePage::claimsKey(const QKeyEvent &, bool) const { return false; }

void TPracticePage::handleKey(const QKeyEvent &) {}

} // namespace lex
