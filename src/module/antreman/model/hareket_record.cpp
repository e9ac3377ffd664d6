/*
 * Converts exercise records between stored JSON, the text and sets of an edit form, and the labels
 * shown to users. HareketForm::fromJson reads a record, accepting several shapes of set data;
 * setZamanli switches the form between timed and set-based; missingForSave names the first
 * required field that is lacking; toJson writes the body to send. Number fields stay as typed text
 * in the form and are parsed by readWhole when written. The vocabulary tables are constant and
 * give each stored code its emoji, translation key and card label.
 */
#include "module/antreman/model/hareket_record.h"

#include "core/i18n/lang.h"

#include <QJsonArray>
#include <QJsonValue>
#include <algorithm>
#include <cmath>

namespace antreman {

namespace {

// Each entry holds the stored code, the emoji, the translation key and the card label. Codes must
// be lower case, because findVocab lowers only the text it is given. Each emoji ends in a space,
// because editorLabel joins it to the translation with no separator. A new level here also needs a
// colour in zorlukColor, or it shows grey.
constexpr std::array<VocabEntry, 3> kZorluk{{
    {"kolay", "😊 ", "zorluk_kolay", "😊 Kolay"},
    {"orta", "💪 ", "zorluk_orta", "💪 Orta"},
    {"zor", "🔥 ", "zorluk_zor", "🔥 Zor"},
}};

// "none" and "bodyweight" are separate codes with separate translations, although they share an
// emoji, so the emoji alone does not tell entries apart.
constexpr std::array<VocabEntry, 8> kEkipman{{
    {"bodyweight", "🤸 ", "ekipman_vucut_agirligi", "🤸 Vücut Ağırlığı"},
    {"dumbbell", "🏋️ ", "ekipman_dumbbell", "🏋️ Dumbbell"},
    {"barbell", "🏋️ ", "ekipman_barbell", "🏋️ Barbell"},
    {"kettlebell", "🏋️ ", "ekipman_kettlebell", "🏋️ Kettlebell"},
    {"machine", "🤖 ", "ekipman_makine", "🤖 Makine"},
    {"cable", "🔗 ", "ekipman_kablo", "🔗 Kablo"},
    {"resistance band", "🎗️ ", "ekipman_direnc_bandi", "🎗️ Direnç Bandı"},
    {"none", "🤸 ", "ekipman_ekipmansiz", "🤸 Ekipmansız"},
}};

// These codes are Turkish words and are matched letter for letter: "hız" is found, "hiz" is not.
// Changing the spelling of a code would cut off the records stored with it.
constexpr std::array<VocabEntry, 10> kHedef{{
    {"esneklik", "🤸 ", "hedef_esneklik", "🤸 Esneklik"},
    {"adaptasyon", "⚡ ", "hedef_adaptasyon", "⚡ Adaptasyon"},
    {"kuvvet", "💪 ", "hedef_kuvvet", "💪 Kuvvet"},
    {"dayanıklılık", "🏃 ", "hedef_dayaniklilik", "🏃 Dayanıklılık"},
    {"denge", "⚖️ ", "hedef_denge", "⚖️ Denge"},
    {"hız", "⚡ ", "hedef_hiz", "⚡ Hız"},
    {"güç", "🔥 ", "hedef_guc", "🔥 Güç"},
    {"koordinasyon", "🎯 ", "hedef_koordinasyon", "🎯 Koordinasyon"},
    {"hipertrofi", "💪 ", "hedef_hipertrofi", "💪 Kas Gelişimi"},
    {"yağ yakımı", "🔥 ", "hedef_yag_yakimi", "🔥 Yağ Yakımı"},
}};

// The codes are English while keys and labels are Turkish, and some contain a space, such as
// "lower back"; all must stay as they are stored in the records.
constexpr std::array<VocabEntry, 15> kKas{{
    {"shoulders", "🔥 ", "kas_omuz", "🔥 Omuz"},
    {"chest", "💪 ", "kas_gogus", "💪 Göğüs"},
    {"lats", "🦾 ", "kas_sirt", "🦾 Sırt"},
    {"biceps", "💪 ", "kas_biceps", "💪 Biceps"},
    {"triceps", "💪 ", "kas_triceps", "💪 Triceps"},
    {"quads", "🦵 ", "kas_quadriceps", "🦵 Quadriceps"},
    {"hamstrings", "🦵 ", "kas_hamstring", "🦵 Hamstring"},
    {"calves", "🦵 ", "kas_baldir", "🦵 Baldır"},
    {"abs", "🔥 ", "kas_karin", "🔥 Karın"},
    {"glutes", "🍑 ", "kas_kalca", "🍑 Kalça"},
    {"forearms", "💪 ", "kas_onkol", "💪 Önkol"},
    {"traps", "🔥 ", "kas_trapez", "🔥 Trapez"},
    {"lower back", "🦾 ", "kas_bel", "🦾 Bel"},
    {"middle back", "🦾 ", "kas_orta_sirt", "🦾 Orta Sırt"},
    {"upper back", "🦾 ", "kas_ust_sirt", "🦾 Üst Sırt"},
}};

// Used by both fromJson and toJson, so these two keys cannot drift apart between reading and
// writing.
const QString kName = QStringLiteral("name");
const QString kDescription = QStringLiteral("description");

// Anything but an array gives an empty list, and entries that are not text are skipped: ["abs", 3,
// "lats"] becomes "abs", "lats".
QStringList stringList(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &item : value.toArray()) {
        if (item.isString())
            out.append(item.toString());
    }
    return out;
}

// A stored number as the input shows it; empty when absent or not a number.
QString numberInput(const QJsonValue &value)
{
    return value.isDouble() ? numberText(value.toDouble()) : QString();
}

// Keeps "not given" apart from zero: a missing value, a null or a number stored as text all come
// back empty.
std::optional<double> optionalNumber(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    return std::nullopt;
}

// A whole number from a stored value that may be an integer or its text.
qint64 wholeOf(const QJsonValue &value)
{
    // Cuts off the fraction towards zero, so 3.9 is read as 3.
    if (value.isDouble())
        return qint64(std::trunc(value.toDouble()));
    // Text goes through readWhole, so "12" gives 12 and "8,5" gives 8; unreadable text gives 0, as
    // does any other type.
    if (value.isString())
        return readWhole(value.toString()).value_or(0);
    return 0;
}

// A stored count of sets beyond this is no exercise anybody does: the record is read with this
// many, so that a broken count cannot make the editor build sets without end.
constexpr qint64 kMaxCountedSets = 100;

// Reads the sets from whichever shape the record has. A non-empty "tekrarlar" wins, as it alone
// carries weight, incline, speed and difficulty per set; otherwise the sets are rebuilt from
// "setSayisi" and "tekrarSayisi" with repetitions only.
QList<SetBilgisi> setsOf(const QJsonObject &record)
{
    QList<SetBilgisi> sets;
    const QJsonArray tekrarlar = record.value(QStringLiteral("tekrarlar")).toArray();
    if (!tekrarlar.isEmpty()) {
        for (const QJsonValue &item : tekrarlar) {
            // An entry that is not an object adds no set. The return after the loop means the
            // older fields are not consulted even if every entry was skipped.
            if (!item.isObject())
                continue;
            const QJsonObject set = item.toObject();
            sets.append({.tekrar = wholeOf(set.value(QStringLiteral("tekrar"))),
                         .agirlik = optionalNumber(set.value(QStringLiteral("agirlik"))),
                         .egim = optionalNumber(set.value(QStringLiteral("egim"))),
                         .hiz = optionalNumber(set.value(QStringLiteral("hiz"))),
                         .zorluk = optionalNumber(set.value(QStringLiteral("zorluk")))});
        }
        return sets;
    }
    // Only the repeating loops below use this number: 5000 is cut to 100, and zero, a negative or
    // a missing value makes them add nothing. Lists make one set per entry instead.
    const qint64 setSayisi =
        std::min(wholeOf(record.value(QStringLiteral("setSayisi"))), kMaxCountedSets);
    const QJsonValue tekrarSayisi = record.value(QStringLiteral("tekrarSayisi"));
    if (tekrarSayisi.isString()) {
        const QStringList pieces = tekrarSayisi.toString().split(QLatin1Char(','));
        QList<qint64> counts;
        // An unreadable piece becomes 0 and keeps its place, so the later counts stay with their
        // sets: "10,x,6" gives 10, 0, 6.
        for (const QString &piece : pieces)
            counts.append(readWhole(piece).value_or(0));
        // A single count stands for all sets: "12" with setSayisi 3 gives three sets of 12. With
        // several counts the list decides and setSayisi is ignored, so "10,8,6" gives three sets
        // even if setSayisi is 5. This undoes the shortening in tekrarSayisiText.
        if (counts.size() == 1 && setSayisi > 1) {
            for (qint64 i = 0; i < setSayisi; ++i)
                sets.append(SetBilgisi{.tekrar = counts.first()});
        } else {
            for (qint64 count : counts)
                sets.append(SetBilgisi{.tekrar = count});
        }
    } else if (tekrarSayisi.isDouble()) {
        // A plain number is repeated setSayisi times, so without a set count it gives no sets,
        // unlike the text form, where "12" alone still gives one.
        for (qint64 i = 0; i < setSayisi; ++i)
            sets.append(SetBilgisi{.tekrar = wholeOf(tekrarSayisi)});
    } else if (tekrarSayisi.isArray()) {
        for (const QJsonValue &item : tekrarSayisi.toArray())
            sets.append(SetBilgisi{.tekrar = wholeOf(item)});
    }
    return sets;
}

// The whole part of a set's extra, when it is present and above zero.
void putExtra(QJsonObject &set, const char *key, const std::optional<double> &value)
{
    // The finite test has to come before the conversion, as turning an infinity or NaN into an
    // integer is undefined. An absent or zero extra leaves its key out; 12.5 is written as 12.
    if (value && std::isfinite(*value) && *value > 0)
        set.insert(QLatin1String(key), qint64(std::trunc(*value)));
}

} // namespace

