/*
 * Turns server records of announcements and slides into checked page records, those into form
 * contents, and form contents into request bodies. readIcerik checks a list element and fills its
 * defaults, icerikFormOf opens a form over the result, and icerikValues with icerikFormFromValues
 * carry that form through JSON and back. icerikRefusal names what keeps a form from being sent;
 * icerikBody writes the request. No function reads the clock: the current time comes in as an
 * argument. Inside the page "hepsi" stands for every branch, and it becomes an empty text only
 * when the body is written.
 */
#include "module/mobil/model/icerik_rules.h"

#include "core/i18n/lang.h"

#include <QJsonArray>
#include <QSet>
#include <algorithm>
#include <limits>

namespace mobil {

using namespace Qt::StringLiterals;

// Both tables are local statics, built on first use and kept until the program ends, so the
// returned reference may be held. A message that does not apply to a kind is left unset
// (bodyMissing for announcements, buttonMissing for slides), and icerikRefusal reads each of them
// only for the kind that fills it.
const IcerikTurBilgisi &icerikTurBilgisi(IcerikKind kind)
{
    static const IcerikTurBilgisi duyuru{
        .kind = IcerikKind::duyuru,
        .topic = u"userDuyuru"_s,
        .permission = u"userDuyuru"_s,
        .path = u"stravon-panel/duyuru"_s,
        .addTitleKey = u"duyuru_ekle"_s,
        .editTitleKey = u"duyuru_duzenle"_s,
        .addKey = u"yeni_duyuru_ekle"_s,
        .emptyKey = u"henuz_duyuru_eklenmemis"_s,
        .emptyIcon = u"campaign"_s,
        .deleteTitleKey = u"duyuruyu_sil"_s,
        .deleteTextKey = u"duyuru_silme_onay"_s,
        .titleMissing = u"duyuru_basligini_yazin"_s,
        .textMissing = u"duyuru_yazisini_yazin"_s,
        .buttonMissing = u"onay_buton_yazisini_yazin"_s,
        .bodyMissing = QString(),
        .loadFailed = u"duyurular_yuklenirken_hata"_s,
        .added = u"duyuru_basariyla_eklendi"_s,
        .addFailed = u"duyuru_eklenirken_hata"_s,
        .updated = u"duyuru_basariyla_guncellendi"_s,
        .updateFailed = u"duyuru_guncellenirken_hata"_s,
        .removed = u"duyuru_basariyla_silindi"_s,
        .removeFailed = u"duyuru_silinirken_hata"_s,
    };
    static const IcerikTurBilgisi slayt{
        .kind = IcerikKind::slayt,
        .topic = u"userSlayt"_s,
        .permission = u"userSlayt"_s,
        .path = u"stravon-panel/slayt"_s,
        .addTitleKey = u"slayt_ekle"_s,
        .editTitleKey = u"slayt_duzenle"_s,
        .addKey = u"yeni_slayt_ekle"_s,
        .emptyKey = u"henuz_slayt_eklenmemis"_s,
        .emptyIcon = u"slideshow"_s,
        .deleteTitleKey = u"slayt_sil"_s,
        .deleteTextKey = u"slayt_silme_onay"_s,
        .titleMissing = u"slayt_basligi_yazin"_s,
        .textMissing = u"slayt_icerigini_yazin"_s,
        .buttonMissing = QString(),
        .bodyMissing = u"gövde_metni_yazin"_s,
        .loadFailed = u"slaytlar_yuklenirken_hata"_s,
        .added = u"slayt_basariyla_eklendi"_s,
        .addFailed = u"slayt_eklenirken_hata"_s,
        .updated = u"slayt_basariyla_guncellendi"_s,
        .updateFailed = u"slayt_guncellenirken_hata"_s,
        .removed = u"slayt_basariyla_silindi"_s,
        .removeFailed = u"slayt_silinirken_hata"_s,
    };
    return kind == IcerikKind::duyuru ? duyuru : slayt;
}

QList<BranchOption> branchOptions(const QList<QJsonObject> &branches)
{
    QList<BranchOption> options{{kHepsi, core::Lang::txt(u"tum_subeler"_s)}};
    // Starting with kHepsi in the set keeps a branch record with that very id from becoming a
    // second "every branch" option.
    QSet<QString> listed{kHepsi};
    for (const QJsonObject &branch : branches) {
        const QString id = branch.value(u"objectId"_s).toString();
        if (id.isEmpty() || listed.contains(id))
            continue;
        listed.insert(id);
        QString label;
        // The first non-empty text wins, and a value that is not a string reads as empty:
        // "branchName" "" with "name" "Merkez" gives "Merkez".
        for (const QString &key : {u"branchName"_s, u"name"_s, u"ad"_s}) {
            label = branch.value(key).toString();
            if (!label.isEmpty())
                break;
        }
        options.append({id, label.isEmpty() ? core::Lang::txt(u"bilinmeyen_sube"_s) : label});
    }
    return options;
}

QString branchLabel(const QList<BranchOption> &options, const QString &id)
{
    for (const BranchOption &option : options)
        if (option.id == id)
            return option.label;
    // With a list from branchOptions the first option is "every branch", so an id that is not
    // among the options shows that label.
    return options.isEmpty() ? QString() : options.first().label;
}

namespace {

// A text key: its value, `fallback` when absent or null; none for another type.
std::optional<QString> textOf(const QJsonObject &element, const QString &key,
                              const QString &fallback)
{
    const QJsonValue value = element.value(key);
    if (value.isUndefined() || value.isNull())
        return fallback;
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// The two layers of optional answer different questions. The outer one is empty when the value is
// unusable (wrong type or unreadable date); the inner one is empty when the key is absent, null or
// "". The caller can thus refuse the record in the first case and apply a default in the second.
std::optional<std::optional<QDateTime>> dateOf(const QJsonObject &element, const QString &key)
{
    const QJsonValue value = element.value(key);
    if (value.isUndefined() || value.isNull())
        return std::optional<QDateTime>();
    if (!value.isString())
        return std::nullopt;
    if (value.toString().isEmpty())
        return std::optional<QDateTime>();
    const QDateTime moment = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!moment.isValid())
        return std::nullopt;
    return std::optional<QDateTime>(moment);
}

} // namespace

std::optional<QJsonObject> readIcerik(IcerikKind kind, const QJsonObject &element,
                                      const QDateTime &now)
{
    QJsonObject record;
    // Stores the value as a side effect and reports whether its type was acceptable, so the
    // conditions below check and copy in one step. A partly filled record is dropped when one of
    // them fails.
    const auto text = [&](const QString &key, const QString &fallback) {
        const std::optional<QString> value = textOf(element, key, fallback);
        if (value)
            record.insert(key, *value);
        return value.has_value();
    };
    if (!text(u"objectId"_s, QString()) || !text(u"title"_s, QString()) ||
        !text(u"description"_s, QString()) || !text(u"bannerImageUrl"_s, QString()))
        return std::nullopt;
    const std::optional<QString> branch = textOf(element, u"branchId"_s, kHepsi);
    if (!branch)
        return std::nullopt;
    // textOf applies its fallback only to an absent or null key, so an empty branch id still has
    // to be turned into kHepsi here.
    record.insert(u"branchId"_s, branch->isEmpty() ? kHepsi : *branch);
    if (kind == IcerikKind::duyuru) {
        if (!text(u"closeButtonLabel"_s, u"Anladım"_s))
            return std::nullopt;
    } else {
        if (!text(u"contentImageUrl"_s, QString()))
            return std::nullopt;
        const QJsonValue row = element.value(u"row"_s);
        if (!row.isUndefined() && !row.isNull() && !row.isDouble())
            return std::nullopt;
        // An absent or null number becomes 1, but a number that is not whole, such as 2.5, becomes
        // 0, the default of toInt().
        record.insert(u"row"_s, row.isDouble() ? row.toInt() : 1);
    }
    // toBool() would quietly read a text such as "true" as false, so other types are refused
    // before it is used.
    const QJsonValue unlimited = element.value(u"unlimited"_s);
    if (!unlimited.isUndefined() && !unlimited.isNull() && !unlimited.isBool())
        return std::nullopt;
    record.insert(u"unlimited"_s, unlimited.toBool(false));
    const auto start = dateOf(element, u"startDate"_s);
    const auto end = dateOf(element, u"expiryDate"_s);
    if (!start || !end)
        return std::nullopt;
    record.insert(u"startDate"_s, isoText(start->value_or(now)));
    // Only an unlimited slide loses its end; an unlimited announcement keeps the stored one.
    // Without an end the key is left out, which icerikFormOf reads back as no end.
    if (*end && !(kind == IcerikKind::slayt && unlimited.toBool(false)))
        record.insert(u"expiryDate"_s, isoText(**end));
    // The kit's card and form name the record by its title.
    record.insert(u"name"_s, record.value(u"title"_s));
    return record;
}

IcerikForm icerikFormOf(const std::optional<QJsonObject> &record,
                        const QList<BranchOption> &options, const QDateTime &now)
{
    IcerikForm form;
    form.start = now;
    // The thirty days hold only for a new form: opened on 10 March, it ends on 9 April. For a
    // record both moments are overwritten below, and a record without an end leaves the form
    // without one.
    form.end = now.addDays(30);
    if (!record)
        return form;
    const QJsonObject &r = *record;
    form.id = r.value(u"objectId"_s).toString();
    form.title = r.value(u"title"_s).toString();
    form.text = r.value(u"description"_s).toString();
    form.buttonLabel = r.value(u"closeButtonLabel"_s).toString();
    // readIcerik writes this key for slides only, so an announcement's form keeps an empty order
    // number.
    if (r.contains(u"row"_s))
        form.row = QString::number(r.value(u"row"_s).toInt());
    form.cover = r.value(u"bannerImageUrl"_s).toString();
    form.body = r.value(u"contentImageUrl"_s).toString();
    form.storedBranch = r.value(u"branchId"_s).toString(kHepsi);
    if (form.storedBranch.isEmpty())
        form.storedBranch = kHepsi;
    // A stored branch may be absent from the options. The form then shows "every branch", while
    // storedBranch keeps the real id for branchToSend.
    const bool seen = std::any_of(options.begin(), options.end(),
                                  [&](const BranchOption &o) { return o.id == form.storedBranch; });
    form.branch = seen ? form.storedBranch : kHepsi;
    form.unlimited = r.value(u"unlimited"_s).toBool();
    const QDateTime start =
        QDateTime::fromString(r.value(u"startDate"_s).toString(), Qt::ISODateWithMs);
    form.start = start.isValid() ? start : now;
    const QDateTime end =
        QDateTime::fromString(r.value(u"expiryDate"_s).toString(), Qt::ISODateWithMs);
    form.end = end.isValid() ? std::optional<QDateTime>(end) : std::nullopt;
    return form;
}

// Texts are tested trimmed, so one made only of spaces counts as missing; icerikBody sends them as
// typed. The order of the checks decides which message the user sees first.
std::optional<QString> icerikRefusal(IcerikKind kind, const IcerikForm &form)
{
    const IcerikTurBilgisi &tur = icerikTurBilgisi(kind);
    if (form.title.trimmed().isEmpty())
        return tur.titleMissing;
    if (form.text.trimmed().isEmpty())
        return tur.textMissing;
    if (kind == IcerikKind::duyuru && form.buttonLabel.trimmed().isEmpty())
        return tur.buttonMissing;
    if (form.cover.trimmed().isEmpty())
        return u"kapak_resim_urlsi_girin"_s;
    if (kind == IcerikKind::slayt && form.body.trimmed().isEmpty())
        return tur.bodyMissing;
    // Equal start and end pass. An unlimited form may still hold an old end, which is not compared
    // here and which icerikBody leaves out as well.
    if (!form.unlimited && form.start && form.end && *form.end < *form.start)
        return u"bitis_zamani_baslamadan_once_olamaz"_s;
    return std::nullopt;
}

QString branchToSend(const IcerikForm &form)
{
    const bool editing = !form.id.isEmpty();
    // Say "b7" is stored but not among the options, so the form shows "hepsi". Untouched, the edit
    // sends "b7"; if the user picks "hepsi", it sends "". Sending form.branch in both cases would
    // move the record to every branch on an unrelated edit.
    const QString branch = editing && !form.branchTouched ? form.storedBranch : form.branch;
    return branch == kHepsi ? QString() : branch;
}

int nextSiraNo(const QList<QJsonObject> &slides)
{
    if (slides.isEmpty())
        return 1;
    // Starting from the first slide instead of 0 keeps negative numbers right: -5 and -3 give -2.
    // Gaps are not filled: 1, 4 and 2 give 5. A slide without a whole number counts as 1.
    int largest = slides.first().value(u"row"_s).toInt(1);
    for (const QJsonObject &slide : slides)
        largest = std::max(largest, slide.value(u"row"_s).toInt(1));
    // A slide already at the largest number leaves no larger one: the next shares it.
    return largest < std::numeric_limits<int>::max() ? largest + 1 : largest;
}

int siraNoOf(const QString &typed, const QList<QJsonObject> &slides)
{
    bool ok = false;
    const int row = typed.trimmed().toInt(&ok);
    // Empty, non-numeric or out-of-range text fails the conversion: "" with slides 1 and 4 gives
    // 5. Zero, negative numbers and numbers already in use are taken as typed.
    return ok ? row : nextSiraNo(slides);
}

// Nothing is converted between zones; the time spec only decides the ending. 09:05 becomes
// "T09:05:00.000" when local, the same with "Z" in UTC, and ends in "+03:00" for a fixed offset of
// three hours. Text without a designator is parsed as local again, so a moment keeps its meaning
// through icerikValues and back.
QString isoText(const QDateTime &moment)
{
    const QString fraction = u".zzz"_s;
    if (moment.timeSpec() == Qt::LocalTime)
        return moment.toString(u"yyyy-MM-ddTHH:mm:ss"_s + fraction);
    if (moment.timeSpec() == Qt::UTC)
        return moment.toString(u"yyyy-MM-ddTHH:mm:ss"_s + fraction) + u'Z';
    return moment.toString(Qt::ISODateWithMs);
}

core::OrderedJsonObject icerikBody(IcerikKind kind, const IcerikForm &form, bool creating, int row,
                                   const QDateTime &now)
{
    // The order of the inserts is the order of the keys, which is why creating and updating have
    // separate sequences. The branch is always present, even as ""; an end is written only when
    // the form has one and is not unlimited.
    core::OrderedJsonObject body;
    const QString start = isoText(form.start.value_or(now));
    const std::optional<QDateTime> end = form.unlimited ? std::nullopt : form.end;
    const QString branch = branchToSend(form);
    if (kind == IcerikKind::duyuru) {
        if (creating) {
            body.insert(u"title"_s, form.title);
            body.insert(u"description"_s, form.text);
            // Announcement bodies spell this key "unLimited" and the cover "bannerImage", while
            // slide bodies and the records read use "unlimited" and "bannerImageUrl".
            body.insert(u"unLimited"_s, form.unlimited);
            body.insert(u"closeButtonLabel"_s, form.buttonLabel);
            // These four flags are fixed values sent on creation only; the body of an update does
            // not carry them.
            body.insert(u"clientView"_s, true);
            body.insert(u"adminView"_s, true);
            body.insert(u"isPrivate"_s, false);
            body.insert(u"brinvale"_s, false);
            body.insert(u"branch"_s, branch);
            body.insert(u"startDate"_s, start);
            if (end)
                body.insert(u"expiryDate"_s, isoText(*end));
            if (!form.cover.isEmpty())
                body.insert(u"bannerImage"_s, form.cover);
        } else {
            body.insert(u"branch"_s, branch);
            body.insert(u"title"_s, form.title);
            body.insert(u"description"_s, form.text);
            body.insert(u"unLimited"_s, form.unlimited);
            body.insert(u"startDate"_s, start);
            if (end)
                body.insert(u"expiryDate"_s, isoText(*end));
            body.insert(u"closeButtonLabel"_s, form.buttonLabel);
            if (!form.cover.isEmpty())
                body.insert(u"bannerImage"_s, form.cover);
        }
        return body;
    }
    // An update has the branch first, a creation has it after "unlimited". The two conditions
    // exclude each other, so the key is inserted once.
    if (!creating)
        body.insert(u"branch"_s, branch);
    body.insert(u"title"_s, form.title);
    body.insert(u"description"_s, form.text);
    body.insert(u"row"_s, row);
    body.insert(u"unlimited"_s, form.unlimited);
    if (creating)
        body.insert(u"branch"_s, branch);
    body.insert(u"startDate"_s, start);
    if (end)
        body.insert(u"expiryDate"_s, isoText(*end));
    if (!form.cover.isEmpty())
        body.insert(u"bannerImageUrl"_s, form.cover);
    if (!form.body.isEmpty())
        body.insert(u"contentImageUrl"_s, form.body);
    return body;
}

// These values are not a record of readIcerik: the order number is the typed text, not a number,
// and the branch shown is under "branch", not "branchId". Reading a record with
// icerikFormFromValues would lose both.
QJsonObject icerikValues(const IcerikForm &form)
{
    QJsonObject values{
        {u"objectId"_s, form.id},
        {u"title"_s, form.title},
        {u"description"_s, form.text},
        {u"closeButtonLabel"_s, form.buttonLabel},
        {u"row"_s, form.row},
        {u"bannerImageUrl"_s, form.cover},
        {u"contentImageUrl"_s, form.body},
        {u"branch"_s, form.branch},
        {u"branchTouched"_s, form.branchTouched},
        {u"storedBranch"_s, form.storedBranch},
        {u"unlimited"_s, form.unlimited},
    };
    // A moment that is not set gets no key, so it comes back as none and not as an invalid date.
    if (form.start)
        values.insert(u"startDate"_s, isoText(*form.start));
    if (form.end)
        values.insert(u"expiryDate"_s, isoText(*form.end));
    return values;
}

// Mirrors icerikValues key by key. A form field added to only one of the two functions comes back
// with its default, without any error.
IcerikForm icerikFormFromValues(const QJsonObject &values)
{
    IcerikForm form;
    form.id = values.value(u"objectId"_s).toString();
    form.title = values.value(u"title"_s).toString();
    form.text = values.value(u"description"_s).toString();
    form.buttonLabel = values.value(u"closeButtonLabel"_s).toString();
    form.row = values.value(u"row"_s).toString();
    form.cover = values.value(u"bannerImageUrl"_s).toString();
    form.body = values.value(u"contentImageUrl"_s).toString();
    form.branch = values.value(u"branch"_s).toString(kHepsi);
    form.branchTouched = values.value(u"branchTouched"_s).toBool();
    form.storedBranch = values.value(u"storedBranch"_s).toString(kHepsi);
    form.unlimited = values.value(u"unlimited"_s).toBool();
    const QDateTime start =
        QDateTime::fromString(values.value(u"startDate"_s).toString(), Qt::ISODateWithMs);
    if (start.isValid())
        form.start = start;
    const QDateTime end =
        QDateTime::fromString(values.value(u"expiryDate"_s).toString(), Qt::ISODateWithMs);
    if (end.isValid())
        form.end = end;
    return form;
}

} // namespace mobil
