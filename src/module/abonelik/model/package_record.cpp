/*
 * Turns a stored package into the editing form and the form back into the bodies that create or
 * update it. On the way in, readPrepareLists fills the lists first, because readStoredPackage
 * keeps a stored id only when one of those lists names it. On the way out, readPackageNumbers
 * turns the form's texts into numbers, and the two body writers take those numbers together with
 * the form's switches, choices and id lists. The create body leaves out optional keys without a
 * value, while the update body sends null, an empty text or an empty array for them. The daily
 * entry windows have their own pair, readPassLimit and passLimitData, which must agree on the key
 * names and on which array slot belongs to which day.
 */
#include "module/abonelik/model/package_record.h"

#include "module/abonelik/model/package_numbers.h"

#include <QSet>

namespace abonelik {

namespace {

const QString kRecordPasslimit = QStringLiteral("passlimit");
// Keys that pass through the form untouched: the reader copies them and packageUpdateBody sends
// them back. The update body names each one again at its own place, so a key added here also needs
// a saleLimit() call there.
const QString kRecordSaleLimitKeys[] = {QStringLiteral("saleLimit"),
                                        QStringLiteral("salesStartDate"),
                                        QStringLiteral("salesExpiryDate")};

// Days run from 1 to 7, so the keys are "d_1" to "d_7". The reader and the writer of the windows
// both build their keys here, which keeps them matched.
QString recordDayKey(int day)
{
    return QStringLiteral("d_") + QString::number(day);
}

// Elements that are not objects are dropped, so later code can look up "objectId" in an entry
// without checking its type again.
QList<QJsonObject> recordObjects(const QJsonArray &array)
{
    QList<QJsonObject> objects;
    objects.reserve(array.size());
    for (const QJsonValue &entry : array) {
        if (entry.isObject())
            objects.append(entry.toObject());
    }
    return objects;
}

// An id as the lists hold it: a text, or a number written as one.
std::optional<QString> recordIdText(const QJsonValue &value)
{
    // Texts and numbers end up in one form, so the number 12 in one place matches the text "12" in
    // another. An empty text is still returned as an id here; callers that do not want it must
    // test for it.
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return storedValueText(value);
    return std::nullopt;
}

// Only a non-empty text that the list names becomes a choice; null, a number or an id that is not
// in the list reads as no choice. With an empty list nothing can match, so the lists have to be
// filled before a package is read.
std::optional<QString> recordListedChoice(const QJsonValue &value, const QList<QJsonObject> &list)
{
    if (!value.isString() || value.toString().isEmpty() || !listNames(list, value.toString()))
        return std::nullopt;
    return value.toString();
}

// The stored ids that the list names, each once, in stored order.
QStringList recordListedIds(const QJsonValue &stored, const QList<QJsonObject> &list)
{
    // The list's ids go into a set first, so each stored id needs one lookup instead of a walk
    // over the list. For example, with 3 and 5 in the list, a stored [5, "3", 5, 9] gives "5",
    // "3": the second 5 is a duplicate and 9 is not listed. A stored value that is not an array
    // gives an empty list.
    QStringList ids;
    QSet<QString> known;
    for (const QJsonObject &entry : list) {
        if (const std::optional<QString> id = recordIdText(entry.value(QStringLiteral("objectId"))))
            known.insert(*id);
    }
    for (const QJsonValue &entry : stored.toArray()) {
        const std::optional<QString> id = recordIdText(entry);
        if (id && known.contains(*id) && !ids.contains(*id))
            ids.append(*id);
    }
    return ids;
}

// Pairs the failing key with a message for the user; for "isPt" it reads: "isPt" doğru/yanlış
// değeri değil. Both arguments go to one arg() call, so a percent sign inside the key would not be
// taken as a placeholder.
PackageReadError recordTypeError(const QString &key, const QString &expected)
{
    return {key, QStringLiteral("\"%1\" %2 değil").arg(key, expected)};
}

// The keys the reader walks, in order. Each step reads one key into the form or fails.
class StoredPackageReader
{
public:
    // Holds references only, so the packet, the lists and the form must outlive the reader.
    // readStoredPackage uses it as a temporary within one expression, which meets this.
    StoredPackageReader(const QJsonObject &packet, const PackageLists &lists, PackageForm &form)
        : m_packet(packet)
        , m_lists(lists)
        , m_form(form)
    {}

