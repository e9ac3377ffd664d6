/*
 * Turns the printer settings into JSON text and back, and keeps them in the preferences store with
 * one record in memory. A load parses the stored text and hands the object to fromJson, where
 * MemberReader checks each member's type and one wrong type rejects the whole record. A save goes
 * the other way and replaces the cached record only once the store reports no error. The code
 * texts are written and read by separate functions, so a code changed in one must change in its
 * partner too.
 */
#include "widget/print/yazici_ayarlari.h"

#include "core/app_context.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QSettings>
#include <algorithm>
#include <cmath>
#include <limits>

namespace widget {

namespace {

// Matches case exactly. An unknown code, like "none", gives `yok` and does not fail the read, so
// the other settings survive it.
YaziciTipi tipiFromCode(const QString &code)
{
    if (code == QLatin1String("system"))
        return YaziciTipi::sistem;
    if (code == QLatin1String("tcp_thermal"))
        return YaziciTipi::ipTermal;
    return YaziciTipi::yok;
}

// One member as it reads: missing or null leaves the default; a wrong JSON type fails the read.
class MemberReader
{
public:
    explicit MemberReader(const QJsonObject &json)
        : m_json(json)
    {}
    bool ok() const { return m_ok; }

    void text(const char *key, std::optional<QString> &into)
    {
        if (const auto value = present(key, &QJsonValue::isString))
            into = value->toString();
    }
    void whole(const char *key, int &into)
    {
        // Reads through the optional overload, so a missing member leaves the default already in
        // `into`.
        std::optional<int> read;
        whole(key, read);
        if (read)
            into = *read;
    }
    // 9100.7 becomes 9100, -2.9 becomes -2 and 1e12 becomes 2147483647. The clamp must come before
    // the cast, since converting a double outside int's range is undefined behaviour.
    void whole(const char *key, std::optional<int> &into)
    {
        // Toward zero, held to what an int can carry.
        if (const auto value = present(key, &QJsonValue::isDouble))
            into = int(std::clamp(std::trunc(value->toDouble()),
                                  double(std::numeric_limits<int>::min()),
                                  double(std::numeric_limits<int>::max())));
    }
    void number(const char *key, double &into)
    {
        if (const auto value = present(key, &QJsonValue::isDouble))
            into = value->toDouble();
    }
    void flag(const char *key, bool &into)
    {
        if (const auto value = present(key, &QJsonValue::isBool))
            into = value->toBool();
    }

private:
    // The member when it is there and of its type; one of another type fails the read.
    std::optional<QJsonValue> present(const char *key, bool (QJsonValue::*isType)() const)
    {
        const QJsonValue value = m_json.value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        // The failure is sticky: no later good member sets `m_ok` back, so the caller may read
        // everything and ask once at the end.
        if (!(value.*isType)()) {
            m_ok = false;
            return std::nullopt;
        }
        return value;
    }

