/*
 * Decides how a lead, its tasks and its activity history read on screen: texts, icons, badges,
 * detail chips and the WhatsApp address. Loose JSON values are first reduced to plain text or a
 * local time, then looked up in constant tables built on first use. The functions keep no other
 * state, and the current time is passed in. Some results are already translated, as from
 * statusText, priorityText and payloadChips; others are text keys the caller must still translate,
 * as from statusTextKey, deleteMessage, taskStateKey and callResultTextKey.
 */
#include "module/crm/model/lead/lead_rules.h"

#include "core/i18n/lang.h"
#include "template/template.h"

#include <QColor>
#include <QHash>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace crm {

using core::Lang;

namespace {

//! The fewest trimmed characters of a status note that stands on its own.
constexpr int kMinStatusNote = 30;

// A number, boolean or null in a text field counts as no text, so callers apply the same default
// as for an absent key.
QString lrText(const core::ServerRecord &record, const char *key)
{
    const QJsonValue value = record.get(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

// A missing or unreadable time becomes `now`, which gives the sorts in groupTasks a value to
// compare for every task.
QDateTime lrTimeOr(const core::ServerRecord &record, const char *key, const QDateTime &now)
{
    const QDateTime moment = recordTime(record.get(QLatin1String(key)));
    return moment.isValid() ? moment : now;
}

// A clock text of a payload, read as written: a zone it carries is not applied, and one written
// without a zone stays the wall-clock time the client wrote.
std::optional<QDateTime> lrPayloadMoment(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    QString text = value.toString().trimmed();
    // Index 10 is the place right after "2025-03-05". A blank there becomes "T", so "2025-03-05
    // 14:30" reads as ISO text; the size test keeps the index inside the string.
    if (text.size() > 10 && text.at(10) == u' ')
        text[10] = u'T';
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid()) {
        // Last attempt: a text that reads only as a date counts as midnight of that day.
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (day.isValid())
            moment = QDateTime(day, QTime(0, 0));
    }
    if (!moment.isValid())
        return std::nullopt;
    // A moment with a zone is a record time: shown in local time. One written without a zone is
    // the wall-clock time the client wrote and stays as it is.
    if (moment.timeSpec() != Qt::LocalTime)
        moment = moment.toLocalTime();
    return moment;
}

// Objects, arrays and null give an empty text; a number 45 gives "45" and a boolean its English
// word.
QString lrRaw(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

// A JSON null counts as absent, but an empty text counts as present.
bool lrPresent(const QJsonObject &payload, const char *key)
{
    const QJsonValue value = payload.value(QLatin1String(key));
    return !value.isUndefined() && !value.isNull();
}

} // namespace

// A lead without a usable status counts as "new", the default statusOptions also applies to an
// empty one.
QString leadStatus(const core::ServerRecord &lead)
{
    const QString status = lrText(lead, "status");
    return status.isEmpty() ? QStringLiteral("new") : status;
}

// "converted" does not count as closed here; only the two final outcomes do.
bool isClosedStatus(const QString &status)
{
    return status == u"won" || status == u"lost";
}

const core::ValueKeys &leadStatusKeys()
{
    // "yeni" alone is the stock module's lower-case word: a lead's status has its own key.
    static const core::ValueKeys keys{
        QStringLiteral("crm: lead status"),
        {{QStringLiteral("new"), QStringLiteral("lead_durum_yeni")},
         {QStringLiteral("contacted"), QStringLiteral("iletisime_gecildi")},
         {QStringLiteral("qualified"), QStringLiteral("nitelikli")},
         {QStringLiteral("proposal"), QStringLiteral("teklif")},
         {QStringLiteral("negotiation"), QStringLiteral("muzakere")},
         {QStringLiteral("converted"), QStringLiteral("donusturuldu")},
         {QStringLiteral("won"), QStringLiteral("kazanildi")},
         {QStringLiteral("lost"), QStringLiteral("kaybedildi")}}};
    return keys;
}

// None marks a code outside the table, which lets statusText show that code as it came instead of
// translating an empty key.
std::optional<QString> statusTextKey(const QString &status)
{
    const QString key = leadStatusKeys().keyOf(status);
    if (key.isEmpty())
        return std::nullopt;
    return key;
}

QString statusText(const QString &status)
{
    const std::optional<QString> key = statusTextKey(status);
    return key ? Lang::txt(*key) : status;
}

// "new" is offered only while the lead still has it, so a lead that has moved on cannot be set
// back to it. A stored "new" gives five options with the first marked current; "qualified" gives
// four with the second marked. "converted", "won" and "lost" are not among the choices, so for a
// lead in one of them no option is marked.
QList<StatusOption> statusOptions(const QString &storedStatus)
{
    const QString current = storedStatus.isEmpty() ? QStringLiteral("new") : storedStatus;
    QList<StatusOption> options;
    if (storedStatus == u"new")
        options.append({QStringLiteral("new"), QStringLiteral("c_new"), true});
    for (const char *key : {"contacted", "qualified", "proposal", "negotiation"}) {
        const QString k = QString::fromLatin1(key);
        // The label key is the status code with "c_" in front, as in "c_qualified", so a status
        // added to the loop needs a text under that key.
        options.append({k, QStringLiteral("c_") + k, k == current});
    }
    return options;
}

bool statusNoteAccepted(const QString &note, bool reasonChosen, bool reasonMayReplaceNote)
{
    // A chosen reason replaces the note only when the caller allows it; otherwise the note is
    // still measured, reason or not.
    if (reasonChosen && reasonMayReplaceNote)
        return true;
    // Trimming comes first, so 28 letters padded with five blanks still fall short of 30.
    return note.trimmed().size() >= kMinStatusNote;
}

QString deleteMessage(const QString &status)
{
    // Only the four in-progress steps get the stronger warning. "new", "converted", "won", "lost"
    // and unknown codes all get the plain confirmation.
    static const QStringList advanced{QStringLiteral("contacted"), QStringLiteral("qualified"),
                                      QStringLiteral("proposal"), QStringLiteral("negotiation")};
    return advanced.contains(status) ? QStringLiteral("lead_silme_ilerlemis_uyari")
                                     : QStringLiteral("lead_silme_onayi");
}

std::optional<QString> bellBadgeText(int count)
{
    if (count <= 0)
        return std::nullopt;
    // 999 is still written out; 1000 becomes "999+".
    if (count > 999)
        return QStringLiteral("999+");
    return QString::number(count);
}

std::optional<QString> tasksBadgeText(int pendingCount)
{
    if (pendingCount <= 0)
        return std::nullopt;
    // The limit is lower than the bell's: 99 is written out and 100 becomes "99+".
    if (pendingCount >= 100)
        return QStringLiteral("99+");
    return QString::number(pendingCount);
}

std::optional<QString> whatsappNumber(const QString &gsmNo)
{
    // The number comes from a free text field: only "+" and digits may reach the address.
    QString number;
    for (const QChar c : gsmNo) {
        // A plus sign is kept only as the first character taken, so one in the middle of the text
        // is dropped along with blanks, brackets and letters.
        if ((c >= u'0' && c <= u'9') || (c == u'+' && number.isEmpty()))
            number.append(c);
    }
    // An empty text, one without digits, or a lone "+" gives no number.
    if (!std::any_of(number.cbegin(), number.cend(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    // The order of these three steps matters. The leading zero of a national number goes first,
    // then a number that starts with 90 gets its plus, and whatever still has none gets "+90". "0
    // (555) 12" becomes "055512", "55512" and then "+9055512"; "90 555 12" becomes "+9055512" as
    // well; a number typed with "+" and another country code passes unchanged.
    if (number.startsWith(u'0'))
        number.remove(0, 1);
    if (number.startsWith(QStringLiteral("90")))
        number.prepend(u'+');
    if (!number.startsWith(u'+'))
        number.prepend(QStringLiteral("+90"));
    return number;
}

QUrl whatsappAddress(const QString &base, const QString &gsmNo)
{
    const std::optional<QString> number = whatsappNumber(gsmNo);
    // The empty address covers both a number that cannot be used and a base that is not set, so
    // the caller has one case to test.
    if (!number || base.isEmpty())
        return {};
    // Encoding turns "+" into "%2B", since a bare plus in a query is often read as a blank. Strict
    // parsing makes a malformed base give an invalid URL instead of a silently corrected one, and
    // that is returned as an empty address.
    const QUrl url(base + QString::fromLatin1(QUrl::toPercentEncoding(*number)), QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

// A task without a status counts as "pending", so groupTasks also counts it in the badge.
QString taskStatus(const core::ServerRecord &task)
{
    const QString status = lrText(task, "status");
    return status.isEmpty() ? QStringLiteral("pending") : status;
}

TaskGroups groupTasks(const QList<core::ServerRecord> &tasks, const QDateTime &now)
{
    TaskGroups groups;
    for (const core::ServerRecord &task : tasks) {
        const QString status = taskStatus(task);
        // A status other than "completed" or "canceled", even an unknown one, lands in the pending
        // group, so no task disappears from the page.
        if (status == u"completed")
            groups.completed.append(task);
        else if (status == u"canceled")
            groups.canceled.append(task);
        else
            groups.pending.append(task);
        // The badge counts by status, not by group size. Tasks with "pending", no status and an
        // unknown status give three rows in the pending group but a badge of 2.
        if (status == u"pending")
            ++groups.pendingBadgeCount;
    }
    // Builds a comparator for one date key and one direction. Every comparison uses the same `now`
    // for missing dates; reading the clock inside it could change the order during a sort and
    // break what std::stable_sort requires. The captured reference is valid because the
    // comparators are used only within this call.
    const auto by = [&now](const char *key, bool ascending) {
        return [&now, key, ascending](const core::ServerRecord &a, const core::ServerRecord &b) {
            const QDateTime x = lrTimeOr(a, key, now);
            const QDateTime y = lrTimeOr(b, key, now);
            return ascending ? x < y : x > y;
        };
    };
    // Pending tasks run from the earliest due date on. One without a due date counts as due now,
    // so it stands after the overdue tasks and before the future ones. The other two groups show
    // the latest first, and ties keep the reply's order.
    std::stable_sort(groups.pending.begin(), groups.pending.end(), by("dueDate", true));
    std::stable_sort(groups.completed.begin(), groups.completed.end(), by("completedAt", false));
    std::stable_sort(groups.canceled.begin(), groups.canceled.end(), by("updatedAt", false));
    return groups;
}

QString taskStateKey(const core::ServerRecord &task, const QDateTime &now)
{
    const QString status = taskStatus(task);
    // The finished states are tested before the due date, so a task completed or cancelled after
    // its date is not shown as late.
    if (status == u"completed")
        return QStringLiteral("tamamlandi");
    if (status == u"canceled")
        return QStringLiteral("iptal_edildi");
    const QDateTime due = recordTime(task.get(QStringLiteral("dueDate")));
    // A task due exactly at `now` is still waiting, as is one without a readable due date.
    if (due.isValid() && due < now)
        return QStringLiteral("gecikmiş");
    return QStringLiteral("beklemede");
}

QDateTime recordTime(const QJsonValue &value)
{
    // A parsing error becomes an invalid moment, the same result as an absent value, so callers
    // need only test isValid().
    try {
        const std::optional<QDateTime> moment = tmpl::Template::toDate(value);
        return moment ? moment->toLocalTime() : QDateTime();
    } catch (const std::exception &) {
        return {};
    }
}

QString formatDateTime(const QDateTime &moment)
{
    if (!moment.isValid())
        return QString();
    // Each arg() call fills the lowest-numbered marker left, so the calls must stay in the order
    // day, month, year, hour, minute. All but the year are padded to two digits: 5 March 2025,
    // 9:07 gives "05.03.2025 09:07".
    return QStringLiteral("%1.%2.%3 %4:%5")
        .arg(moment.date().day(), 2, 10, QChar(u'0'))
        .arg(moment.date().month(), 2, 10, QChar(u'0'))
        .arg(moment.date().year())
        .arg(moment.time().hour(), 2, 10, QChar(u'0'))
        .arg(moment.time().minute(), 2, 10, QChar(u'0'));
}

QString formatDate(const QString &isoText)
{
    // The text goes through the payload reader, which moves a moment with a zone to local time
    // before the day is taken. At UTC+3 "2025-03-05T22:30:00Z" therefore gives "06.03.2025". A
    // text that cannot be read is returned unchanged.
    const std::optional<QDateTime> moment = lrPayloadMoment(isoText);
    if (!moment)
        return isoText;
    return moment->date().toString(QStringLiteral("dd.MM.yyyy"));
}

namespace {

// One row of the activity table. The pointers refer to string literals, which live as long as the
// program, so a row owns nothing. Colours are written as 0xRRGGBB without alpha; QColor ignores
// that part of a QRgb and makes the colour opaque.
struct KindRow
{
    const char *titleKey; // null: the type key is the title
    const char *icon;
    QRgb color;
};

// The one table behind both activityTitle and activityLook, so a new activity type gets its title,
// icon and colour from a single row. The tab a type appears under is decided separately, by the
// three kind tests at the end.
const QHash<QString, KindRow> &lrKinds()
{
    static const QHash<QString, KindRow> kinds{
        {QStringLiteral("note"), {"not_eklendi", "note_add", 0xFF9800}},
        {QStringLiteral("call_in"), {"gelen_arama", "call_received", 0x4CAF50}},
        {QStringLiteral("call_out"), {"giden_arama", "call_made", 0x2196F3}},
        {QStringLiteral("whatsapp"), {"whatsapp_mesaji", "message", 0x43A047}},
        {QStringLiteral("sms"), {"sms_gonderildi", "sms", 0x9C27B0}},
        {QStringLiteral("email"), {"eposta_gonderildi", "email", 0xF44336}},
        {QStringLiteral("status_change"), {"durum_degisti", "sync_alt", 0x2196F3}},
        {QStringLiteral("category_change"), {"kategori_degistirildi", "category", 0x009688}},
        {QStringLiteral("priority_change"), {"oncelik_degistirildi", "flag", 0xF57C00}},
        {QStringLiteral("owner_change"), {"sorumlu_degistirildi", "swap_horiz", 0x3F51B5}},
        {QStringLiteral("assignment"), {"lead_atandi", "person_add", 0x9C27B0}},
        {QStringLiteral("converted"), {"uye_olarak_donusturuldu", "check_circle", 0x388E3C}},
        {QStringLiteral("lead_created"), {"lead_olusturuldu", "add_circle", 0x4CAF50}},
        {QStringLiteral("lead_merged"), {"lead_birlestirildi", "merge", 0x673AB7}},
        {QStringLiteral("form_created"), {"form_olusturuldu", "dynamic_form", 0x64B5F6}},
        {QStringLiteral("form_submitted"), {"web_formu_gonderildi", "send", 0x00BCD4}},
        {QStringLiteral("meeting"), {"toplanti_yapildi", "event", 0xFFA000}},
        {QStringLiteral("appointment"), {"randevu_olusturuldu", "event_available", 0xE91E63}},
        {QStringLiteral("lead_deleted"), {nullptr, "delete", 0xF44336}},
        {QStringLiteral("visit"), {"tesise_geldi", "location_on", 0xEF5350}},
        {QStringLiteral("follow_up"), {"geri_donus_yapildi", "replay", 0x03A9F4}},
        {QStringLiteral("social_media"), {"sosyal_medya_iletisimi", "share", 0x673AB7}},
        {QStringLiteral("auto_status"), {"durum_otomatik_degisti", "auto_awesome", 0x607D8B}},
        {QStringLiteral("auto_assign"), {"otomatik_atandi", "auto_fix_high", 0x757575}},
        {QStringLiteral("imported"), {"ice_aktarildi", "cloud_upload", 0x795548}},
        {QStringLiteral("duplicate_found"), {"kopya_lead_tespit_edildi", "content_copy", 0xFF5722}},
        {QStringLiteral("task_created"), {"gorev_olusturuldu", "add_task", 0x2196F3}},
        {QStringLiteral("task_completed"), {"gorev_tamamlandi", "task_alt", 0x4CAF50}},
        {QStringLiteral("task_canceled"), {"gorev_iptal_edildi", "cancel_schedule_send", 0xF44336}},
        {QStringLiteral("task_updated"), {"gorev_guncellendi", "edit_calendar", 0xFF9800}},
        {QStringLiteral("trial"), {"deneme_dersi", "sports", 0x009688}},
        {QStringLiteral("converted_order_updated"),
         {"siparis_guncellendi", "shopping_cart", 0x43A047}},
    };
    return kinds;
}

} // namespace

QString activityTitle(const QString &type, const QString &oldStatus, const QString &newStatus)
{
    const auto it = lrKinds().constFind(type);
    // A type outside the table and a row without a title key both show the type code itself,
    // untranslated.
    if (it == lrKinds().constEnd() || !it->titleKey)
        return type;
    const QString title = Lang::txt(QString::fromLatin1(it->titleKey));
    // The change is spelled out only when both statuses are known. With one of them empty the
    // plain title stands, so no arrow points from or to nothing.
    if (type == u"status_change" && !oldStatus.isEmpty() && !newStatus.isEmpty())
        return title + QStringLiteral(": ") + statusText(oldStatus) + QStringLiteral(" → ") +
               statusText(newStatus);
    return title;
}

KindLook activityLook(const QString &type)
{
    const auto it = lrKinds().constFind(type);
    // An unknown type gets a plain circle and an invalid QColor, which the caller can recognise
    // with isValid() and replace with its own colour.
    if (it == lrKinds().constEnd())
        return {QStringLiteral("circle"), QColor()};
    return {QString::fromLatin1(it->icon), QColor(it->color)};
}

QString callResultTextKey(const QString &result)
{
    // Every result the dialog writes has its text, beside the shorter keys older records hold.
    static const QHash<QString, QString> keys{
        {QStringLiteral("answered"), QStringLiteral("cevaplandi")},
        {QStringLiteral("no_answer"), QStringLiteral("cevapsiz")},
        {QStringLiteral("busy"), QStringLiteral("mesgul")},
        {QStringLiteral("line_busy"), QStringLiteral("mesgul")},
        {QStringLiteral("not_in_use"), QStringLiteral("kullanda_degil")},
        {QStringLiteral("voicemail"), QStringLiteral("sesli_mesaj")},
        {QStringLiteral("rejected"), QStringLiteral("reddedildi")},
        {QStringLiteral("call_declined"), QStringLiteral("reddetti")},
        {QStringLiteral("not_reachable"), QStringLiteral("ulasilamiyor")},
        {QStringLiteral("wrong_number"), QStringLiteral("yanlis_numara")},
        {QStringLiteral("callback_requested"), QStringLiteral("sonra_arayin")}};
    // A result outside the table is returned as its own key, so the caller always has something to
    // look up.
    return keys.value(result, result);
}

// Covers the same results as callResultTextKey. One added only there would have a text but fall
// back to the "info" icon here.
QString callResultIcon(const QString &result)
{
    static const QHash<QString, QString> icons{
        {QStringLiteral("answered"), QStringLiteral("check_circle")},
        {QStringLiteral("no_answer"), QStringLiteral("phone_missed")},
        {QStringLiteral("busy"), QStringLiteral("phone_paused")},
        {QStringLiteral("line_busy"), QStringLiteral("phone_paused")},
        {QStringLiteral("not_in_use"), QStringLiteral("phone_disabled")},
        {QStringLiteral("voicemail"), QStringLiteral("voicemail")},
        {QStringLiteral("rejected"), QStringLiteral("call_end")},
        {QStringLiteral("call_declined"), QStringLiteral("call_end")},
        {QStringLiteral("not_reachable"), QStringLiteral("call_end")},
        {QStringLiteral("wrong_number"), QStringLiteral("error_outline")},
        {QStringLiteral("callback_requested"), QStringLiteral("phone_callback")}};
    return icons.value(result, QStringLiteral("info"));
}

// These are brand names, so they are returned as written and not passed through translation;
// another code is shown as it came.
QString socialChannelText(const QString &code)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("facebook"), QStringLiteral("Facebook")},
        {QStringLiteral("instagram"), QStringLiteral("Instagram")},
        {QStringLiteral("twitter"), QStringLiteral("Twitter")},
        {QStringLiteral("linkedin"), QStringLiteral("LinkedIn")},
        {QStringLiteral("tiktok"), QStringLiteral("TikTok")}};
    return names.value(code, code);
}

QString socialChannelIcon(const QString &code)
{
    static const QHash<QString, QString> icons{
        {QStringLiteral("facebook"), QStringLiteral("facebook")},
        {QStringLiteral("instagram"), QStringLiteral("photo_camera")},
        {QStringLiteral("twitter"), QStringLiteral("tag")},
        {QStringLiteral("linkedin"), QStringLiteral("business")},
        {QStringLiteral("tiktok"), QStringLiteral("music_note")}};
    // A channel without an icon of its own gets "share", the icon the activity table gives
    // "social_media".
    return icons.value(code, QStringLiteral("share"));
}

// An empty priority reads as the translated "normal", which payloadChips relies on for a side that
// was not sent. The codes are compared exactly, so "High" is returned as it came, untranslated.
QString priorityText(const QString &priority)
{
    if (priority.isEmpty())
        return Lang::txt(QStringLiteral("normal"));
    if (priority == u"high")
        return Lang::txt(QStringLiteral("yuksek"));
    if (priority == u"medium")
        return Lang::txt(QStringLiteral("orta"));
    if (priority == u"low")
        return Lang::txt(QStringLiteral("dusuk"));
    return priority;
}

namespace {

QString lrTaskTypeText(const QString &type)
{
    static const QHash<QString, QString> keys{
        {QStringLiteral("call"), QStringLiteral("arama")},
        {QStringLiteral("meeting"), QStringLiteral("toplanti")},
        {QStringLiteral("email"), QStringLiteral("eposta")},
        {QStringLiteral("visit"), QStringLiteral("ziyaret")}};
    const auto it = keys.constFind(type);
    // Only a known type is translated; any other is shown as stored.
    return it == keys.constEnd() ? type : Lang::txt(*it);
}

// "label: value" with the clock or date of a payload text, or its raw value when unreadable.
PayloadChip lrTimeChip(const char *labelKey, const QJsonValue &value, bool clock, const char *icon)
{
    const QString label = Lang::txt(QString::fromLatin1(labelKey)) + QStringLiteral(": ");
    const std::optional<QDateTime> moment = lrPayloadMoment(value);
    // Starts from the raw value and replaces it only when the text could be read as a moment, so
    // an unreadable time is still visible in the chip.
    QString shown = lrRaw(value);
    if (moment)
        shown = clock ? moment->time().toString(QStringLiteral("HH:mm"))
                      : moment->date().toString(QStringLiteral("dd.MM.yyyy"));
    return {label + shown, QString::fromLatin1(icon)};
}

} // namespace

// Picks the details worth showing for one activity type. Each chip depends on its own payload
// keys, so an incomplete payload gives fewer chips, and a type without a branch gives an empty
// list.
QList<PayloadChip> payloadChips(const QString &type, const QJsonObject &payload)
{
    QList<PayloadChip> chips;
    // Gives the text of one side of a change, or the given substitute when the payload lacks it.
    // With "oldCategory" absent and "newCategory" set to "vip", the chip shows the word for none,
    // the arrow and "vip".
    const auto side = [&payload](const char *key, const QString &missing) {
        return lrPresent(payload, key) ? lrRaw(payload.value(QLatin1String(key))) : missing;
    };
    const QString arrow = QStringLiteral(" → ");
    if (type == u"owner_change" || type == u"assignment") {
        // One known side is enough for a chip. With neither there is none, as it would only say
        // that nothing became nothing.
        if (lrPresent(payload, "oldOwner") || lrPresent(payload, "newOwner")) {
            const QString none = Lang::txt(QStringLiteral("atanmamis"));
            chips.append({side("oldOwner", none) + arrow + side("newOwner", none),
                          QStringLiteral("person")});
        }
    } else if (type == u"category_change") {
        if (lrPresent(payload, "oldCategory") || lrPresent(payload, "newCategory")) {
            const QString none = Lang::txt(QStringLiteral("yok"));
            chips.append({side("oldCategory", none) + arrow + side("newCategory", none),
                          QStringLiteral("category")});
        }
    } else if (type == u"priority_change") {
        // A missing side is passed on as an empty text, so it reads as normal priority: only
        // "newPriority" set to "high" shows a change from normal to high.
        if (lrPresent(payload, "oldPriority") || lrPresent(payload, "newPriority"))
            chips.append({priorityText(side("oldPriority", QString())) + arrow +
                              priorityText(side("newPriority", QString())),
                          QStringLiteral("flag")});
    } else if (type == u"call_in" || type == u"call_out") {
        if (lrPresent(payload, "result")) {
            // The text and the icon are looked up from the same raw code, so an unknown result
            // shows itself beside the "info" icon.
            const QString result = lrRaw(payload.value(QStringLiteral("result")));
            chips.append({Lang::txt(callResultTextKey(result)), callResultIcon(result)});
        }
        // The duration is shown as sent, with the word for seconds behind it; 90 stays 90 and is
        // not turned into minutes.
        if (lrPresent(payload, "duration"))
            chips.append({Lang::txt(QStringLiteral("sure")) + QStringLiteral(": ") +
                              lrRaw(payload.value(QStringLiteral("duration"))) + u' ' +
                              Lang::txt(QStringLiteral("saniye")),
                          QStringLiteral("timer")});
    } else if (type == u"visit") {
        if (lrPresent(payload, "checkInTime"))
            chips.append(
                lrTimeChip("giris", payload.value(QStringLiteral("checkInTime")), true, "login"));
        // Entry and exit are tested separately, so a visit still in progress shows its entry time
        // alone.
        if (lrPresent(payload, "checkOutTime"))
            chips.append(
                lrTimeChip("cikis", payload.value(QStringLiteral("checkOutTime")), true, "logout"));
    } else if (type == u"appointment") {
        if (lrPresent(payload, "date"))
            chips.append(lrTimeChip("tarih", payload.value(QStringLiteral("date")), false,
                                    "calendar_today"));
    } else if (type == u"whatsapp" || type == u"sms" || type == u"email" ||
               type == u"social_media") {
        if (lrPresent(payload, "direction")) {
            // Only the exact text "outbound" counts as outgoing; any other value that is present
            // reads as incoming.
            const bool out = payload.value(QStringLiteral("direction")).toString() == u"outbound";
            chips.append({Lang::txt(out ? QStringLiteral("giden") : QStringLiteral("gelen")),
                          out ? QStringLiteral("call_made") : QStringLiteral("call_received")});
        }
        // The channel is shown for "social_media" alone, because the other three types already
        // name their medium.
        if (type == u"social_media" && lrPresent(payload, "channel")) {
            const QString channel = lrRaw(payload.value(QStringLiteral("channel")));
            chips.append({socialChannelText(channel), socialChannelIcon(channel)});
        }
    } else if (type.startsWith(QStringLiteral("task_"))) {
        // This branch is chosen by the "task_" prefix, so a new task activity gets these chips
        // without a change here, though its title and icon still need a row in lrKinds.
        if (lrPresent(payload, "taskName"))
            chips.append(
                {lrRaw(payload.value(QStringLiteral("taskName"))), QStringLiteral("task")});
        // The due moment is shown as a date only; its clock time is left out.
        if (lrPresent(payload, "dueDate"))
            chips.append(lrTimeChip("gorev_tarihi", payload.value(QStringLiteral("dueDate")), false,
                                    "event"));
        if (lrPresent(payload, "actionType"))
            chips.append({lrTaskTypeText(lrRaw(payload.value(QStringLiteral("actionType")))),
                          QStringLiteral("category")});
    }
    return chips;
}

// This test and the two after it share no type, so an activity falls under at most one of them and
// the order in which leadDataFromReply asks does not matter.
bool isNoteKind(const QString &type)
{
    return type == u"note";
}

bool isCommunicationKind(const QString &type)
{
    // The codes must match the stored activity types letter for letter; a type missing here does
    // not reach the communications list.
    static const QStringList kinds{QStringLiteral("call_in"),  QStringLiteral("call_out"),
                                   QStringLiteral("whatsapp"), QStringLiteral("sms"),
                                   QStringLiteral("email"),    QStringLiteral("social_media")};
    return kinds.contains(type);
}

bool isInteractionKind(const QString &type)
{
    // "trial" and the "task_" types are not interactions, so those activities stay in the general
    // list only.
    static const QStringList kinds{QStringLiteral("meeting"), QStringLiteral("appointment"),
                                   QStringLiteral("visit"), QStringLiteral("follow_up")};
    return kinds.contains(type);
}

} // namespace crm
