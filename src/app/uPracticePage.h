#pragma once
// The page of a practice mode, on its own tab of the main window. The
// window keeps a list of them (uPracticeModes.h) and tells each when its
// tab becomes current or stops being it and when a word has been shown;
// while its tab is current, the page is asked first about each key.

#include "language/uTexts.h"
#include "study/uPracticeMode.h"
#include "study/uStudySession.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QKeyEvent;
class QWidget;

namespace lex {

class TStudySession;

// What the window lends every practice page.
struct TPracticeContext {
    // The window's tab for the mode of this name (made when it has none).
    std::function<QWidget *(const QString &mode)> tab;
    std::function<TStudySession &()> session;
    // Says the word on show, whatever the sound switch says.
    std::function<void()> say;
    // To the next word of the set; false at its end.
    std::function<bool()> next;
    std::function<void(const std::function<void()> &)> guarded;
    std::function<void(const QList<QWidget *> &)> built;
    // Whether meanings are given in the local language (else in English).
    std::function<bool()> localMeanings;
    // The composed texts in the interface language; English when null.
    const TTexts *texts = nullptr;
};

// Whether the window said the word as it showed it (its sound is on).
enum class TSaid { No, Yes };

class TPracticePage : public QObject {
    Q_OBJECT
public:
    ~TPracticePage() override;

    QWidget *tab() const { return m_tab; }
    const TPracticeMode &mode() const { return *m_mode; }

    // The controls are made when the page is first shown or used.
    void ensureBuilt();
    bool isBuilt() const { return m_built; }

    // The window: the page's tab is the current one, or no longer is; the
    // page hears activated() or deactivated() when that changes.
    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }

    // A word was shown while the page is current.
    virtual void wordShown(TSaid said) = 0;

    // The keys while the page is current, before the window's own: whether
    // the page takes this key (typing: it goes to a box the learner types
    // into), and then the key. None by default.
    virtual bool claimsKey(const QKeyEvent &key, bool typing) const;
    virtual void handleKey(const QKeyEvent &key);
    // The interface language changed: the page shows what it composed again.
    virtual void showTexts() {}
    // Undo took something back: an answer given on this page no longer
    // counts, and its question is asked again when its word is on show.
    void answerUndone(const TStudySession::TUndone &undone);

protected:
    // The page lives on the tab the context gives for its mode's name.
    TPracticePage(std::unique_ptr<TPracticeMode> mode, TPracticeContext context);

    virtual void build() = 0;
    virtual void activated() = 0;
    // An answer was taken back: the page shows the question (asked again
    // when askAgain) and the score as they now stand.
    virtual void answerTakenBack(bool askAgain) = 0;
    virtual void deactivated() {}

    TPracticeMode &practiceMode() { return *m_mode; }
    const TPracticeContext &context() const { return m_context; }
    TStudySession &session() const { return m_context.session(); }
    QString text(const char *key) const { return TextsOrEnglish(m_context.texts)(key); }
    // Whether meanings are given in the local language.
    bool local() const { return !m_context.localMeanings || m_context.localMeanings(); }

private:
    std::unique_ptr<TPracticeMode> m_mode;
    TPracticeContext m_context;
    QWidget *m_tab;
    bool m_built = false;
    bool m_current = false;
};

} // namespace lex
