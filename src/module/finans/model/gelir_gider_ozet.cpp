/*
 * Sums payment rows into the income and expense summary in a single pass. Each row with a readable
 * amount goes into the balance, the cash or bank totals and the line of its account; income rows
 * go on to the table by kind of sale and, for most kinds, to the chart. Rows whose amount cannot
 * be read are listed apart and count nowhere. The lines for the kinds are laid out before the
 * pass, while account lines and chart columns appear in the order in which the rows first mention
 * them.
 */
#include "module/finans/public/gelir_gider_ozet.h"

#include <QHash>
#include <QJsonValue>

namespace finans {

namespace {

const QString kIn = QStringLiteral("in");
const QString kBank = QStringLiteral("bank");
const QString kCash = QStringLiteral("cash");
const QString kPos = QStringLiteral("pos");

// A value of another type reads as empty, so a row whose "source" is not a text is treated as not
// bank.
QString textOf(const QJsonObject &row, QLatin1String key)
{
    const QJsonValue value = row.value(key);
    return value.isString() ? value.toString() : QString();
}

// "Set": present and not null, whatever its type.
bool isSet(const QJsonObject &row, QLatin1String key)
{
    const QJsonValue value = row.value(key);
    return !value.isUndefined() && !value.isNull();
}

// Shows a refused amount to the user. Seventeen significant digits are enough to tell any two
// doubles apart; null, missing, list and map values give an empty text.
QString plainText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// Where one income row belongs: its line in the summary table and its column in the chart. The two
// keys can differ, as with "mobil" and "mobil_qr".
struct IncomeKind
{
    QString kategori;
    //! Empty: the kind adds nothing to the chart.
    QString chartKey;
};

// The first matching test decides, so the order of the tests is part of the rule. A row with both
// "ordergympack" and "ordertype" "market" is a "paket", and a "market" order paid with
// "direkuruntip" "qr" is "mobil", not "market_perakende".
IncomeKind incomeKindOf(const QJsonObject &row)
{
    // Income without an order stays out of the chart but still counts in the table. This "diger"
    // therefore has no chart key, unlike the one at the end for orders of no known kind.
    if (!isSet(row, QLatin1String("orderId"))) {
        if (isSet(row, QLatin1String("odemePlani")))
            return {QStringLiteral("taksit_odemesi"), {}};
        return {QStringLiteral("diger"), {}};
    }
    if (isSet(row, QLatin1String("ordergympack")))
        return {QStringLiteral("paket"), QStringLiteral("paket")};
    if (isSet(row, QLatin1String("ordercabinetid")))
        return {QStringLiteral("dolap_kiralama"), QStringLiteral("dolap_kiralama")};
    if (isSet(row, QLatin1String("ordergunlukgiris")))
        return {QStringLiteral("gunluk_giris"), QStringLiteral("gunluk_giris")};
    const QString orderType = textOf(row, QLatin1String("ordertype"));
    if (orderType == QLatin1String("credit"))
        return {QStringLiteral("market_kredi_giris"), QStringLiteral("sanal_kredi")};
    const QString direct = textOf(row, QLatin1String("direkuruntip"));
    if (direct == QLatin1String("qr"))
        return {QStringLiteral("mobil"), QStringLiteral("mobil_qr")};
    if (direct == QLatin1String("kart"))
        return {QStringLiteral("kart"), QStringLiteral("rfid_kart")};
    if (orderType == QLatin1String("market"))
        return {QStringLiteral("market_perakende"), QStringLiteral("market_perakende")};
    return {QStringLiteral("diger"), QStringLiteral("diger")};
}

// Picks the column of a summary line and returns it by reference, so the caller adds straight into
// the line. A set "sanalpos" wins over source and extraType; a row that is not bank falls to
// nakit.
core::Money &channelOf(OzetRaporModel &line, const QJsonObject &row, bool bank, bool pos)
{
    if (isSet(row, QLatin1String("sanalpos")))
        return line.sanalPos;
    if (bank && pos)
        return line.pos;
    if (bank)
        return line.havale;
    return line.nakit;
}

} // namespace

const QList<std::pair<QString, QString>> &gelirOzetKinds()
{
    // Each pair is a kind and its label key. The first must match a kategori from incomeKindOf, or
    // be "toplam"; the order here is the order of the table's lines.
    static const QList<std::pair<QString, QString>> kinds{
        {QStringLiteral("paket"), QStringLiteral("paket_satislari")},
        {QStringLiteral("kart"), QStringLiteral("kart_satislari")},
        {QStringLiteral("mobil"), QStringLiteral("mobil_uygulama_satislari")},
        {QStringLiteral("market_kredi_giris"), QStringLiteral("market_kredi_yükleme")},
        {QStringLiteral("market_perakende"), QStringLiteral("market_perakende")},
        {QStringLiteral("taksit_odemesi"), QStringLiteral("taksit_odemesi")},
        {QStringLiteral("dolap_kiralama"), QStringLiteral("dolap_kiralama")},
        {QStringLiteral("gunluk_giris"), QStringLiteral("gunluk_giris")},
        {QStringLiteral("diger"), QStringLiteral("diger_gelirler")},
        {QStringLiteral("toplam"), QStringLiteral("toplam")},
    };
    return kinds;
}

const QList<std::pair<QString, QString>> &marketGelirOzetKinds()
{
    static const QList<std::pair<QString, QString>> kinds{
        {QStringLiteral("market_kredi_giris"), QStringLiteral("market_kredi_yükleme")},
        {QStringLiteral("market_perakende"), QStringLiteral("market_perakende")},
        {QStringLiteral("toplam"), QStringLiteral("toplam")},
    };
    return kinds;
}

// The pointer refers into gelirOzetleri and is good only while that list is neither changed nor
// destroyed. Null means the summary was built without this kind.
const OzetRaporModel *GelirGiderOzeti::ozetModel(const QString &kategori) const
{
    for (const OzetRaporModel &line : gelirOzetleri) {
        if (line.key == kategori)
            return &line;
    }
    return nullptr;
}

QList<GelirGiderRaporModel> GelirGiderOzeti::hesaplar(const QString &source) const
{
    QList<GelirGiderRaporModel> lines;
    for (const GelirGiderRaporModel &line : hesapOzetleri) {
        if (line.source == source)
            lines.append(line);
    }
    return lines;
}

// With pos false this gives every bank line whose extraType is not "pos", an empty one included.
QList<GelirGiderRaporModel> GelirGiderOzeti::bankaHesaplari(bool pos) const
{
    QList<GelirGiderRaporModel> lines;
    for (const GelirGiderRaporModel &line : hesapOzetleri) {
        if (line.source == kBank && (line.extraType == kPos) == pos)
            lines.append(line);
    }
    return lines;
}

// The kinds must include "toplam", as both lists above do, because every income row is added to
// that line.
GelirGiderOzeti gelirGiderOzeti(const QList<QJsonObject> &rows,
                                const QList<std::pair<QString, QString>> &kinds)
{
    GelirGiderOzeti ozet;
    // The three hashes hold positions in the lists, not pointers, because appending to a list may
    // move its elements.
    QHash<QString, int> kindLine;
    for (const auto &[kategori, labelKey] : kinds) {
        kindLine.insert(kategori, int(ozet.gelirOzetleri.size()));
        // The label key is stored in name as it is; it is not translated here.
        ozet.gelirOzetleri.append(OzetRaporModel{kategori, labelKey, {}, {}, {}, {}});
    }
    const int totalLine = kindLine.value(QStringLiteral("toplam"));
    QHash<QString, int> accountLine;
    QHash<QString, int> chartColumn;

    for (const QJsonObject &row : rows) {
        const bool income = textOf(row, QLatin1String("direction")) == kIn;
        const QString source = textOf(row, QLatin1String("source"));
        const bool bank = source == kBank;
        const QString extraType = textOf(row, QLatin1String("extraType"));
        const bool pos = extraType == kPos;
        const QString accountName =
            textOf(row, bank ? QLatin1String("bankahesapadi") : QLatin1String("kasaadi"));

        core::Money amount;
        const QJsonValue total = row.value(QLatin1String("total"));
        // This check comes before any sum, so an unreadable row cannot change one total and miss
        // another. The row is kept with its member, or with the account name when there is no
        // member, so that it can be found.
        if (!addServerAmount(amount, total)) {
            const QString member = textOf(row, QLatin1String("nameSurname"));
            ozet.okunamayanlar.append({textOf(row, QLatin1String("objectId")),
                                       textOf(row, QLatin1String("base_date")),
                                       member.isEmpty() ? accountName : member, plainText(total)});
            continue;
        }

        // Amounts are added with their own sign, and the direction decides the side. Cash income
        // of 100 followed by a cash expense of 30 leaves kalan at 70, kasaGelir at 100 and
        // kasaGider at 30. A direction other than "in", even a missing one, counts as expense.
        if (income) {
            ozet.kalan += amount;
            (bank ? ozet.bankaGelir : ozet.kasaGelir) += amount;
            // The pos and havale totals split the bank total, so bank income that is not "pos" is
            // counted as havale.
            if (bank)
                (pos ? ozet.posGelir : ozet.havaleGelir) += amount;
        } else {
            ozet.kalan -= amount;
            (bank ? ozet.bankaGider : ozet.kasaGider) += amount;
            if (bank)
                (pos ? ozet.posGider : ozet.havaleGider) += amount;
        }

        // A register and a bank account of one name are two lines.
        const QString accountKey = source + QChar(0x1f) + accountName;
        auto line = accountLine.constFind(accountKey);
        if (line == accountLine.constEnd()) {
            line = accountLine.insert(accountKey, int(ozet.hesapOzetleri.size()));
            ozet.hesapOzetleri.append(GelirGiderRaporModel{accountName, source, extraType, {}, {}});
        }
        // The reference is taken after the possible append above, which could have moved the
        // lines.
        GelirGiderRaporModel &account = ozet.hesapOzetleri[*line];
        (income ? account.gelir : account.gider) += amount;
        if (!income)
            continue;

        const IncomeKind kind = incomeKindOf(row);
        if (!kind.chartKey.isEmpty()) {
            auto column = chartColumn.constFind(kind.chartKey);
            if (column == chartColumn.constEnd()) {
                column = chartColumn.insert(kind.chartKey, int(ozet.gelirAnalizi.size()));
                ozet.gelirAnalizi.append(GelirAnalizi{kind.chartKey, {}});
            }
            ozet.gelirAnalizi[*column].amount += amount;
        }
        // A kind that is not in the list has no line of its own: with the market kinds a "paket"
        // row is added to "toplam" alone. The comparison with totalLine keeps an amount from being
        // added twice to the total.
        if (const auto line = kindLine.constFind(kind.kategori);
            line != kindLine.constEnd() && *line != totalLine)
            channelOf(ozet.gelirOzetleri[*line], row, bank, pos) += amount;
        channelOf(ozet.gelirOzetleri[totalLine], row, bank, pos) += amount;
    }
    return ozet;
}

} // namespace finans