    // Held by reference, so the object must outlive the reader.
    const QJsonObject &m_json;
    bool m_ok = true;
};

// The one record behind all of the service's static methods, empty until the first load or save.
std::optional<YaziciAyarlari> &cache()
{
    static std::optional<YaziciAyarlari> record;
    return record;
}

} // namespace

KagitBoyutu kagitBoyutuFromCode(const QString &code)
{
    return code == QLatin1String("mm58") ? KagitBoyutu::mm58 : KagitBoyutu::mm80;
}

QString yaziciTipiCode(YaziciTipi tipi)
{
    // Without a default label, a compiler that checks enum switches can point out a new type that
    // has no code here; such a type would be stored as "none".
    switch (tipi) {
    case YaziciTipi::sistem:
        return QStringLiteral("system");
    case YaziciTipi::ipTermal:
        return QStringLiteral("tcp_thermal");
    case YaziciTipi::yok:
        break;
    }
    return QStringLiteral("none");
}

QString kagitBoyutuCode(KagitBoyutu boyut)
{
    return boyut == KagitBoyutu::mm58 ? QStringLiteral("mm58") : QStringLiteral("mm80");
}

std::optional<YaziciAyarlari> YaziciAyarlari::fromJson(const QJsonObject &json)
{
    // Starts from the defaults in the struct; the reads below overwrite only what the JSON holds.
    YaziciAyarlari record;
    MemberReader read(json);
    std::optional<QString> tipi;
    read.text("tipi", tipi);
    if (tipi)
        record.tipi = tipiFromCode(*tipi);
    read.text("sistemYaziciAdi", record.sistemYaziciAdi);
    read.text("ipHost", record.ipHost);
    read.whole("ipPort", record.ipPort);
    std::optional<QString> kagit;
    read.text("kagitBoyutu", kagit);
    // A missing code reads as a null string, which is not "mm58", so the paper is mm80, as in the
    // struct.
    record.kagitBoyutu = kagitBoyutuFromCode(kagit.value_or(QString()));
    read.whole("dpi", record.dpi);
    read.number("pixelRatio", record.pixelRatio);
    read.flag("kesimYap", record.kesimYap);
    read.whole("feedSatiri", record.feedSatiri);
    read.flag("cekmeceAc", record.cekmeceAc);
    read.flag("useRaster", record.useRaster);
    read.whole("maxDotWidth", record.maxDotWidth);
    read.whole("threshold", record.threshold);
    // Drops a partly filled record: with "ipPort" stored as the string "9100", the good members
    // are lost too and load falls back to the defaults.
    if (!read.ok())
        return std::nullopt;
    return record;
}

core::OrderedJsonObject YaziciAyarlari::toJson() const
{
    // Serves both the text and the int optionals. The null it writes is read by fromJson as
    // absent, so an unset value stays unset over a round trip.
    const auto orNull = [](const auto &value) {
        return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
    };
    core::OrderedJsonObject json;
    json.insert(QStringLiteral("tipi"), yaziciTipiCode(tipi));
    json.insert(QStringLiteral("sistemYaziciAdi"), orNull(sistemYaziciAdi));
    json.insert(QStringLiteral("ipHost"), orNull(ipHost));
    json.insert(QStringLiteral("ipPort"), ipPort);
    json.insert(QStringLiteral("kagitBoyutu"), kagitBoyutuCode(kagitBoyutu));
    json.insert(QStringLiteral("dpi"), dpi);
    json.insert(QStringLiteral("pixelRatio"), pixelRatio);
    json.insert(QStringLiteral("kesimYap"), kesimYap);
    json.insert(QStringLiteral("feedSatiri"), feedSatiri);
    json.insert(QStringLiteral("cekmeceAc"), cekmeceAc);
    json.insert(QStringLiteral("useRaster"), useRaster);
    json.insert(QStringLiteral("maxDotWidth"), orNull(maxDotWidth));
    json.insert(QStringLiteral("threshold"), threshold);
    return json;
}

YaziciAyarlari YaziciAyarlari::copy() const
{
    return fromJson(toJson().toObject()).value_or(YaziciAyarlari());
}

// The reference points into the cache: a later load or save changes the record behind it, and
// forget ends its life.
YaziciAyarlari &YaziciAyarlariService::load()
{
    QSettings &store = core::AppContext::instance().preferences();
    const QString text = store.value(QLatin1String(YaziciAyarlari::kPreferenceKey)).toString();
    std::optional<YaziciAyarlari> record;
    if (!text.isEmpty()) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
        if (error.error == QJsonParseError::NoError && document.isObject())
            record = YaziciAyarlari::fromJson(document.object());
    }
    // Replaces the cached record even if it was changed in place, so changes not saved before are
    // lost.
    cache() = record.value_or(YaziciAyarlari());
    return *cache();
}

bool YaziciAyarlariService::save(const YaziciAyarlari &settings)
{
    QSettings &store = core::AppContext::instance().preferences();
    store.setValue(QLatin1String(YaziciAyarlari::kPreferenceKey),
                   QString::fromUtf8(settings.toJson().toJson()));
    // setValue alone may leave the change in memory; sync writes it out, so the status below can
    // tell of a failed write.
    store.sync();
    if (store.status() != QSettings::NoError)
        return false;
    cache() = settings.copy();
    return true;
}

// Returns a copy, so changing it leaves the cache as it was.
std::optional<YaziciAyarlari> YaziciAyarlariService::cached()
{
    return cache();
}

void YaziciAyarlariService::forget()
{
    cache().reset();
}

} // namespace widget