    // Returns none on success and the first type error otherwise. Values go straight into the form
    // as they are read, so after an error the form already holds the keys read before it and its
    // earlier contents for the rest.
    std::optional<PackageReadError> read()
    {
        PackageSwitches &s = m_form.switches;
        PackageTexts &t = m_form.texts;
        // The name is assigned even when the key is absent, which empties it; the inputs read
        // through text() keep their text in that case.
        t.name = storedValueText(m_packet.value(QStringLiteral("name")));
        text(QStringLiteral("oldPrice"), t.oldPrice);
        const QJsonValue sira = m_packet.value(QStringLiteral("sira"));
        // A package without an order number shows "99", the same number both body writers send
        // when the input is blank. A stored 0 is a value and stays "0".
        t.sira = sira.isUndefined() || sira.isNull() ? QStringLiteral("99") : storedValueText(sira);

        // These flags are read ahead of the others because the kind chosen just below falls back
        // on isCreditable. Moving that flag to the later table would decide the kind from whatever
        // the form held before.
        const std::pair<const char *, bool PackageSwitches::*> leadingFlags[] = {
            {"aySonuSinirla", &PackageSwitches::aySonuSinirla},
            {"isPt", &PackageSwitches::isPt},
            {"isStudio", &PackageSwitches::isStudio},
            {"isGym", &PackageSwitches::isGym},
            {"isSchool", &PackageSwitches::isSchool},
            {"isCreditable", &PackageSwitches::isCreditable},
        };
        if (auto failure = flags(leadingFlags))
            return failure;
        // The kind is read back, so that a stored session package stays one when it is saved.
        const QJsonValue type = m_packet.value(QStringLiteral("type"));
        // Trimming serves only to detect a blank kind; a stored kind is kept exactly as it came,
        // blanks included. A missing, blank or non-text kind is derived from isCreditable instead.
        if (type.isString() && !type.toString().trimmed().isEmpty())
            m_form.type = type.toString();
        else
            m_form.type = s.isCreditable ? kTypeSeans : kTypeAbonelik;

        // No step between this table and the end of the read depends on these flags, so their
        // order decides only which wrong type is reported first.
        const std::pair<const char *, bool PackageSwitches::*> otherFlags[] = {
            {"singleCoach", &PackageSwitches::singleCoach},
            {"multiCoach", &PackageSwitches::multiCoach},
            {"dondurulabilir", &PackageSwitches::dondurulabilir},
            {"iptaledilebilir", &PackageSwitches::iptaledilebilir},
            {"transferable", &PackageSwitches::transferable},
            {"gunTekKullanim", &PackageSwitches::gunTekKullanim},
            {"seanslariIptalEdilebilir", &PackageSwitches::seanslariIptalEdilebilir},
            {"forcedPacketGroup", &PackageSwitches::forcedPacketGroup},
            {"ailePaketi", &PackageSwitches::ailePaketi},
            {"aboneDondurabilir", &PackageSwitches::aboneDondurabilir},
            {"deviceSelectActive", &PackageSwitches::deviceSelectActive},
            {"blockSale", &PackageSwitches::blockSale},
            {"onlineSale", &PackageSwitches::onlineSale},
            {"seansliAktifkenSerbestGecir", &PackageSwitches::seansliAktifkenSerbestGecir},
            {"randevuSaatiDisindaEngelle", &PackageSwitches::randevuSaatiDisindaEngelle},
            {"randevuGunleriKredisizGec", &PackageSwitches::randevuGunleriKredisizGec},
            {"sinirliSureliGecisPaketi", &PackageSwitches::sinirliSureliGecisPaketi},
            {"mobilDondurmaBoz", &PackageSwitches::mobilDondurmaBoz},
            {"dondurmaBozHakIade", &PackageSwitches::dondurmaBozHakIade},
            {"kredisizPaketSuresinceGecir", &PackageSwitches::kredisizPaketSuresinceGecir},
            {"decreaseCredit", &PackageSwitches::decreaseCredit},
            {"mazeretsizMazeretHakkiKullan", &PackageSwitches::mazeretsizMazeretHakkiKullan},
            {"kullanimdanSonraSerbest", &PackageSwitches::kullanimdanSonraSerbest},
        };
        if (auto failure = flags(otherFlags))
            return failure;

        PackageChoices &c = m_form.choices;
        // Each choice is checked against its own list; both gift packages are checked against the
        // list of packages. A choice that finds no match becomes none, replacing whatever the form
        // held.
        c.categoryId =
            recordListedChoice(m_packet.value(QStringLiteral("categoryId")), m_lists.kategoriler);
        // The branch is stored as "branchId"; the create body writes it as "branch" and the update
        // body writes it under both names.
        c.branch = recordListedChoice(m_packet.value(QStringLiteral("branchId")), m_lists.subeler);
        // "coachId": the form offers no trainer choice, so a stored trainer is not kept.
        c.sozlesmeId =
            recordListedChoice(m_packet.value(QStringLiteral("sozlesmeId")), m_lists.sozlesmeler);
        c.hediyePaket =
            recordListedChoice(m_packet.value(QStringLiteral("hediyePaketId")), m_lists.allPackets);
        c.hediyePaket2 = recordListedChoice(m_packet.value(QStringLiteral("hediyaPaket2Id")),
                                            m_lists.allPackets);

        // None of these can fail here: a value of an unexpected type is turned into its text, for
        // instance true into "true", and readPackageNumbers then refuses that text and names its
        // key.
        text(QStringLiteral("seansCredit"), t.seansCredit);
        text(QStringLiteral("seansDuration"), t.seansDuration);
        text(QStringLiteral("dondurmaHakki"), t.dondurmaHakki);
        text(QStringLiteral("dondurmaHakkiGunSayisi"), t.dondurmaHakkiGunSayisi);
        text(QStringLiteral("expiryDateLimit"), t.expiryDateLimit);
        text(QStringLiteral("antrenorCommission"), t.antrenorCommission);
        text(QStringLiteral("dipFiyat"), t.dipFiyat);
        text(QStringLiteral("antrenorSeansHakedis"), t.antrenorSeansHakedis);
        text(QStringLiteral("maxSeansIptalHakki"), t.maxSeansIptalHakki);

        // The limit is stored in minutes and edited in hours, so unlike the other number inputs it
        // has to be a real number already at this point. Null empties the input and an absent key
        // leaves it alone.
        const QString limitKey = QStringLiteral("seansIptalSureLimiti");
        const QJsonValue limit = m_packet.value(limitKey);
        if (limit.isNull()) {
            t.seansIptalSureLimiti.clear();
        } else if (!limit.isUndefined()) {
            // Takes 90, but neither the text "90" nor 90.5; those end the read with an error,
            // since there would be no exact number of minutes to convert.
            const std::optional<qint64> minutes = storedWholeNumber(limit);
            if (!minutes)
                return recordTypeError(limitKey, QStringLiteral("tam sayı (dakika)"));
            t.seansIptalSureLimiti = minutesToHoursText(*minutes);
        }

        text(QStringLiteral("sinirliGecisSuresi"), t.sinirliGecisSuresi);
        text(QStringLiteral("aileKullaniciSayisi"), t.aileKullaniciSayisi);

        // Device ids are checked against both device lists joined, so a package may mix devices
        // from the two.
        m_form.deviceIdList =
            recordListedIds(m_packet.value(QStringLiteral("deviceIdList")), m_lists.allDevices());
        m_form.hizmetIdList =
            recordListedIds(m_packet.value(QStringLiteral("hizmetIdList")), m_lists.hizmetler);

        // An absent or null "data" leaves the form's windows as they are. readPassLimit has no
        // failure to report, so a badly shaped value does not stop the read.
        const QJsonValue data = m_packet.value(QStringLiteral("data"));
        if (!data.isUndefined() && !data.isNull())
            readPassLimit(data, m_form);

        // Emptied first so that limits of a package read earlier into the same form cannot reach
        // this one.
        m_form.saleLimits = {};
        for (const QString &key : kRecordSaleLimitKeys) {
            // Testing for the key rather than its value keeps a stored null apart from an absent
            // key: the null is sent back as null, the absent key is not sent.
            if (m_packet.contains(key))
                m_form.saleLimits.insert(key, m_packet.value(key));
        }
        return std::nullopt;
    }

private:
    // A text input keeps its text when the key is absent; null is "no value".
    void text(const QString &key, QString &input) const
    {
        const QJsonValue value = m_packet.value(key);
        if (!value.isUndefined())
            input = storedValueText(value);
    }

