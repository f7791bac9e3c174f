/*
 * Asks Qt's network information for reachability, loading a backend on the first call. A missing
 * backend and Unknown reachability both give no answer.
 */
#include "web/uOnline.h"

#include <QNetworkInformation>

namespace lex {

std::optional<bool> SystemReportsOnline()
{
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation *info = QNetworkInformation::instance();
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability))
        return std::nullopt;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Online:
        return true;
    case QNetworkInformation::Reachability::Unknown:
        return std::nullopt;
    // Disconnected, Local and Site all count as offline.
    default:
        return false;
    }
}

} // namespace lex
