#pragma once
// The boxes pages ask for (alert, confirm, prompt) as the learner sees
// them: the engine has answered each already, so the page never waits and
// the window never blocks. A box is shown at most one at a time, and once
// the learner has closed one, the same page shows no more until another
// page loads, so a page that asks without end cannot trap the learner. A
// page's box closes when another page loads.
// No widgets here.

#include "web/uBrowserEngine.h"

#include <QString>

namespace lex {

class TPageDialogGate {
public:
    // Whether a box the page asks for is shown now; it is open once shown.
    bool admit()
    {
        if (m_open || m_quiet)
            return false;
        m_open = true;
        return true;
    }
    // The learner closed the box: the page is quiet until the next one.
    void closed()
    {
        m_open = false;
        m_quiet = true;
    }
    // Another page loads; a box of the page before may still be open.
    void pageChanged() { m_quiet = false; }
    bool isOpen() const { return m_open; }

private:
    bool m_open = false;
    bool m_quiet = false;
};

// The longest page text shown in a box.
inline constexpr qsizetype MaxPageDialogText = 600;

// The title and text of the box for a page's box.
QString PageDialogTitle(const TPageDialog &dialog);
QString PageDialogText(const TPageDialog &dialog);

} // namespace lex