    // Taking the table as an array reference lets the compiler deduce its length, so rows can be
    // added without a count to maintain.
    template <std::size_t N>
    std::optional<PackageReadError>
    flags(const std::pair<const char *, bool PackageSwitches::*> (&table)[N])
    {
        for (const auto &[name, member] : table) {
            const QString key = QString::fromLatin1(name);
            const QJsonValue value = m_packet.value(key);
            // An absent or null flag switches the member off, whatever the form held before;
            // text() instead keeps the input when its key is absent. Nothing but a JSON boolean is
            // accepted otherwise, so 1 or "true" is an error.
            if (value.isUndefined() || value.isNull())
                m_form.switches.*member = false;
            else if (value.isBool())
                m_form.switches.*member = value.toBool();
            else
                return recordTypeError(key, QStringLiteral("doğru/yanlış değeri"));
        }
        return std::nullopt;
    }

    const QJsonObject &m_packet;
    const PackageLists &m_lists;
    PackageForm &m_form;
};

// Appends a number that may be blank: only when it has a value.
template <typename T, typename Convert>
void recordInsertIfSet(core::OrderedJsonObject &body, const QString &key,
                       const std::optional<T> &value, Convert convert)
{
    // Used by the create body: an empty value adds no key at all. The converter runs only on a
    // value that exists, so it never has to deal with an empty one.
    if (value)
        body.insert(key, convert(*value));
}

// Appends a number that may be blank: null when it has none.
template <typename T, typename Convert>
void recordInsertOrNull(core::OrderedJsonObject &body, const QString &key,
                        const std::optional<T> &value, Convert convert)
{
    // Used by the update body: the key is present in either case, and null tells the server that
    // the value was cleared.
    body.insert(key, value ? convert(*value) : QJsonValue(QJsonValue::Null));
}

// Gives the insert helpers a plain function to call; the integer overload of QJsonValue keeps
// whole numbers free of a detour through double.
QJsonValue recordWhole(qint64 value)
{
    return QJsonValue(value);
}

QJsonValue recordReal(double value)
{
    return QJsonValue(value);
}

// Amounts leave as lira, not as kuruş: 25050 kuruş becomes 250.5 and 150000 kuruş becomes 1500.
QJsonValue recordMoney(core::Money value)
{
    return moneyNumber(value);
}

// A choice that holds an id; an empty id counts as none.
std::optional<QString> recordChosen(const std::optional<QString> &choice)
{
    if (!choice || choice->isEmpty())
        return std::nullopt;
    return choice;
}

QJsonArray recordIdArray(const QStringList &ids)
{
    return QJsonArray::fromStringList(ids);
}

// Nested objects become plain QJsonObjects, which keep their keys sorted by name. The order of
// insertion therefore matters only for the outermost object of a body.
QJsonObject recordObject(const core::OrderedJsonObject &ordered)
{
    return ordered.toObject();
}

} // namespace

QList<QJsonObject> PackageLists::allDevices() const
{
    return v1Turnikeler + v2Turnikeler;
}

// Maps each key of the reply to the list it fills; a new list needs its member in PackageLists and
// a row here.
void readPrepareLists(const QJsonObject &result, PackageLists &lists)
{
    const std::pair<const char *, QList<QJsonObject> PackageLists::*> keys[] = {
        {"v1Turnikeler", &PackageLists::v1Turnikeler},
        {"v2Turnikeler", &PackageLists::v2Turnikeler},
        {"hizmetler", &PackageLists::hizmetler},
        {"allPackets", &PackageLists::allPackets},
        {"kategoriler", &PackageLists::kategoriler},
        {"subeler", &PackageLists::subeler},
        {"sozlesmeler", &PackageLists::sozlesmeler},
    };
    for (const auto &[key, member] : keys) {
        const QJsonValue value = result.value(QString::fromLatin1(key));
        // A key that is missing or holds no array leaves the list with its earlier entries, while
        // an empty array does empty it.
        if (value.isArray())
            lists.*member = recordObjects(value.toArray());
    }
}

bool listNames(const QList<QJsonObject> &list, const QString &id)
{
    // Ids are compared as texts, so an entry with the number 12 is found by "12". An entry without
    // a readable "objectId" yields none, which equals no text, not even an empty one.
    for (const QJsonObject &entry : list) {
        if (recordIdText(entry.value(QStringLiteral("objectId"))) == id)
            return true;
    }
    return false;
}

std::optional<PackageReadError> readStoredPackage(const QJsonObject &packet,
                                                  const PackageLists &lists, PackageForm &form)
{
    return StoredPackageReader(packet, lists, form).read();
}

// Only adds to the form: it sets switches and texts that are stored as active and never resets the
// ones it skips. A form that held another package's windows would keep them, so it expects fresh
// windows.
void readPassLimit(const QJsonValue &data, PackageForm &form)
{
    // toObject() gives an empty object for any other type, so malformed data ends at the check
    // below with the form unchanged.
    const QJsonValue passlimit = data.toObject().value(kRecordPasslimit);
    if (!passlimit.isObject())
        return;
    const QJsonObject limits = passlimit.toObject();
    // Only the boolean true counts as enabled; 1, "true" or a missing key do not. When the limit
    // is off, none of the stored windows are loaded.
    if (limits.value(QStringLiteral("enable")) != QJsonValue(true))
        return;
    form.windows.enable = true;
    const QJsonObject all = limits.value(QStringLiteral("all")).toObject();
    // Slot 0 of the window texts belongs to the window for all days; slots 1 to 7 belong to the
    // single days.
    if (all.value(QStringLiteral("status")) == QJsonValue(true)) {
        form.windows.allStatus = true;
        form.texts.windowStart[0] = storedValueText(all.value(QStringLiteral("start")));
        form.texts.windowExpiry[0] = storedValueText(all.value(QStringLiteral("expiry")));
    }
    for (int day = 1; day <= 7; ++day) {
        const QJsonValue stored = limits.value(recordDayKey(day));
        if (!stored.isObject())
            continue;
        const QJsonObject window = stored.toObject();
        // The switches have no slot for the all-days window, hence the shift by one: day 3 is read
        // from "d_3" into windowStart[3], windowExpiry[3] and days[2].
        DayWindowSwitches &switches = form.windows.days[day - 1];
        // The hours and cikisEngel are taken only from an active window; an inactive one leaves
        // them as they were in the form.
        if (window.value(QStringLiteral("status")) == QJsonValue(true)) {
            switches.status = true;
            form.texts.windowStart[day] = storedValueText(window.value(QStringLiteral("start")));
            form.texts.windowExpiry[day] = storedValueText(window.value(QStringLiteral("expiry")));
            switches.cikisEngel = window.value(QStringLiteral("cikisEngel")).toBool(false);
        }
        // Read outside the status check, because a day can be blocked without having an active
        // window. A missing or non-boolean value means not blocked.
        switches.block = window.value(QStringLiteral("block")).toBool(false);
    }
}

// The counterpart of readPassLimit, but it writes everything: all seven days go out even when the
// limit or a day is switched off, with blank hours as empty texts. The hours are only trimmed, not
// checked for being a valid time.
core::OrderedJsonObject passLimitData(const PackageForm &form)
{
    const PackageTexts &texts = form.texts;
    core::OrderedJsonObject all;
    all.insert(QStringLiteral("status"), form.windows.allStatus);
    all.insert(QStringLiteral("start"), texts.windowStart[0].trimmed());
    all.insert(QStringLiteral("expiry"), texts.windowExpiry[0].trimmed());
    // Fixed, because the form has no such switch for the all-days window; readPassLimit does not
    // read the key there either.
    all.insert(QStringLiteral("cikisEngel"), false);

    core::OrderedJsonObject passlimit;
    passlimit.insert(QStringLiteral("enable"), form.windows.enable);
    passlimit.insert(QStringLiteral("all"), recordObject(all));
    for (int day = 1; day <= 7; ++day) {
        const DayWindowSwitches &switches = form.windows.days[day - 1];
        // A new object for each day, so no key carries over from the previous one. Texts use the
        // day itself as index and switches use day - 1, as in readPassLimit.
        core::OrderedJsonObject window;
        window.insert(QStringLiteral("block"), switches.block);
        window.insert(QStringLiteral("status"), switches.status);
        window.insert(QStringLiteral("start"), texts.windowStart[day].trimmed());
        window.insert(QStringLiteral("expiry"), texts.windowExpiry[day].trimmed());
        window.insert(QStringLiteral("cikisEngel"), switches.cikisEngel);
        passlimit.insert(recordDayKey(day), recordObject(window));
    }
    core::OrderedJsonObject data;
    data.insert(kRecordPasslimit, recordObject(passlimit));
    return data;
}

// Reads every number input and stops at the first one it cannot read. The caller must look at
// unreadableKey before using the numbers, since the inputs after the failing one stay empty and
// would look blank. Without withPrice the price text is not even looked at, so an unreadable price
// cannot block the reading.
NumberReading readPackageNumbers(const PackageTexts &texts, bool withPrice)
{
    NumberReading reading;
    PackageNumbers &n = reading.numbers;
    // Each input: blank is no value; anything else must read, or the input is named.
    const auto read = [&reading](const QString &key, const QString &text, auto reader,
                                 auto &target) {
        // Blank has to be caught before the reader runs, because the readers return none both for
        // a blank text and for an unreadable one. Once a key is set, the later calls do nothing,
        // so the first failure is the one reported: with "2.5" in sira and letters in dipFiyat,
        // the key is "sira".
        if (reading.unreadableKey || text.trimmed().isEmpty())
            return;
        const auto value = reader(text);
        if (!value)
            reading.unreadableKey = key;
        else
            target = *value;
    };
    // In the order the form shows them, so that the first one the user meets is named.
    if (withPrice)
        read(QStringLiteral("price"), texts.price, readMoneyText, n.price);
    read(QStringLiteral("expiryDateLimit"), texts.expiryDateLimit, readWholeNumber,
         n.expiryDateLimit);
    read(QStringLiteral("seansCredit"), texts.seansCredit, readWholeNumber, n.seansCredit);
    read(QStringLiteral("maxSeansIptalHakki"), texts.maxSeansIptalHakki, readWholeNumber,
         n.maxSeansIptalHakki);
    read(QStringLiteral("dondurmaHakki"), texts.dondurmaHakki, readWholeNumber, n.dondurmaHakki);
    read(QStringLiteral("dondurmaHakkiGunSayisi"), texts.dondurmaHakkiGunSayisi, readWholeNumber,
         n.dondurmaHakkiGunSayisi);
    read(QStringLiteral("aileKullaniciSayisi"), texts.aileKullaniciSayisi, readWholeNumber,
         n.aileKullaniciSayisi);
    read(QStringLiteral("sira"), texts.sira, readWholeNumber, n.sira);
    // Amounts go through the money reader, which stays exact to the kuruş: "250,5" becomes 25050
    // kuruş, and "1.005" is refused rather than rounded.
    read(QStringLiteral("dipFiyat"), texts.dipFiyat, readMoneyText, n.dipFiyat);
    read(QStringLiteral("oldPrice"), texts.oldPrice, readMoneyText, n.oldPrice);
    // Carried without an input of their own.
    read(QStringLiteral("seansDuration"), texts.seansDuration, readWholeNumber, n.seansDuration);
    // Turns the hours back into the stored minutes: 45 minutes were shown as "0.75", and 0.75
    // times 60 gives 45 again.
    read(QStringLiteral("seansIptalSureLimiti"), texts.seansIptalSureLimiti, hoursTextToMinutes,
         n.seansIptalSureLimiti);
    read(QStringLiteral("sinirliGecisSuresi"), texts.sinirliGecisSuresi, readWholeNumber,
         n.sinirliGecisSuresi);
    // Unlike the counts above, the two trainer values may have a fraction, so "12,5" is accepted
    // here.
    read(QStringLiteral("antrenorCommission"), texts.antrenorCommission, readRealNumber,
         n.antrenorCommission);
    read(QStringLiteral("antrenorSeansHakedis"), texts.antrenorSeansHakedis, readRealNumber,
         n.antrenorSeansHakedis);
    return reading;
}

// Expects numbers that were read without an unreadable key and with the price included. Keys up to
// "subeKisitlama" are sent in every case, with a default where an input was blank; after that, a
// key appears only when it has a value, except for "data" at the end.
core::OrderedJsonObject packageCreateBody(const PackageForm &form, const PackageNumbers &n)
{
    const PackageSwitches &s = form.switches;
    const PackageChoices &c = form.choices;
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), form.texts.name.trimmed());
    body.insert(QStringLiteral("price"), moneyNumber(n.price.value_or(core::Money())));
    body.insert(QStringLiteral("code"), QString());
    body.insert(QStringLiteral("aySonuSinirla"), s.aySonuSinirla);
    body.insert(QStringLiteral("onlineSale"), s.onlineSale);
    body.insert(QStringLiteral("blockSale"), s.blockSale);
    body.insert(QStringLiteral("seansliAktifkenSerbestGecir"), s.seansliAktifkenSerbestGecir);
    body.insert(QStringLiteral("randevuSaatiDisindaEngelle"), s.randevuSaatiDisindaEngelle);
    body.insert(QStringLiteral("randevuGunleriKredisizGec"), s.randevuGunleriKredisizGec);
    body.insert(QStringLiteral("sinirliSureliGecisPaketi"), s.sinirliSureliGecisPaketi);
    body.insert(QStringLiteral("dondurmaBozHakIade"), s.dondurmaBozHakIade);
    body.insert(QStringLiteral("ailePaketi"), s.ailePaketi);
    body.insert(QStringLiteral("mobilDondurmaBoz"), s.mobilDondurmaBoz);
    body.insert(QStringLiteral("aboneDondurabilir"), s.aboneDondurabilir);
    body.insert(QStringLiteral("deviceSelectActive"), s.deviceSelectActive);
    // The default replaces only a blank input; a typed 0 is sent as 0. It matches the "99" the
    // reader shows for a package without an order number.
    body.insert(QStringLiteral("sira"), n.sira.value_or(99));
    body.insert(QStringLiteral("dipFiyat"), moneyNumber(n.dipFiyat.value_or(core::Money())));
    body.insert(QStringLiteral("mazeretsizMazeretHakkiKullan"), s.mazeretsizMazeretHakkiKullan);
    body.insert(QStringLiteral("multiCategory"), false);
    body.insert(QStringLiteral("forcedPacketGroup"), s.forcedPacketGroup);
    body.insert(QStringLiteral("isPt"), s.isPt);
    body.insert(QStringLiteral("isStudio"), s.isStudio);
    body.insert(QStringLiteral("isGym"), s.isGym);
    body.insert(QStringLiteral("isSchool"), s.isSchool);
    body.insert(QStringLiteral("seanslariIptalEdilebilir"), s.seanslariIptalEdilebilir);
    body.insert(QStringLiteral("gunTekKullanim"), s.gunTekKullanim);
    body.insert(QStringLiteral("kullanimdanSonraSerbest"), s.kullanimdanSonraSerbest);
    body.insert(QStringLiteral("singleCoach"), s.singleCoach);
    body.insert(QStringLiteral("multiCoach"), s.multiCoach);
    body.insert(QStringLiteral("isCreditable"), s.isCreditable);
    // The form's own kind, so that a session package reads back as one.
    body.insert(QStringLiteral("type"), form.type);
    body.insert(QStringLiteral("decreaseCredit"), s.decreaseCredit);
    body.insert(QStringLiteral("kredisizPaketSuresinceGecir"), s.kredisizPaketSuresinceGecir);
    body.insert(QStringLiteral("dondurulabilir"), s.dondurulabilir);
    body.insert(QStringLiteral("transferable"), s.transferable);
    body.insert(QStringLiteral("iptaledilebilir"), s.iptaledilebilir);
    body.insert(QStringLiteral("subeKisitlama"), QJsonObject());

    recordInsertIfSet(body, QStringLiteral("oldPrice"), n.oldPrice, recordMoney);
    // Wraps an id for the insert helper. recordChosen has already turned an empty id into none, so
    // no empty text is sent for a choice.
    const auto id = [](const QString &value) { return QJsonValue(value); };
    recordInsertIfSet(body, QStringLiteral("branch"), recordChosen(c.branch), id);
    recordInsertIfSet(body, QStringLiteral("categoryId"), recordChosen(c.categoryId), id);
    // "coachId" would follow here; the form sets no trainer.
    recordInsertIfSet(body, QStringLiteral("sozlesmeId"), recordChosen(c.sozlesmeId), id);
    recordInsertIfSet(body, QStringLiteral("hediyePaket"), recordChosen(c.hediyePaket), id);
    recordInsertIfSet(body, QStringLiteral("hediyePaket2"), recordChosen(c.hediyePaket2), id);
    recordInsertIfSet(body, QStringLiteral("sinirliGecisSuresi"), n.sinirliGecisSuresi,
                      recordWhole);
    recordInsertIfSet(body, QStringLiteral("aileKullaniciSayisi"), n.aileKullaniciSayisi,
                      recordWhole);
    recordInsertIfSet(body, QStringLiteral("antrenorCommission"), n.antrenorCommission, recordReal);
    recordInsertIfSet(body, QStringLiteral("antrenorSeansHakedis"), n.antrenorSeansHakedis,
                      recordReal);
    recordInsertIfSet(body, QStringLiteral("seansIptalSureLimiti"), n.seansIptalSureLimiti,
                      recordWhole);
    recordInsertIfSet(body, QStringLiteral("maxSeansIptalHakki"), n.maxSeansIptalHakki,
                      recordWhole);
    recordInsertIfSet(body, QStringLiteral("seansCredit"), n.seansCredit, recordWhole);
    recordInsertIfSet(body, QStringLiteral("dondurmaHakki"), n.dondurmaHakki, recordWhole);
    recordInsertIfSet(body, QStringLiteral("dondurmaHakkiGunSayisi"), n.dondurmaHakkiGunSayisi,
                      recordWhole);
    recordInsertIfSet(body, QStringLiteral("expiryDateLimit"), n.expiryDateLimit, recordWhole);
    recordInsertIfSet(body, QStringLiteral("seansDuration"), n.seansDuration, recordWhole);
    // An empty selection is left out here, whereas packageUpdateBody sends it as an empty array.
    if (!form.deviceIdList.isEmpty())
        body.insert(QStringLiteral("deviceIdList"), recordIdArray(form.deviceIdList));
    if (!form.hizmetIdList.isEmpty())
        body.insert(QStringLiteral("hizmetIdList"), recordIdArray(form.hizmetIdList));
    body.insert(QStringLiteral("data"), recordObject(passLimitData(form)));
    return body;
}

