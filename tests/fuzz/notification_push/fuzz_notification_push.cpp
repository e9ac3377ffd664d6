// A notification as the server pushes it over the WebSocket (the value under the module key
// "notification"), read by PushedNotification::fromValue, and a notification record's
// "createdAt" as the unread list reads it (createdAtOf, relativeTime).
// Properties:
//   - reading never throws; title and message are the value's texts, else empty; the type is
//     the value's text, else "info";
//   - the display time is the value's positive whole "duration" (a number or a text of
//     digits), capped at a day, else 2 seconds; it is never 0 or negative;
//   - every type has a valid colour and a known icon, and the list differs from the toast only
//     in the colour of kinds it does not know;
//   - a creation moment is read or refused without throwing, and its relative time is empty
//     exactly when there is none.
// Input: the whole input is JSON text, read as the pushed value and as the record.

#include "fuzz_support.h"
#include "module/notification/public/notification_display.h"

#include <QJsonArray>
#include <QJsonDocument>

using notification::PushedNotification;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const QJsonDocument document = QJsonDocument::fromJson(input.rest());
    const QJsonValue value =
        document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    const QJsonObject object = value.toObject();

    const PushedNotification pushed = PushedNotification::fromValue(value);
    const auto textOr = [&object](const char *key, const QString &fallback) {
        const QJsonValue field = object.value(QLatin1String(key));
        return field.isString() ? field.toString() : fallback;
    };
    FUZZ_CHECK(pushed.title == textOr("title", QString()));
    FUZZ_CHECK(pushed.message == textOr("message", QString()));
    FUZZ_CHECK(pushed.type == textOr("type", QStringLiteral("info")));
    FUZZ_CHECK(pushed.durationMs > 0);
    FUZZ_CHECK(pushed.durationMs <= 24 * 3600 * 1000);
    const QJsonValue duration = object.value(QLatin1String("duration"));
    if (!duration.isDouble() && !duration.isString())
        FUZZ_CHECK(pushed.durationMs == PushedNotification::kDefaultDurationMs);

    const notification::NotificationKind toast = notification::toastKind(pushed.type);
    const notification::NotificationKind list = notification::listKind(pushed.type);
    FUZZ_CHECK(toast.color.isValid() && list.color.isValid());
    FUZZ_CHECK(!toast.icon.isEmpty() && toast.icon == list.icon);
    if (toast.icon != QLatin1String("notifications_none"))
        FUZZ_CHECK(toast.color == list.color);

    const QDateTime created = notification::createdAtOf(object);
    const QDateTime now(QDate(2026, 3, 17), QTime(12, 0));
    FUZZ_CHECK(notification::relativeTime(created, now).isEmpty() == !created.isValid());
    return 0;
}