// Translates on each call, unlike cardLabel, which returns the fixed text from the table.
QString VocabEntry::editorLabel() const
{
    return QString::fromUtf8(emoji) + core::Lang::txt(QString::fromUtf8(key));
}

// The span points at a constant with static storage, so it, and the entry pointers findVocab
// returns from it, stay valid for the whole run.
std::span<const VocabEntry> zorlukTable()
{
    return kZorluk;
}

std::span<const VocabEntry> ekipmanTable()
{
    return kEkipman;
}

std::span<const VocabEntry> hedefTable()
{
    return kHedef;
}

std::span<const VocabEntry> kasTable()
{
    return kKas;
}

// Pairs every stored code with its translation key, in table order; emoji and card label are left
// out.
core::ValueKeys vocabKeys(std::span<const VocabEntry> table, const QString &field)
{
    core::ValueKeys keys{field, {}};
    for (const VocabEntry &entry : table)
        keys.keys.append({QString::fromUtf8(entry.value), QString::fromUtf8(entry.key)});
    return keys;
}

const core::ValueKeys &equipmentKeys()
{
    // Built on the first call and kept, so the returned reference stays valid and later calls do
    // no work.
    static const core::ValueKeys keys = vocabKeys(kEkipman, QStringLiteral("antreman: equipment"));
    return keys;
}

