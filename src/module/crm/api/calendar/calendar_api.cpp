#include "module/crm/api/calendar/calendar_api.h"

#include "core/api/wire_query.h"

#include <QJsonValue>

namespace crm {

QString calendarDateText(const QDateTime &moment)
{
    return moment.toLocalTime().toString(Qt::ISODateWithMs);
}

core::OrderedJsonObject appointmentBody(const QDateTime &start, const QDateTime &end, bool allDay,
                                        const QString &message,
                                        const std::optional<QString> &customerId,
                                        const QString &type)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("startDate"), calendarDateText(start));
    body.insert(QStringLiteral("expiryDate"), calendarDateText(end));
    body.insert(QStringLiteral("tumGun"), allDay);
    body.insert(QStringLiteral("message"), message);
    body.insert(QStringLiteral("customerId"),
                customerId && !customerId->isEmpty() ? QJsonValue(*customerId) : QJsonValue());
    body.insert(QStringLiteral("type"), type);
    return body;
}

QCoro::Task<core::RestResult> CalendarApi::getCalendar(QDateTime startDate, QDateTime expiryDate)
{
    return get(m_module,
               core::withQuery(QStringLiteral("query"),
                               {{QStringLiteral("startDate"), calendarDateText(startDate)},
                                {QStringLiteral("expiryDate"), calendarDateText(expiryDate)}}));
}

QCoro::Task<core::RestResult> CalendarApi::addAppointment(QDateTime startDate, QDateTime expiryDate,
                                                          bool tumGun, QString message,
                                                          std::optional<QString> customerId)
{
    return postOrdered(m_module, QStringLiteral("add-appointment"),
                       appointmentBody(startDate, expiryDate, tumGun, message, customerId,
                                       QStringLiteral("appointment")));
}

QCoro::Task<core::RestResult>
CalendarApi::updateAppointment(QString id, QDateTime startDate, QDateTime expiryDate, bool tumGun,
                               QString message, std::optional<QString> customerId, QString type)
{
    return patchOrdered(m_module, core::withId(QStringLiteral("update-appointment/"), id),
                        appointmentBody(startDate, expiryDate, tumGun, message, customerId, type));
}

QCoro::Task<core::RestResult> CalendarApi::deteleAppointment(QString id, QString type)
{
    return del(m_module,
               core::withId(core::withId(QStringLiteral("delete-appointment/"), type) + u'/', id));
}

QCoro::Task<core::RestResult> CalendarApi::timeChangeAppointment(QString id, QDateTime startDate,
                                                                 QDateTime expiryDate, QString type)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("startDate"), calendarDateText(startDate));
    body.insert(QStringLiteral("expiryDate"), calendarDateText(expiryDate));
    body.insert(QStringLiteral("type"), type);
    return patchOrdered(m_module, core::withId(QStringLiteral("time-change-appointment/"), id),
                        std::move(body));
}

} // namespace crm
