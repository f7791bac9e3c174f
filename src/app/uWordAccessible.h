#pragma once
// What a screen reader reads of the word panel: the word's name is the word
// on show, and its text is the word, its phonetic symbols, its cut into
// morphemes, its definition and its roots' meanings, as far as they show.
// A part the learner hides (the word in a self-test, a delayed definition)
// is not read either.

#include <QString>

namespace lex {

struct TWordReading {
    QString word;     // empty while the word is hidden or none is on show
    QString details;  // phonetics, cut, definition, roots' meanings

    // Everything, in the order the panel shows it.
    QString whole() const;
    bool operator==(const TWordReading &) const = default;
};

// Lets screen readers read TWordView as text; called once, before the
// first panel is read.
void InstallWordAccessibility();

} // namespace lex
