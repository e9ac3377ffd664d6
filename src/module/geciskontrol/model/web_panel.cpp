#include "module/geciskontrol/model/web_panel.h"

#include "core/app_context.h"

#include <QSettings>

namespace geciskontrol {

QString webPanelBaseUrl()
{
    // The same order as the other deployment values: the preference, then the environment.
    const QString key(kWebPanelBaseUrlKey);
    QSettings &preferences = core::AppContext::instance().preferences();
    if (preferences.contains(key))
        return preferences.value(key).toString().trimmed();
    return qEnvironmentVariable(kWebPanelBaseUrlEnvironment).trimmed();
}

std::optional<QUrl> webPanelUrl(const QString &baseUrl, const QString &accountNo,
                                const QString &publicToken)
{
    const QUrl base(baseUrl.trimmed(), QUrl::StrictMode);
    const QString scheme = base.scheme().toLower();
    if (!base.isValid() || (scheme != u"http" && scheme != u"https") || base.host().isEmpty() ||
        !base.userInfo().isEmpty() || base.hasQuery() || base.hasFragment())
        return std::nullopt;
    QString path = base.path(QUrl::FullyEncoded);
    while (path.endsWith(u'/'))
        path.chop(1);
    const QByteArray query = "web=1&tenant=" + QUrl::toPercentEncoding(accountNo) +
                             "&token=" + QUrl::toPercentEncoding(publicToken);
    QUrl address = base;
    address.setPath(path + QStringLiteral("/ekran/"), QUrl::StrictMode);
    address.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    if (!address.isValid())
        return std::nullopt;
    return address;
}

} // namespace geciskontrol
