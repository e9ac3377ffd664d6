#include "module/brinvale/model/log_records.h"

#include "core/i18n/lang.h"

#include <QDateTime>
#include <QStringList>

namespace brinvale {

namespace {

const QColor kLogGreen(0x43, 0xa0, 0x47);
const QColor kLogOrange(0xfb, 0x8c, 0x00);
const QColor kLogRed(0xe5, 0x39, 0x35);
const QColor kLogDarkRed(0xd3, 0x2f, 0x2f);
const QColor kLogGrey(0x9e, 0x9e, 0x9e);

LogTypeLook logOtherType(const QString &type, const LogLabels &labels)
{
    return {type.isEmpty() ? labels.bilinmiyor : type, kLogGrey, QStringLiteral("help_outline")};
}

QJsonObject logDataMap(const QJsonObject &row)
{
    return row.value(QStringLiteral("logData")).toObject();
}

bool logHasData(const QJsonObject &row)
{
    return row.value(QStringLiteral("logData")).isObject();
}

QString logFirstSet(const QJsonObject &data,
                    std::initializer_list<std::pair<const char *, const char *>> flags)
{
    for (const auto &[flag, text] : flags)
        if (logFlag(data, flag))
            return QString::fromLatin1(text);
    return {};
}

} // namespace

LogLabels LogLabels::translated()
{
    const auto txt = [](const char *key) { return core::Lang::txt(QString::fromLatin1(key)); };
    return {txt("giris"),   txt("cikis"),      txt("o_kaldirma"), txt("mnuel_cks"),
            txt("eklendi"), txt("kaldirildi"), txt("bilinmiyor"), txt("detaylari_goster")};
}

LogTypeLook sessionTypeLook(const QString &type, const LogLabels &labels)
{
    if (type == QLatin1String("login"))
        return {labels.giris, kLogGreen, QStringLiteral("login")};
    if (type == QLatin1String("logout"))
        return {labels.cikis, kLogOrange, QStringLiteral("logout")};
    if (type == QLatin1String("removeByLogin"))
        return {labels.oKaldirma, kLogRed, QStringLiteral("remove_circle_outline")};
    if (type == QLatin1String("remove"))
        return {labels.manuelCikis, kLogDarkRed, QStringLiteral("highlight_off")};
    return logOtherType(type, labels);
}

LogTypeLook changeTypeLook(const QString &type, const LogLabels &labels)
{
    if (type == QLatin1String("add"))
        return {labels.eklendi, kLogGreen, QStringLiteral("add_circle_outline")};
    if (type == QLatin1String("remove"))
        return {labels.kaldirildi, kLogRed, QStringLiteral("remove_circle_outline")};
    return logOtherType(type, labels);
}

bool logFlag(const QJsonObject &logData, const char *name)
{
    return logData.value(QLatin1String(name)) == QJsonValue(true);
}

QString logValueText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', 15);
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Array:
    case QJsonValue::Object:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

QString platformText(const QJsonObject &row)
{
    if (!logHasData(row))
        return QStringLiteral("-");
    const QJsonObject data = logDataMap(row);
    const QString flagged = logFirstSet(data, {{"isAndroid", "Android"},
                                               {"isiPhone", "iPhone"},
                                               {"isiPad", "iPad"},
                                               {"isWindows", "Windows"},
                                               {"isMac", "Mac"},
                                               {"isLinux", "Linux"},
                                               {"isMobile", "Mobile"},
                                               {"isDesktop", "Desktop"}});
    if (!flagged.isEmpty())
        return flagged;
    const QString platform = logValueText(data.value(QStringLiteral("platform")));
    return platform.isEmpty() ? QStringLiteral("Bilinmiyor") : platform;
}

QString browserText(const QJsonObject &row)
{
    if (!logHasData(row))
        return QStringLiteral("-");
    const QJsonObject data = logDataMap(row);
    const QString browser = logValueText(data.value(QStringLiteral("browser")));
    if (!browser.isEmpty())
        return browser;
    const QString flagged = logFirstSet(data, {{"isChrome", "Chrome"},
                                               {"isFirefox", "Firefox"},
                                               {"isSafari", "Safari"},
                                               {"isEdge", "Edge"},
                                               {"isOpera", "Opera"}});
    return flagged.isEmpty() ? QStringLiteral("Bilinmiyor") : flagged;
}

QString versionText(const QJsonObject &row)
{
    if (!logHasData(row))
        return {};
    const QString version = logValueText(logDataMap(row).value(QStringLiteral("version")));
    return version.isEmpty() ? QString() : u'v' + version;
}

QString deviceText(const QJsonObject &row)
{
    if (!logHasData(row))
        return {};
    const QJsonObject data = logDataMap(row);
    QStringList parts;
    const QJsonValue bot = data.value(QStringLiteral("isBot"));
    if (!bot.isUndefined() && bot != QJsonValue(false))
        parts << QStringLiteral("Bot: ") + logValueText(bot);
    if (logFlag(data, "isTablet"))
        parts << QStringLiteral("Tablet");
    if (logFlag(data, "isSmartTV"))
        parts << QStringLiteral("Smart TV");
    return parts.join(QStringLiteral(", "));
}

QString logDataText(const QJsonObject &logData)
{
    QStringList entries;
    for (auto it = logData.constBegin(); it != logData.constEnd(); ++it) {
        const QString value = it.value().isObject() || it.value().isArray()
                                  ? QStringLiteral("{...}")
                                  : logValueText(it.value());
        entries << it.key() + QStringLiteral(": ") + value;
    }
    return u'{' + entries.join(QStringLiteral(", ")) + u'}';
}

QDateTime logMoment(const QJsonObject &row)
{
    QJsonValue value = row.value(QStringLiteral("createdAt"));
    if (value.isObject())
        value = value.toObject().value(QStringLiteral("iso"));
    if (!value.isString())
        return {};
    QDateTime moment = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(value.toString(), Qt::ISODate);
    return moment.isValid() ? moment.toLocalTime() : QDateTime();
}

QString logMomentText(const QJsonObject &row, const QString &pattern)
{
    const QDateTime moment = logMoment(row);
    return moment.isValid() ? moment.toString(pattern) : QStringLiteral("-");
}

QString logText(const QJsonObject &row, const char *key, const QString &fallback)
{
    const QJsonValue value = row.value(QLatin1String(key));
    return value.isString() ? value.toString() : fallback;
}

} // namespace brinvale
