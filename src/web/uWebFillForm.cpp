#include "web/uWebFillForm.h"

#include "web/uBrowser.h"
#include "web/uSearchSites.h"

#include <QPointer>
#include <QVariantMap>

namespace lex {

bool FillAndSubmitForm(TBrowser &browser, int formNumber, const QString &fieldName, const QString &text,
                       const QString &controlName, const QString &pageUrl)
{
    QPointer<TBrowser> alive(&browser);
    // A page of the same host is used as it is, for example the result page
    // of the last search, which usually carries the same form.
    if (!pageUrl.isEmpty() && !SameHost(pageUrl, browser.location().toString())) {
        browser.navigate(AddressOf(pageUrl));
        browser.waitUntilComplete();
        if (!alive)
            return false;
    }
    const QVariantMap result =
        browser.callPageFunction(QStringLiteral("fillAndSubmit"), {formNumber, fieldName, text, controlName})
            .toMap();
    if (!alive || !result.value(QStringLiteral("filled")).toBool())
        return false;
    const bool submitted = result.value(QStringLiteral("submitted")).toBool();
    if (submitted)
        browser.waitUntilComplete();
    return submitted;
}

} // namespace lex
