#pragma once
// Filling a search form: the page of a search site is opened (unless the
// browser already shows a page of its host), the word is typed into the
// chosen form's text box and the form is sent by clicking its submit
// controls. The walk through the page is formfill.js.

#include <QString>

namespace lex {

class TBrowser;

// formNumber counts the page's forms from 0; an empty fieldName means the
// form's first text box; an empty controlName means every submit, image
// or button control of the form. True when the text went into a form and
// a control of it was clicked.
bool FillAndSubmitForm(TBrowser &browser, int formNumber, const QString &fieldName, const QString &text,
                       const QString &controlName, const QString &pageUrl);

} // namespace lex
