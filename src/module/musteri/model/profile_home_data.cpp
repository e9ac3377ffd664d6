/*
 * Turns the result map of a profile reply into the values the home tab shows, and holds the rules
 * for colours, money visibility, detail rows and tooltips. fromResult runs once per reply: it
 * keeps the raw map, then fills the typed members through the small readers above it, which answer
 * missing or malformed input with an empty text or an empty optional. profileDetailRows later
 * reads that same object, taking the referrer from the parsed member and the other fields from the
 * stored raw details. The remaining functions are pure lookups that depend on nothing but their
 * arguments.
 */
#include "module/musteri/model/profile_home_data.h"

#include "core/model/json_key_order.h"
#include "core/model/json_value_text.h"
#include "template/template.h"

#include <QJsonArray>
#include <QLocale>
#include <cmath>

namespace musteri {

namespace {

// Serves twice: as the reply's key for the money map and as the module name in the permission
// checks of visibleMoneyPairs. Changing it changes both.
const QString kProfileHomeFinance = QStringLiteral("finans");
const QString kProfileHomeMissing = QStringLiteral(" - ");
const QString kProfileHomeDateTime = QStringLiteral("dd-MM-yyyy HH:mm");

// A nested map's inner key; a missing map or key (or one of another kind) reads as missing.
QJsonValue profileHomeInner(const QJsonObject &map, const QString &outer, const QString &inner)
{
    // The kind is checked first, so a reply that sends text or null in place of the map reads like
    // a missing key and needs no handling at the call sites.
    const QJsonValue nested = map.value(outer);
    return nested.isObject() ? nested.toObject().value(inner) : QJsonValue(QJsonValue::Undefined);
}

// A text value; anything missing or null is empty, other kinds as their text.
QString profileHomeText(const QJsonValue &value)
{
    return core::jsonValueText(value);
}

// A date as the server sent it; text that is no date reads as no date rather than failing the
// whole tab.
std::optional<QDateTime> profileHomeDate(const QJsonValue &value)
{
    // Only exceptions derived from std::exception become "no date"; one of another type would
    // still leave this function.
    try {
        return tmpl::Template::toDate(value);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QString profileHomeDateText(const QJsonValue &value, const QString &pattern)
{
    // An unreadable date gives an empty text. QLocale may write the figures in the language's own
    // digits, hence the pass through latinFigures after formatting.
    const std::optional<QDateTime> date = profileHomeDate(value);
    return date ? tmpl::Template::latinFigures(QLocale().toString(*date, pattern)) : QString();
}

std::optional<ProfilePerson> profileHomePerson(const QJsonObject &details, const QString &key)
{
    // None is returned only when the key holds no map. A map without a name still gives a person,
    // with empty texts, so having a value does not mean there is a name to show.
    const QJsonValue value = details.value(key);
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject person = value.toObject();
    return ProfilePerson{profileHomeText(person.value(QStringLiteral("objectId"))),
                         profileHomeText(person.value(QStringLiteral("nameSurname")))};
}

ProfileLead profileHomeLead(const QJsonObject &record)
{
    ProfileLead lead;
    lead.objectId = profileHomeText(record.value(QStringLiteral("objectId")));
    const QJsonValue status = record.value(QStringLiteral("status"));
    // The default "new" is replaced only by a text, so null or a number leaves it in place. An
    // empty text does replace it, and leadStatusLook then treats it as an unknown status.
    if (status.isString())
        lead.status = status.toString();
    // A category map without a name sets an empty text, not none: the optional tells whether the
    // lead has a category at all. The source below follows the same rule.
    const QJsonValue category = record.value(QStringLiteral("category"));
    if (category.isObject())
        lead.categoryName = profileHomeText(category.toObject().value(QStringLiteral("name")));
    lead.ownerName = profileHomeText(record.value(QStringLiteral("ownername")));
    lead.description = profileHomeText(record.value(QStringLiteral("description"))).trimmed();
    const QJsonValue source = record.value(QStringLiteral("source"));
    if (source.isObject())
        lead.sourceName = profileHomeText(source.toObject().value(QStringLiteral("name")));
    lead.createdAt = profileHomeDate(record.value(QStringLiteral("createdAt")));
    return lead;
}

QString profileHomeFigure(const QJsonObject &visits, const QString &key, const QString &unit)
{
    // Zero is a real figure and keeps its unit; only a missing or null value gives the dash. A
    // stored text "12" with the unit "gün" reads "12 gün".
    const QJsonValue value = visits.value(key);
    if (value.isUndefined() || value.isNull())
        return kProfileHomeMissing;
    return profileHomeText(value) + u' ' + unit;
}

} // namespace

ProfileHome ProfileHome::fromResult(const QJsonObject &result, const QString &unitDay,
                                    const QString &unitMinute, const QStringList &customFieldOrder)
{
    ProfileHome home;
    home.result = result;
    // toObject gives an empty map when the key is missing or of another kind, so all the reads
    // below fall back to their defaults and none needs its own check.
    home.details = result.value(QStringLiteral("bilgiler")).toObject();
    home.customFieldOrder = customFieldOrder;
    // An alias of the member, not a copy: home.details must not be reassigned while the reads
    // below use it.
    const QJsonObject &details = home.details;

    // Only a text counts as a warning; a number or a map is not converted, and the panel stays
    // away.
    const QJsonValue warning = details.value(QStringLiteral("uyari"));
    home.warning = warning.isString() ? warning.toString() : QString();
    // A record without a reason still adds an empty text, which keeps one entry per record;
    // elements that are not maps add nothing.
    for (const QJsonValue entry : result.value(QStringLiteral("karaliste")).toArray()) {
        if (entry.isObject())
            home.blacklistReasons.append(
                profileHomeText(entry.toObject().value(QStringLiteral("reason"))));
    }
    home.gsmNo = profileHomeText(details.value(QStringLiteral("gsmNo")));
    // The status comes from "abonelik" at the top of the result, beside "bilgiler" and not inside
    // it.
    home.status = profileHomeText(
        profileHomeInner(result, QStringLiteral("abonelik"), QStringLiteral("status")));
    home.representative = profileHomePerson(details, QStringLiteral("temsilci"));
    home.trainer = profileHomePerson(details, QStringLiteral("antrenor"));
    home.referrer = profileHomePerson(details, QStringLiteral("referans"));

    const QJsonObject finance = result.value(kProfileHomeFinance).toObject();
    // Must be set before the balance, wallet and instalment texts below, since each of them is
    // built with this sign.
    home.currencySign = profileHomeText(
        profileHomeInner(finance, QStringLiteral("currency"), QStringLiteral("currencyIcon")));
    // The account's side, a debt negative, shown and coloured as on every other page.
    const tmpl::BalanceFigure balance =
        tmpl::Template::memberBalance(finance.value(QStringLiteral("balance")), home.currencySign);
    home.balanceText = balance.text;
    home.balanceSide = balance.side;
    const tmpl::BalanceFigure wallet =
        tmpl::Template::memberBalance(finance.value(QStringLiteral("credit")), home.currencySign);
    home.walletText = wallet.text;
    home.walletSide = wallet.side;
    home.instalmentText =
        profileMoneyText(finance.value(QStringLiteral("vade")), home.currencySign);

    for (const QJsonValue entry : result.value(QStringLiteral("leads")).toArray()) {
        if (entry.isObject())
            home.leads.append(profileHomeLead(entry.toObject()));
    }

    const QJsonValue interview = details.value(QStringLiteral("gorusme"));
    // Three cases: an empty text means the panel is shown with no interview recorded, a map means
    // a recorded one, and anything else, a non-empty text included, leaves the optional unset so
    // that there is no panel.
    if (interview.isString() && interview.toString().isEmpty()) {
        home.interview = ProfileInterview{};
    } else if (interview.isObject()) {
        const QJsonObject map = interview.toObject();
        // The holder's name is read from "guser" in the details, while the date and the message
        // come from the interview map itself.
        home.interview = ProfileInterview{
            .recorded = true,
            .dateText = profileHomeDateText(map.value(QStringLiteral("gorusmeTarihi")),
                                            kProfileHomeDateTime),
            .heldBy = profileHomeText(
                profileHomeInner(details, QStringLiteral("guser"), QStringLiteral("nameSurname"))),
            .message = profileHomeText(map.value(QStringLiteral("message")))};
    }

    const QJsonObject visits = result.value(QStringLiteral("ziyaret")).toObject();
    const QJsonValue lastVisit = visits.value(QStringLiteral("mesaj"));
    // The last-visit text decides for the whole panel: without it the 30-day figures and the days
    // are dropped even when the reply carries them.
    if (!lastVisit.isUndefined() && !lastVisit.isNull()) {
        ProfileVisits shown;
        shown.lastVisit = profileHomeText(lastVisit);
        shown.days30 = profileHomeFigure(visits, QStringLiteral("30gunde"), unitDay);
        shown.minutes30 = profileHomeFigure(visits, QStringLiteral("30gundedk"), unitMinute);
        for (const QJsonValue entry : visits.value(QStringLiteral("pass")).toArray()) {
            // An element that is not a map becomes an empty one and so stays as a day with no date
            // and 0 minutes, unlike the leads and blacklist records, which are skipped.
            const QJsonObject day = entry.toObject();
            const double minutes = day.value(QStringLiteral("total_minutes")).toDouble();
            shown.days.append({profileHomeText(day.value(QStringLiteral("date"))),
                               std::isfinite(minutes) ? minutes : 0.0,
                               day.value(QStringLiteral("estimated")).toBool(false)});
        }
        home.visits = shown;
    }
    return home;
}

MoneyPairs visibleMoneyPairs(const PermissionRefusal &refused)
{
    // Turns the refusal around so that the rules below read positively. The function passed in
    // must not be empty, as calling an empty std::function throws.
    const auto allowed = [&refused](const char *key) {
        return !refused(kProfileHomeFinance, QString::fromLatin1(key));
    };
    // The summary key alone opens all three pairs. With "st_cuzdan_page" only, summary and report
    // are false, so the result is balance false, wallet true, instalment false.
    const bool summary = allowed("profilFinansOzet");
    const bool report = summary || allowed("st_profile_report_page");
    return {
        .balance = report, .wallet = summary || allowed("st_cuzdan_page"), .instalment = report};
}

QColor membershipStatusColor(const QString &status)
{
    // The comparison is exact and case-sensitive: "Aktif" or an empty status falls through to
    // black.
    if (status == u"aktif")
        return QColor(0x2E, 0x7D, 0x32);
    if (status == u"potansiyel")
        return QColor(0xEF, 0x6C, 0x00);
    if (status == u"pasif")
        return QColor(0xC6, 0x28, 0x28);
    return QColor(Qt::black);
}

LeadStatusLook leadStatusLook(const QString &status)
{
    struct Known
    {
        const char *status;
        const char *key;
        QRgb color;
    };
    // The colours carry no alpha part; QColor built from a QRgb ignores it and is opaque. Both
    // texts of an entry are read as Latin-1, so keep them to that range.
    static constexpr Known known[] = {
        {"new", "yeni", 0x1E88E5},
        {"contacted", "iletisime_gecildi", 0xFB8C00},
        {"qualified", "nitelikli", 0x8E24AA},
        {"proposal", "proposal", 0x00897B},
        {"negotiation", "negotiation", 0xFFB300},
        {"won", "kazanildi", 0x43A047},
        {"lost", "kaybedildi", 0xE53935},
    };
    for (const Known &entry : known) {
        if (status == QLatin1String(entry.status))
            return {QString::fromLatin1(entry.key), true, QColor(entry.color)};
    }
    // The unknown status is returned with translate false, so the server's own word is not looked
    // up as a translation key.
    return {status, false, QColor(0x75, 0x75, 0x75)};
}

QList<ProfileDetailRow> profileDetailRows(const ProfileHome &home, const QString &memberId)
{
    const QJsonObject &d = home.details;
    const auto text = [&d](const char *key) {
        return profileHomeText(d.value(QLatin1String(key)));
    };
    // The return type is spelt out because, with Qt's string builder enabled, a deduced one could
    // be an expression still pointing at the temporaries of text().
    const auto relative = [&text](const char *name, const char *phone) -> QString {
        return text(name) + u' ' + text(phone);
    };
    QList<ProfileDetailRow> rows;
    const auto add = [&rows](const char *label, const char *icon, const QString &value) {
        rows.append(
            {QString::fromLatin1(label), true, QString::fromLatin1(icon), value, {}, false});
    };
    add("id", "tag", memberId);
    add("kayit_tarihi", "event_available",
        profileHomeDateText(d.value(QStringLiteral("createdAt")), kProfileHomeDateTime));
    ProfileDetailRow referrer{QStringLiteral("referans"),
                              true,
                              QStringLiteral("people"),
                              home.referrer ? home.referrer->nameSurname : kProfileHomeMissing,
                              home.referrer,
                              false};
    rows.append(referrer);
    const QJsonValue custom = d.value(QStringLiteral("customFields"));
    if (custom.isObject()) {
        const QJsonObject fields = custom.toObject();
        // A QJsonObject lists its keys sorted, so the server's order has to come from
        // customFieldOrder.
        for (const QString &key : core::inKeyOrder(fields.keys(), home.customFieldOrder)) {
            const QJsonValue stored = fields.value(key);
            // A null field shows a single blank, whereas a stored empty text stays empty.
            const QString value = stored.isNull() ? QStringLiteral(" ") : profileHomeText(stored);
            rows.append({key, false, QStringLiteral("info"), value, {}, true});
        }
    }
    add("dogum_tarih", "cake",
        profileHomeDateText(d.value(QStringLiteral("birthday")), QStringLiteral("dd-MM-yyyy")));
    add("eposta", "mail", text("email"));
    add("meslek", "factory",
        profileHomeText(profileHomeInner(d, QStringLiteral("meslek"), QStringLiteral("name"))));
    add("musteri_grubu", "group",
        profileHomeText(profileHomeInner(d, QStringLiteral("group"), QStringLiteral("name"))));
    add("adres", "location_on", text("adres"));
    add("kan_grubu", "bloodtype", text("kanGrubu"));
    add("vatandaslik_no", "flag", text("vatandaslikNo"));
    add("yakini_1", "people_alt", relative("yakiniAdi", "yakiniTelefonNumarasi"));
    add("yakini_2", "people_alt", relative("yakiniAdi2", "yakiniTelefonNumarasi2"));
    add("sicil_id", "format_list_numbered", text("sicilNo"));
    add("sozlesme_no", "format_list_numbered", text("sozlesmeNo"));
    add("baglanti_id", "keyboard_command_key", text("userOldId"));
    add("kullanici_adi", "shield", text("username"));
    add("aciklama", "info", text("aboneAciklama"));
    // Acts on the row just appended, so it must directly follow its add; a row inserted between
    // them would grow instead.
    rows.last().grows = true;
    add("detay", "info", text("detay"));
    rows.last().grows = true;
    return rows;
}

QString visitTooltip(const ProfileVisitDay &day, const QString &estimatedWord)
{
    // Rounding first sends halves away from zero, so 42.5 becomes "43 dk" and the formatting has
    // no fraction left to decide on.
    const QString minutes =
        QString::number(std::round(day.minutes), 'f', 0) + QStringLiteral(" dk");
    return day.date + u'\n' + (day.estimated ? estimatedWord + QStringLiteral(": ") : QString()) +
           minutes;
}

QString profileMoneyText(const QJsonValue &amount, const QString &sign)
{
    return tmpl::Template::toMoney(amount) + sign;
}

} // namespace musteri