const VocabEntry *findVocab(std::span<const VocabEntry> table, const QString &code)
{
    // Only the incoming code is lowered, so "Kolay" finds "kolay". An unknown code gives null,
    // which callers have to check.
    const QString lower = code.toLower();
    for (const VocabEntry &entry : table) {
        if (lower == QString::fromUtf8(entry.value))
            return &entry;
    }
    return nullptr;
}

QString cardLabel(std::span<const VocabEntry> table, const QString &code)
{
    if (const VocabEntry *entry = findVocab(table, code))
        return QString::fromUtf8(entry->cardLabel);
    // An unknown code is still shown, in capitals, instead of leaving the card blank: "rope"
    // becomes "ROPE".
    return code.toUpper();
}

QColor zorlukColor(const QString &code)
{
    const QString lower = code.toLower();
    if (lower == u"kolay")
        return QColor(0x4C, 0xAF, 0x50);
    if (lower == u"orta")
        return QColor(0xFF, 0x98, 0x00);
    if (lower == u"zor")
        return QColor(0xF4, 0x43, 0x36);
    // An empty or unknown level gets this neutral grey, so callers need no check of their own.
    return QColor(0x9E, 0x9E, 0x9E);
}

// Accepts a comma or a point as the decimal mark: "12,5" gives 12.5. There are no thousands marks,
// so "1.500" is 1.5 and "1.234,5", which ends up with two points, is refused.
std::optional<double> readDecimal(const QString &text)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    trimmed.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> readWhole(const QString &text)
{
    const std::optional<double> value = readDecimal(text);
    // Beyond this the value is no count a form could mean.
    if (!value || std::fabs(*value) > 1e15)
        return std::nullopt;
    // The limit above guarantees that the value fits in a qint64. The fraction is cut and not
    // rounded: "7,9" gives 7 and "-2.7" gives -2.
    return qint64(std::trunc(*value));
}

