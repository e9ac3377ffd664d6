// The readers of a package movement's wording: the input's first byte picks the type and the
// direction, the rest is the message (UTF-8). Properties:
//   - a price is digits (with one "." and decimals at most) followed by " ₺", and those digits
//     stand in the message;
//   - a duration or day amount is digits followed by " gün", and those digits stand in the
//     message; a day amount is empty for any type but "addtime" and "removetime";
//   - the labels and kinds are one of their tables' entries.

#include "fuzz_support.h"
#include "module/abonelik/model/report_texts.h"

#include <QRegularExpression>

using namespace abonelik::rapor;

namespace {

bool reportFuzzNumberIn(const QString &shown, const QString &suffix, const QString &message,
                        bool decimals)
{
    if (shown.isEmpty())
        return true;
    if (!shown.endsWith(suffix))
        return false;
    const QString number = shown.left(shown.size() - suffix.size());
    static const QRegularExpression whole(QStringLiteral("^\\d+$"));
    static const QRegularExpression decimal(QStringLiteral("^\\d+(\\.\\d+)?$"));
    return (decimals ? decimal : whole).match(number).hasMatch() && message.contains(number);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    static const char *types[] = {"addtime", "removetime", "updateTime", "decredit",
                                  "create",  "freeze",     "Freeze",     ""};
    static const char *directions[] = {"in", "out", "bilgi", ""};
    const uint8_t pick = size > 0 ? data[0] : 0;
    const QJsonValue type = (pick & 8) ? QJsonValue() : QJsonValue(QLatin1String(types[pick & 7]));
    const QJsonValue direction =
        (pick & 64) ? QJsonValue() : QJsonValue(QLatin1String(directions[(pick >> 4) & 3]));
    const QString text =
        size > 1 ? QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1))
                 : QString();
    const QJsonValue message = (pick & 128) ? QJsonValue(double(size)) : QJsonValue(text);

    FUZZ_CHECK(reportFuzzNumberIn(extractPrice(message), QStringLiteral(" ₺"), text, true));
    FUZZ_CHECK(reportFuzzNumberIn(extractDuration(message), QStringLiteral(" gün"), text, false));
    const QString days = extractDayAmount(message, type);
    FUZZ_CHECK(reportFuzzNumberIn(days, QStringLiteral(" gün"), text, false));
    const QString kind = type.toString();
    if (kind != QLatin1String("addtime") && kind != QLatin1String("removetime"))
        FUZZ_CHECK(days.isEmpty());
    if (message.isDouble()) {
        FUZZ_CHECK(extractPrice(message).isEmpty() && extractDuration(message).isEmpty());
    }
    const QString label = operationType(direction, type);
    FUZZ_CHECK(QStringList({"Kullanım", "Ekleme", "Azaltma", "Diğer"}).contains(label));
    FUZZ_CHECK(!movementKind(type).icon.isEmpty() && !durationKind(type).icon.isEmpty());
    FUZZ_CHECK(movementKind(type).label == (type.isString() ? kind : QString()));
    return 0;
}
