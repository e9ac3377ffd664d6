#include "module/evraktakip/model/home_counts.h"

#include "core/i18n/lang.h"
#include "template/template.h"

#include <QJsonObject>
#include <cmath>

namespace evraktakip {

HomeCount homeCountOf(const core::RestResult &reply)
{
    HomeCount count;
    if (!reply.success) {
        count.state = HomeCount::State::failed;
        count.failure = reply.messageOr(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
        return count;
    }
    const QJsonValue total = reply.result.toObject().value(QStringLiteral("totalCount"));
    if (total.isUndefined() || total.isNull()) {
        count.state = HomeCount::State::loaded;
        return count;
    }
    const double number = total.toDouble(-1);
    if (!total.isDouble() || number < 0 || std::floor(number) != number || number > 9e15) {
        count.state = HomeCount::State::failed;
        count.failure = core::Lang::txt(QStringLiteral("rapor_sayisi_yuklenemedi"));
        return count;
    }
    count.state = HomeCount::State::loaded;
    count.total = qint64(number);
    return count;
}

QString homeCountText(const HomeCount &count)
{
    switch (count.state) {
    case HomeCount::State::loading:
        return QStringLiteral("0");
    case HomeCount::State::loaded:
        return tmpl::Template::toNumber(count.total);
    case HomeCount::State::failed:
        return QStringLiteral("-");
    }
    return QString();
}

} // namespace evraktakip
