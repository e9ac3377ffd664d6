/*
 * Turns catalogue records into what the service pages show, and typed form text back into values
 * for the API. Missing or oddly typed JSON falls back to 0, an empty string or a default caption.
 * A service makes a round trip: serviceFormOf fills the form's arrays by looping over
 * kServiceFlags and kServiceNumbers, and serviceValues unpacks them by fixed index, so the order
 * of those key arrays and the indexes must change together.
 */
#include "module/tavelo/model/catalogue_rules.h"

#include "core/i18n/lang.h"
#include "module/tavelo/model/seans_rules.h"

namespace tavelo {

const core::ValueKeys &categoryTypeKeys()
{
    static const core::ValueKeys keys{
        QStringLiteral("tavelo: category type"),
        {{QStringLiteral("pt"), QStringLiteral("kategori_tipi_pt")},
         {QStringLiteral("grup"), QStringLiteral("kategori_tipi_grup")},
         {QStringLiteral("diyet"), QStringLiteral("kategori_tipi_diyet")}}};
    return keys;
}

int countValue(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // The round trip through int rejects fractions: 3.0 gives 3, while 3.5 is cut to 3, no
        // longer matches and gives 0.
        return number == double(int(number)) ? int(number) : 0;
    }
    if (value.isString()) {
        bool ok = false;
        // The whole text must parse: "12" gives 12, "12x" gives 0.
        const int number = value.toString().toInt(&ok, 10);
        return ok ? number : 0;
    }
    return 0;
}

QString branchIdOf(const QJsonObject &record)
{
    const QJsonValue value = record.value(QStringLiteral("branchId"));
    if (value.isString())
        return value.toString();
    // A numeric id becomes text, 7 giving "7", so that it can be compared with the string ids used
    // by the filter.
    if (value.isDouble())
        return QString::number(value.toInteger());
    return QString();
}

QString branchNameOf(const QList<core::ServerRecord> &branches, const QString &id)
{
    if (id.isEmpty())
        return core::Lang::txt(QStringLiteral("tum_subeler"));
    for (const core::ServerRecord &branch : branches) {
        if (branch.objectId() != id)
            continue;
        const QString name = branch.get(QStringLiteral("branchName")).toString();
        // A match without a name ends the search and shows the same text as an unknown id.
        return name.isEmpty() ? core::Lang::txt(QStringLiteral("bilinmeyen_sube")) : name;
    }
    return core::Lang::txt(QStringLiteral("bilinmeyen_sube"));
}

bool categoryShownUnder(const QJsonObject &category, const QString &branchId)
{
    if (branchId.isEmpty() || branchId == QLatin1String("hepsi"))
        return true;
    const QString own = branchIdOf(category);
    return own.isEmpty() || own == QLatin1String("hepsi") || own == branchId;
}

CategoryFigures categoryFigures(const QList<QJsonObject> &categories)
{
    CategoryFigures figures;
    for (const QJsonObject &category : categories) {
        ++figures.total;
        figures.online += flagOn(category.value(QStringLiteral("showOnline"))) ? 1 : 0;
        figures.pt += category.value(QStringLiteral("type")).toString() == QLatin1String("pt");
    }
    return figures;
}

ServiceFigures serviceFigures(const QList<QJsonObject> &services)
{
    ServiceFigures figures;
    for (const QJsonObject &service : services) {
        ++figures.total;
        // Only a JSON true makes a service inactive; a missing "remove", a 1 or the text "true"
        // still counts as active.
        figures.active += service.value(QStringLiteral("remove")) == QJsonValue(true) ? 0 : 1;
        figures.online += flagOn(service.value(QStringLiteral("showOnline"))) ? 1 : 0;
    }
    return figures;
}

ServiceForm newServiceForm()
{
    return ServiceForm{};
}

ServiceForm serviceFormOf(const QJsonObject &record)
{
    ServiceForm form;
    form.name = record.value(QStringLiteral("name")).toString();
    form.branch = branchIdOf(record);
    for (std::size_t i = 0; i < kServiceFlags.size(); ++i)
        form.flags[i] = flagOn(record.value(QLatin1String(kServiceFlags[i])));
    for (std::size_t i = 0; i < kServiceNumbers.size(); ++i) {
        const QJsonValue value = record.value(QLatin1String(kServiceNumbers[i]));
        // Text is copied as it came, even if it is no number; serviceValues judges it when the
        // form is read back.
        form.numbers[i] = value.isDouble()   ? QString::number(value.toInteger())
                          : value.isString() ? value.toString()
                                             : QString();
    }
    return form;
}

namespace {

// What one number field of the form holds: refused, blank, or a whole number of at least 0.
struct WholeRead
{
    bool readable = false;
    // Has meaning only when readable is true; empty then stands for a blank field, not a refused
    // one.
    std::optional<int> value;
};

WholeRead wholeAtLeastZero(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {.readable = true, .value = std::nullopt};
    // Refuses signs and inner blanks, since toInt would accept "+5". After this check toInt fails
    // only on overflow, as with "2147483648".
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    }
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok)
        return {};
    return {.readable = true, .value = number};
}

} // namespace

std::variant<HizmetValues, NumberRefusal> serviceValues(const ServiceForm &form)
{
    HizmetValues values;
    values.name = form.name.trimmed();
    if (!form.branch.isEmpty())
        values.branch = form.branch;
    // Indexes follow kServiceFlags, where otomatikMazeret is 3 and pesinDus is 4; HizmetValues
    // declares these two the other way round.
    values.showOnline = form.flags[0];
    values.anlikTekSeans = form.flags[1];
    values.onlineMazeret = form.flags[2];
    values.otomatikMazeret = form.flags[3];
    values.pesinDus = form.flags[4];
    std::array<std::optional<int>, 4> numbers;
    for (std::size_t i = 0; i < kServiceNumbers.size(); ++i) {
        const WholeRead read = wholeAtLeastZero(form.numbers[i]);
        if (!read.readable)
            return NumberRefusal{QString::fromLatin1(kServiceNumbers[i])};
        numbers[i] = read.value;
    }
    // Typed numbers "", "15", "", "0" end up as 0, 15, unset and 0, so a typed 0 stays distinct
    // from a blank in the last two fields.
    values.onlineBaslamaDk = numbers[0].value_or(0);
    values.onlineBitisDk = numbers[1].value_or(0);
    values.mazeretSaat = numbers[2];
    values.ucretsizMazeretSaatLimit = numbers[3];
    return values;
}

QString numberCaptionKey(const QString &key)
{
    if (key == QLatin1String("onlineBaslamaDk"))
        return QStringLiteral("online_baslama_dakika");
    if (key == QLatin1String("onlineBitisDk"))
        return QStringLiteral("online_bitis_dakika");
    if (key == QLatin1String("mazeretSaat"))
        return QStringLiteral("mazeret_saat");
    // Any other key falls through to this caption, so a further number field needs its own test
    // above.
    return QStringLiteral("ucretsiz_mazeret_saat_limit");
}

} // namespace tavelo