QString numberText(double value)
{
    // Whole values are printed without a fraction, 60.0 as "60", while 2.5 stays "2.5". The size
    // limit keeps the integer conversion in range and is tested before it.
    if (std::trunc(value) == value && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

// Shortens equal counts to one: 12, 12, 12 gives "12", while 12, 10, 8 gives "12,10,8". The short
// form loses the number of sets, so toJson has to write "setSayisi" beside it for setsOf to
// restore them.
QString tekrarSayisiText(const QList<SetBilgisi> &sets)
{
    if (sets.isEmpty())
        return {};
    bool same = true;
    QStringList counts;
    for (const SetBilgisi &set : sets) {
        counts.append(QString::number(set.tekrar));
        same = same && set.tekrar == sets.first().tekrar;
    }
    return same ? counts.first() : counts.join(QLatin1Char(','));
}

HareketForm HareketForm::fromJson(const QJsonObject &record)
{
    HareketForm form;
    // The muscle group is read from "categoryId" but toJson writes it as "category", so the saved
    // body is not a mirror of the record.
    form.categoryId = record.value(QStringLiteral("categoryId")).toString();
    form.name = record.value(kName).toString();
    form.description = record.value(kDescription).toString();
    form.youtubeCode = record.value(QStringLiteral("youtubeCode")).toString();
    form.imageUrl = record.value(QStringLiteral("imageUrl")).toString();
    form.videoUrl = record.value(QStringLiteral("videoUrl")).toString();
    form.mola = numberInput(record.value(QStringLiteral("mola")));
    form.sure = numberInput(record.value(QStringLiteral("sure")));
    form.zamanliHareket = record.value(QStringLiteral("zamanliHareket")).toBool(false);
    // Only the half that fits the kind is read: a timed exercise gets no sets, and a set-based one
    // leaves the four form-level extras empty, its values being held by each set.
    if (form.zamanliHareket) {
        form.agirlik = numberInput(record.value(QStringLiteral("agirlik")));
        form.egim = numberInput(record.value(QStringLiteral("egim")));
        form.hiz = numberInput(record.value(QStringLiteral("hiz")));
        form.zorluk = numberInput(record.value(QStringLiteral("zorluk")));
    } else {
        form.setler = setsOf(record);
    }
    // Stays unset when the value is missing or not text, which lets missingForSave tell that
    // nothing was chosen.
    const QJsonValue zorluk = record.value(QStringLiteral("zorlukSeviyesi"));
    if (zorluk.isString())
        form.zorlukSeviyesi = zorluk.toString();
    const QJsonValue ekipman = record.value(QStringLiteral("ekipman"));
    if (ekipman.isString())
        form.ekipman = ekipman.toString();
    form.hedefler = stringList(record.value(QStringLiteral("hedefler")));
    form.birincilHedefKaslar = stringList(record.value(QStringLiteral("birincilHedefKaslar")));
    form.ikincilHedefKaslar = stringList(record.value(QStringLiteral("ikincilHedefKaslar")));
    form.resimler = stringList(record.value(QStringLiteral("resimler")));
    form.isIA = record.value(QStringLiteral("isIA")).toBool(false);
    // Without the key an exercise counts as shown in the mobile app, while the other two flags
    // default to false.
    form.showMobileApp = record.value(QStringLiteral("showMobileApp")).toBool(true);
    return form;
}

core::OrderedJsonObject HareketForm::toJson() const
{
    core::OrderedJsonObject out;
    const QString trimmedName = name.trimmed();
    out.insert(kName, trimmedName);
    out.insert(QStringLiteral("category"), categoryId);
    out.insert(kDescription, description.trimmed());
    // Language-independent capitals: "i" and "ı" both become "I".
    out.insert(QStringLiteral("normalizedName"), trimmedName.toUpper());
    // An unset choice is sent as empty text, so the key is present in every body.
    out.insert(QStringLiteral("zorlukSeviyesi"), zorlukSeviyesi.value_or(QString()));
    out.insert(QStringLiteral("ekipman"), ekipman.value_or(QString()));
    out.insert(QStringLiteral("hedefler"), QJsonArray::fromStringList(hedefler));
    out.insert(QStringLiteral("birincilHedefKaslar"),
               QJsonArray::fromStringList(birincilHedefKaslar));
    out.insert(QStringLiteral("ikincilHedefKaslar"),
               QJsonArray::fromStringList(ikincilHedefKaslar));
    out.insert(QStringLiteral("isIA"), isIA);
    out.insert(QStringLiteral("zamanliHareket"), zamanliHareket);
    out.insert(QStringLiteral("showMobileApp"), showMobileApp);
    out.insert(QStringLiteral("resimler"), QJsonArray::fromStringList(resimler));
    if (zamanliHareket) {
        out.insert(QStringLiteral("sure"), readWhole(sure).value_or(0));
        // Pairs keys with pointers to this form's own fields, so they are valid throughout the
        // loop. A blank field is left out, while filled but unreadable text is sent as 0.
        const std::array<std::pair<const char *, const QString *>, 4> extras{
            {{"agirlik", &agirlik}, {"egim", &egim}, {"hiz", &hiz}, {"zorluk", &zorluk}}};
        for (const auto &[key, text] : extras) {
            if (!isBlank(*text))
                out.insert(QLatin1String(key), readWhole(*text).value_or(0));
        }
    } else if (!setler.isEmpty()) {
        // The sets are written in both shapes: 12, 10 and 8 give setSayisi 3, tekrarSayisi
        // "12,10,8" and three "tekrarlar" objects. A form without sets writes none of the three
        // keys.
        out.insert(QStringLiteral("setSayisi"), qint64(setler.size()));
        out.insert(QStringLiteral("tekrarSayisi"), tekrarSayisiText(setler));
        QJsonArray tekrarlar;
        for (const SetBilgisi &set : setler) {
            QJsonObject item{{QStringLiteral("tekrar"), set.tekrar}};
            putExtra(item, "agirlik", set.agirlik);
            putExtra(item, "egim", set.egim);
            putExtra(item, "hiz", set.hiz);
            putExtra(item, "zorluk", set.zorluk);
            tekrarlar.append(item);
        }
        out.insert(QStringLiteral("tekrarlar"), tekrarlar);
    }
    const std::array<std::pair<const char *, const QString *>, 3> media{
        {{"youtubeCode", &youtubeCode}, {"videoUrl", &videoUrl}, {"imageUrl", &imageUrl}}};
    for (const auto &[key, text] : media) {
        if (!isBlank(*text))
            out.insert(QLatin1String(key), text->trimmed());
    }
    // The break applies to timed and set-based exercises alike, so it stands outside the branches
    // above.
    if (!isBlank(mola))
        out.insert(QStringLiteral("mola"), readWhole(mola).value_or(0));
    return out;
}

// Returns a code for the first lacking field, so the order of the tests decides which message
// comes up first; empty means the form can be saved. Sets are not required.
std::optional<QString> HareketForm::missingForSave() const
{
    if (isBlank(name))
        return QStringLiteral("hareket_adi_zorunlu");
    if (isBlank(description))
        return QStringLiteral("aciklama_zorunlu");
    if (categoryId.isEmpty())
        return QStringLiteral("kas_grubu_zorunlu");
    // Needs a readable number and not just some text: "abc" is refused, while "0" passes. This
    // keeps toJson's fallback to 0 from hiding a bad duration.
    if (zamanliHareket && !readWhole(sure))
        return QStringLiteral("sure_zorunlu");
    if (!zorlukSeviyesi)
        return QStringLiteral("zorluk_seviyesi_zorunlu");
    if (!ekipman)
        return QStringLiteral("ekipman_zorunlu");
    if (hedefler.isEmpty())
        return QStringLiteral("en_az_bir_hedef_secin");
    if (birincilHedefKaslar.isEmpty())
        return QStringLiteral("en_az_bir_birincil_kas_secin");
    return std::nullopt;
}

void HareketForm::setZamanli(bool timed)
{
    // Choosing the current kind again must change nothing; without this return it would wipe what
    // has been entered.
    if (timed == zamanliHareket)
        return;
    zamanliHareket = timed;
    if (timed) {
        // The fields of the kind being left are cleared, so no hidden values linger; switching
        // back does not restore them. The break is kept, since both kinds use it.
        setler.clear();
    } else {
        sure.clear();
        agirlik.clear();
        egim.clear();
        hiz.clear();
        zorluk.clear();
    }
}

} // namespace antreman