// Takes the same form and numbers as the create body but not the same keys: the price and the
// switches isPt, isStudio, isGym, isSchool, isCreditable, singleCoach and multiCoach are not sent.
// A blank number goes out as null, except sira and dipFiyat, which get a default.
core::OrderedJsonObject packageUpdateBody(const PackageForm &form, const PackageNumbers &n)
{
    const PackageSwitches &s = form.switches;
    const PackageChoices &c = form.choices;
    const std::optional<QString> branch = recordChosen(c.branch);
    // Worked out once because it is sent as both "branch" and "branchId", and the two must not
    // differ.
    const QJsonValue branchValue = branch ? QJsonValue(*branch) : QJsonValue(QJsonValue::Null);
    // The sale limits go back as stored, or not at all: the form neither shows nor sets them.
    const auto saleLimit = [&form](core::OrderedJsonObject &target, const QString &key) {
        // Inserting only what the reader found keeps an absent limit absent, instead of sending a
        // null the stored package never had.
        if (form.saleLimits.contains(key))
            target.insert(key, form.saleLimits.value(key));
    };

    core::OrderedJsonObject body;
    body.insert(QStringLiteral("branch"), branchValue);
    body.insert(QStringLiteral("name"), form.texts.name.trimmed());
    body.insert(QStringLiteral("onlineSale"), s.onlineSale);
    body.insert(QStringLiteral("blockSale"), s.blockSale);
    body.insert(QStringLiteral("seansliAktifkenSerbestGecir"), s.seansliAktifkenSerbestGecir);
    body.insert(QStringLiteral("randevuSaatiDisindaEngelle"), s.randevuSaatiDisindaEngelle);
    body.insert(QStringLiteral("randevuGunleriKredisizGec"), s.randevuGunleriKredisizGec);
    body.insert(QStringLiteral("sinirliSureliGecisPaketi"), s.sinirliSureliGecisPaketi);
    body.insert(QStringLiteral("dondurmaBozHakIade"), s.dondurmaBozHakIade);
    body.insert(QStringLiteral("ailePaketi"), s.ailePaketi);
    body.insert(QStringLiteral("mobilDondurmaBoz"), s.mobilDondurmaBoz);
    body.insert(QStringLiteral("aboneDondurabilir"), s.aboneDondurabilir);
    body.insert(QStringLiteral("deviceSelectActive"), s.deviceSelectActive);
    body.insert(QStringLiteral("sira"), n.sira.value_or(99));
    body.insert(QStringLiteral("data"), recordObject(passLimitData(form)));
    body.insert(QStringLiteral("mazeretsizMazeretHakkiKullan"), s.mazeretsizMazeretHakkiKullan);
    body.insert(QStringLiteral("forcedPacketGroup"), s.forcedPacketGroup);
    body.insert(QStringLiteral("aySonuSinirla"), s.aySonuSinirla);
    recordInsertOrNull(body, QStringLiteral("antrenorCommission"), n.antrenorCommission,
                       recordReal);
    body.insert(QStringLiteral("seanslariIptalEdilebilir"), s.seanslariIptalEdilebilir);
    body.insert(QStringLiteral("gunTekKullanim"), s.gunTekKullanim);
    body.insert(QStringLiteral("kullanimdanSonraSerbest"), s.kullanimdanSonraSerbest);
    recordInsertOrNull(body, QStringLiteral("antrenorSeansHakedis"), n.antrenorSeansHakedis,
                       recordReal);
    recordInsertOrNull(body, QStringLiteral("seansIptalSureLimiti"), n.seansIptalSureLimiti,
                       recordWhole);
    recordInsertOrNull(body, QStringLiteral("maxSeansIptalHakki"), n.maxSeansIptalHakki,
                       recordWhole);
    // Without a contract an empty text is sent, not null; "categoryId" is handled the same way.
    // The branch and the gift packages use null instead.
    body.insert(QStringLiteral("sozlesmeId"), recordChosen(c.sozlesmeId).value_or(QString()));
    recordInsertOrNull(body, QStringLiteral("seansCredit"), n.seansCredit, recordWhole);
    body.insert(QStringLiteral("type"), form.type);
    body.insert(QStringLiteral("decreaseCredit"), s.decreaseCredit);
    body.insert(QStringLiteral("kredisizPaketSuresinceGecir"), s.kredisizPaketSuresinceGecir);
    recordInsertOrNull(body, QStringLiteral("dondurmaHakki"), n.dondurmaHakki, recordWhole);
    body.insert(QStringLiteral("dondurulabilir"), s.dondurulabilir);
    body.insert(QStringLiteral("transferable"), s.transferable);
    body.insert(QStringLiteral("iptaledilebilir"), s.iptaledilebilir);
    recordInsertOrNull(body, QStringLiteral("dondurmaHakkiGunSayisi"), n.dondurmaHakkiGunSayisi,
                       recordWhole);
    saleLimit(body, QStringLiteral("saleLimit"));
    recordInsertOrNull(body, QStringLiteral("expiryDateLimit"), n.expiryDateLimit, recordWhole);
    recordInsertOrNull(body, QStringLiteral("seansDuration"), n.seansDuration, recordWhole);
    saleLimit(body, QStringLiteral("salesStartDate"));
    saleLimit(body, QStringLiteral("salesExpiryDate"));
    // Both id lists are sent even when empty, so that removing the last entry reaches the server;
    // leaving the key out would keep the stored list.
    body.insert(QStringLiteral("deviceIdList"), recordIdArray(form.deviceIdList));
    body.insert(QStringLiteral("hizmetIdList"), recordIdArray(form.hizmetIdList));
    body.insert(QStringLiteral("branchId"), branchValue);
    body.insert(QStringLiteral("categoryId"), recordChosen(c.categoryId).value_or(QString()));
    body.insert(QStringLiteral("dipFiyat"), moneyNumber(n.dipFiyat.value_or(core::Money())));

    // The tail keys go out as null when they hold nothing, so that clearing a gift package or
    // a price without campaign clears it on the server as well (an absent key keeps the
    // stored value).
    recordInsertOrNull(body, QStringLiteral("aileKullaniciSayisi"), n.aileKullaniciSayisi,
                       recordWhole);
    recordInsertOrNull(body, QStringLiteral("sinirliGecisSuresi"), n.sinirliGecisSuresi,
                       recordWhole);
    const auto id = [](const QString &value) { return QJsonValue(value); };
    recordInsertOrNull(body, QStringLiteral("hediyePaket"), recordChosen(c.hediyePaket), id);
    recordInsertOrNull(body, QStringLiteral("hediyePaket2"), recordChosen(c.hediyePaket2), id);
    recordInsertOrNull(body, QStringLiteral("oldPrice"), n.oldPrice, recordMoney);
    return body;
}

} // namespace abonelik
