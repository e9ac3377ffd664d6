/*
 * Turns a panel's stored settings map into a PanelAyarlari and back, and reads its message colour.
 * Reading is tolerant: each key goes through a helper that falls back when the value has an
 * unexpected type, so one bad value never spoils the others. Writing trims the texts, so what is
 * saved can differ from what was read by its outer spaces.
 */
#include "module/cabinet/model/panel_settings.h"

#include <QJsonObject>

namespace cabinet {

namespace {

// Only a JSON boolean counts: a stored 1 or "true" gives the fallback, just as a missing key does.
bool flagOf(const QJsonObject &data, const char *key, bool fallback)
{
    const QJsonValue value = data.value(QLatin1String(key));
    return value.isBool() ? value.toBool() : fallback;
}

QString textOf(const QJsonObject &data, const char *key)
{
    const QJsonValue value = data.value(QLatin1String(key));
    if (value.isDouble())
        return QString::number(value.toDouble());
    // Anything but a number or a string, such as null, a boolean or a missing key, reads as empty
    // text.
    return value.toString();
}

} // namespace

PanelAyarlari PanelAyarlari::read(const QJsonValue &stored)
{
    PanelAyarlari settings;
    if (!stored.isObject())
        return settings;
    const QJsonObject data = stored.toObject();
    settings.girmedenDolapAlmaEngel = flagOf(data, "girmedenDolapAlmaEngel", true);
    settings.teslimEtmedenCikisEngel = flagOf(data, "teslimEtmedenCikisEngel", true);
    settings.dolapAlmaSureLimit = flagOf(data, "dolapAlmaSureLimit", false);
    settings.dolapAlmaSureLimitDk = textOf(data, "dolapAlmaSureLimitDk");
    settings.otomatikBosalt = flagOf(data, "otomatikBosalt", false);
    settings.otomatikBosaltDk = textOf(data, "otomatikBosaltDk");
    settings.bgImage = textOf(data, "bgImage");
    settings.messageColor = textOf(data, "messageColor");
    settings.message = textOf(data, "message");
    return settings;
}

core::OrderedJsonObject PanelAyarlari::toJson() const
{
    core::OrderedJsonObject data;
    data.insert(QStringLiteral("girmedenDolapAlmaEngel"), girmedenDolapAlmaEngel);
    data.insert(QStringLiteral("teslimEtmedenCikisEngel"), teslimEtmedenCikisEngel);
    data.insert(QStringLiteral("dolapAlmaSureLimit"), dolapAlmaSureLimit);
    data.insert(QStringLiteral("dolapAlmaSureLimitDk"), dolapAlmaSureLimitDk.trimmed());
    data.insert(QStringLiteral("otomatikBosalt"), otomatikBosalt);
    data.insert(QStringLiteral("otomatikBosaltDk"), otomatikBosaltDk.trimmed());
    data.insert(QStringLiteral("bgImage"), bgImage.trimmed());
    data.insert(QStringLiteral("messageColor"), messageColor.trimmed());
    data.insert(QStringLiteral("message"), message.trimmed());
    return data;
}

std::optional<QColor> messageColorOf(const QString &stored)
{
    QString code = stored.trimmed();
    if (code.isEmpty())
        return std::nullopt;
    // With the sign always in front, a colour name is not accepted: "red" becomes "#red", which is
    // no valid code and gives none.
    if (!code.startsWith(u'#'))
        code.prepend(u'#');
    const QColor colour = QColor::fromString(code);
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

} // namespace cabinet
