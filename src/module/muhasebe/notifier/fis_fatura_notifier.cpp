/*
 * Turns the texts typed in a document editor into line figures and totals, and fills its choices
 * from a preparation answer. Line edits parse the texts, let the line compute itself, sum the
 * document into `m_totals` and notify. Both `setSelectedBranch` methods remember the branch, take
 * a request number, wait, and drop an answer that a newer request has overtaken.
 * `finishPreparation` has to come after the lists are read, because the first line takes its
 * defaults from them.
 */
#include "module/muhasebe/notifier/fis_fatura_notifier.h"

#include "core/async/awaited_call.h"

#include <QUuid>

namespace muhasebe {

namespace {

// Keeps the objects of a JSON array in their order and skips other elements. A missing value or
// one that is not an array gives an empty list.
QList<QJsonObject> objects(const QJsonValue &list)
{
    QList<QJsonObject> out;
    for (const QJsonValue &value : list.toArray())
        if (value.isObject())
            out.append(value.toObject());
    return out;
}

QList<core::ServerRecord> recordsUnder(const QJsonObject &result, const char *key)
{
    QList<core::ServerRecord> list;
    for (const QJsonObject &item : objects(result.value(QString::fromLatin1(key))))
        list.append(core::ServerRecord::fromJson(item));
    return list;
}

QString rateText(const QJsonValue &rate)
{
    return rate.isDouble() ? QString::number(rate.toDouble()) : rate.toString();
}

QString iconOf(const std::optional<QJsonObject> &currency)
{
    return currency ? currency->value(QStringLiteral("currencyIcon")).toString() : QString();
}

} // namespace

QString documentTypeName(DocumentType type)
{
    switch (type) {
    case DocumentType::order:
        return QStringLiteral("order");
    case DocumentType::retail:
        return QStringLiteral("retail");
    case DocumentType::paper:
        return QStringLiteral("paper");
    case DocumentType::eArchive:
        return QStringLiteral("eArchive");
    case DocumentType::eInvoice:
        return QStringLiteral("eInvoice");
    }
    // Reached only for a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind is left out.
    return {};
}

FisFaturaParentNotifier::FisFaturaParentNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_idempotencyKey(core::ApiRequest::newIdempotencyKey())
{
    for (const char *rate : {"20", "17", "15", "10", "5", "3"})
        stopajOranlari.append(
            {QString::fromLatin1(rate), QStringLiteral("%") + QString::fromLatin1(rate)});
    // The zero rate comes last and is labelled with a dash instead of "%0".
    stopajOranlari.append({QStringLiteral("0"), QStringLiteral(" - ")});
}

void FisFaturaParentNotifier::renewIdempotencyKey()
{
    m_idempotencyKey = core::ApiRequest::newIdempotencyKey();
}

void FisFaturaParentNotifier::addSatir()
{
    FisFaturaItemModel line(evrakTipi, QUuid::createUuid().toString(QUuid::WithoutBraces));
    // The first choice whose identifier equals the primary rate is copied into the line. Without a
    // match `vergi` stays empty, and the line then counts with a VAT rate of 0.
    for (const SDropDownModel &choice : vergiler)
        if (choice.id == birincilVergiOrani) {
            line.vergi = choice;
            break;
        }
    for (const QJsonObject &unit : birimler)
        if (unit.value(QStringLiteral("primary")).toBool(false)) {
            line.birim = unit;
            break;
        }
    for (const QJsonObject &depo : depolar)
        if (depo.value(QStringLiteral("varsayilanDepo")).toBool(false)) {
            line.depo = depo;
            break;
        }
    // A copy, empty until `finishPreparation` has set the kind. Because each line holds its own
    // copy, `changeSabitIndirimName` has to relabel the lines too.
    line.indirimTuru = sabitIndirimTuru;
    satirlar.append(std::move(line));
    setLoadingStatus(false);
}

void FisFaturaParentNotifier::calculateItem(qsizetype index)
{
    // An index without a line does nothing and notifies nobody.
    if (index < 0 || index >= satirlar.size())
        return;
    FisFaturaItemModel &line = satirlar[index];
    // A text that does not parse counts as 0, so the line does not go on calculating with the
    // previous quantity or price.
    line.adet = Fixed4::parse(line.adetText.trimmed()).value_or(Fixed4{});
    line.fiyat = Fixed4::parse(line.fiyatText.trimmed()).value_or(Fixed4{});
    line.calculateItem();
    // Must follow the calculation, since it writes the total just computed over the text in the
    // total field.
    line.setTotalField();
    // The other lines are current: only this one changed.
    m_totals = sumDocument(satirlar, stopajOrani, kullanilanKredi, tahsilatlar, taksitler);
    notifyListeners();
}

// The reverse of `calculateItem`: the total is the input and the price text the output. With
// quantity 2, VAT 20 % and no other tax or discount, a typed total of 240 gives a unit price of
// 100, since 2 × 100 plus 40 VAT is 240.
void FisFaturaParentNotifier::calculateFromTotalController(qsizetype index)
{
    if (index < 0 || index >= satirlar.size())
        return;
    FisFaturaItemModel &line = satirlar[index];
    line.adet = Fixed4::parse(line.adetText.trimmed()).value_or(Fixed4{});
    const core::Money total =
        core::Money::parse(line.toplamText.trimmed()).value.value_or(core::Money{});
    // The price is written with four places, the precision `fiyat` holds. `setTotalField` is not
    // called on this path, so the total stays as the user typed it.
    line.fiyatText = line.calculateFromGenelToplam(total).toTurkish(4);
    m_totals = sumDocument(satirlar, stopajOrani, kullanilanKredi, tahsilatlar, taksitler);
    notifyListeners();
}

// For changes that touch more than one line or only the payments. It does not parse the quantity
// and price texts itself; those enter through `calculateItem` and `calculateFromTotalController`.
void FisFaturaParentNotifier::calculateInvoice()
{
    m_totals = calculateDocument(satirlar, stopajOrani, kullanilanKredi, tahsilatlar, taksitler);
    notifyListeners();
}

void FisFaturaParentNotifier::tempTaksitOlustur()
{
    // The plan goes into `geciciTaksitler`, while the totals are computed from `taksitler`; so the
    // totals stay as they are and nobody is notified here.
    if (auto plan = instalmentPlan(taksitSayisiText, taksitTutariText, ilkVadeTarihi))
        geciciTaksitler = std::move(*plan);
}

void FisFaturaParentNotifier::tahsilatEkle(std::optional<QJsonObject> hesap,
                                           std::optional<QJsonObject> kasa, const QString &source,
                                           core::Money amount)
{
    // Each call appends an entry, even for a source already in the list; entries are not merged.
    // The recalculation after it brings the payment into the totals.
    tahsilatlar.append({source, amount, std::move(kasa), std::move(hesap)});
    calculateInvoice();
}

void FisFaturaParentNotifier::changeSabitIndirimName()
{
    // Without a chosen currency the label becomes empty. It is written in three places, as the
    // choice list, `sabitIndirimTuru` and the lines each hold a copy.
    const QString icon = iconOf(seciliDoviz);
    for (SDropDownModel &kind : indirimTurleri)
        if (kind.id == QLatin1String("sabit"))
            kind.label = icon;
    if (sabitIndirimTuru)
        sabitIndirimTuru->label = icon;
    for (FisFaturaItemModel &line : satirlar)
        if (line.indirimTuru && line.indirimTuru->id == QLatin1String("sabit"))
            line.indirimTuru->label = icon;
}

QString FisFaturaParentNotifier::getCurrencyIcon() const
{
    // The main currency stands in only when none is chosen; a chosen currency without an icon
    // gives an empty text.
    return iconOf(seciliDoviz ? seciliDoviz : anaDoviz);
}

QString FisFaturaParentNotifier::getMainCurrencyIcon() const
{
    // Searches the loaded list instead of reading `anaDoviz`, so it answers as soon as the
    // currencies are there. The first one flagged wins.
    for (const QJsonObject &currency : dovizler)
        if (currency.value(QStringLiteral("mainCurrency")).toBool(false))
            return currency.value(QStringLiteral("currencyIcon")).toString();
    return {};
}

void FisFaturaParentNotifier::takeOnceLoadedLists(const QJsonObject &result)
{
    // A list that arrived empty is still empty at the next preparation and is tried again then; a
    // filled one survives a change of branch.
    if (dovizler.isEmpty())
        dovizler = objects(result.value(QStringLiteral("currencyItems")));
    if (birimler.isEmpty())
        birimler = objects(result.value(QStringLiteral("units")));
    if (vergiler.isEmpty()) {
        for (const QJsonObject &vat : objects(result.value(QStringLiteral("vergiler")))) {
            const QString rate = rateText(vat.value(QStringLiteral("rate")));
            vergiler.append({rate, vat.value(QStringLiteral("name")).toString()});
            // Set only while the VAT choices are being loaded, so it names a rate from that list.
            // If several are flagged, the last one stays.
            if (vat.value(QStringLiteral("primary")).toBool(false))
                birincilVergiOrani = rate;
        }
    }
    if (depolar.isEmpty())
        depolar = objects(result.value(QStringLiteral("depolar")));
    if (kategoriler.isEmpty())
        kategoriler = result.value(QStringLiteral("kategoriler")).toArray();
}

void FisFaturaParentNotifier::finishPreparation()
{
    // The first currency flagged as main becomes both the chosen and the main one, after each
    // preparation and not just the first.
    for (const QJsonObject &currency : dovizler)
        if (currency.value(QStringLiteral("mainCurrency")).toBool(false)) {
            seciliDoviz = currency;
            anaDoviz = currency;
            // Has to run before the next loop: it puts the currency symbol on the "sabit" entry of
            // `indirimTurleri`, which that loop then copies into `sabitIndirimTuru`.
            changeSabitIndirimName();
            break;
        }
    for (const SDropDownModel &kind : indirimTurleri)
        if (kind.id == QLatin1String("sabit"))
            sabitIndirimTuru = kind;
    // Comes after the discount kind is set, because `addSatir` copies it. Lines already entered
    // are kept when the branch changes. After a failed first preparation the editor still gets a
    // line, though without VAT, unit or warehouse.
    if (satirlar.isEmpty())
        addSatir();
    setLoadingStatus(false);
}

FaturaNotifier::FaturaNotifier(QObject *parent)
    : FisFaturaParentNotifier(parent)
{}

QCoro::Task<> FaturaNotifier::setSelectedBranch(QJsonObject branch)
{
    // Stored before the call, so `retryPreparation` can repeat it for the same branch when the
    // call fails.
    seciliSube = branch;
    setLoadingStatus(true);
    const quint64 request = m_preparations.next();
    // Branch, party and kind are read before waiting and copied into the lambda, so a later change
    // in the editor does not alter this request.
    const QString branchId = branch.value(QStringLiteral("objectId")).toString();
    const std::optional<QString> cariId =
        cari ? std::optional<QString>(cari->value(QStringLiteral("objectId")).toString())
             : std::nullopt;
    const std::optional<QString> kind =
        evrakTuru ? std::optional<QString>(evrakTuru->id) : std::nullopt;
    FaturaApi *api = &m_api;
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_preparations, request, [api, branchId, cariId, kind] {
            return api->satisHazirla(branchId, cariId, kind);
        });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // An overtaken answer ends here before it changes a field. The loading status is left on for
    // the newer preparation, whose `finishPreparation` clears it.
    if (!outcome.latest)
        co_return;
    if (outcome.ok()) {
        m_preparationError.reset();
        const QJsonObject result = outcome.result.result.toObject();
        siparisDurumlari.clear();
        satisTemsilcileri.clear();
        eFaturaStatus = result.value(QStringLiteral("eFaturaStatus")).toBool(false);
        kasaBankaModel.init(recordsUnder(result, "bankalar"), recordsUnder(result, "hesaplar"),
                            recordsUnder(result, "kasalar"), [this] { notifyListeners(); });
        faturaBilgileri = objects(result.value(QStringLiteral("faturaBilgileri")));
        // A single entry leaves nothing to choose, so it is selected at once; otherwise the
        // selection stays as it was.
        if (faturaBilgileri.size() == 1)
            seciliFaturaBilgisi = faturaBilgileri.first();
        projeler = objects(result.value(QStringLiteral("projeler")));
        siparisDurumlari = objects(result.value(QStringLiteral("siparisDurumlari")));
        satisTemsilcileri = objects(result.value(QStringLiteral("satisTemsilcileri")));
        takeOnceLoadedLists(result);
    } else {
        m_preparationError = outcome.failureNotice();
    }
    // Runs after a failure too: it ends the loading status and gives an empty document its first
    // line.
    finishPreparation();
}

QCoro::Task<> FaturaNotifier::retryPreparation()
{
    // Does nothing before a branch was chosen. The branch is passed by value, so the assignment to
    // `seciliSube` inside the call works from a separate copy.
    if (seciliSube)
        co_await setSelectedBranch(*seciliSube);
}

std::optional<QJsonObject> FisFaturaParentNotifier::birincilDepoAl() const
{
    // The user's last pick goes before the list. After it the first warehouse flagged "anaDepo"
    // counts, a different flag from the "varsayilanDepo" that `addSatir` reads.
    if (sonSecilenDepo)
        return sonSecilenDepo;
    for (const QJsonObject &depo : depolar)
        if (depo.value(QStringLiteral("anaDepo")).toBool(false))
            return depo;
    return std::nullopt;
}

TeklifNotifier::TeklifNotifier(QObject *parent)
    : FisFaturaParentNotifier(parent)
{
    // Each status text is both identifier and label. The first, "task", becomes the initial
    // status, so the list must be filled before `first()` is called.
    for (const char *status : {"task", "waiting", "rejected", "accepted"})
        teklifDurumlari.append({QString::fromLatin1(status), QString::fromLatin1(status)});
    teklifDurumu = teklifDurumlari.first();
}

QCoro::Task<> TeklifNotifier::setSelectedBranch(QJsonObject branch)
{
    seciliSube = branch;
    setLoadingStatus(true);
    const quint64 request = m_preparations.next();
    TekliApi *api = &m_api;
    QCoro::Task<core::CallOutcome> waiting = core::awaitLatestCall(
        this, m_preparations, request, [api] { return api->teklifHazirla(); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!outcome.latest)
        co_return;
    if (outcome.ok()) {
        m_preparationError.reset();
        const QJsonObject result = outcome.result.result.toObject();
        kasalar = objects(result.value(QStringLiteral("kasalar")));
        bankalar = objects(result.value(QStringLiteral("bankalar")));
        // Both lists are built by appending, so they are emptied first; otherwise a second
        // preparation would list each bank twice.
        posBankalari.clear();
        eftBankalari.clear();
        for (const QJsonObject &bank : bankalar) {
            // A missing flag counts as true: a bank without "pos" and "eft" lands in both lists,
            // one with only "pos" false just in the EFT list.
            if (bank.value(QStringLiteral("pos")).toBool(true))
                posBankalari.append(bank);
            if (bank.value(QStringLiteral("eft")).toBool(true))
                eftBankalari.append(bank);
        }
        takeOnceLoadedLists(result);
    } else {
        m_preparationError = outcome.failureNotice();
    }
    finishPreparation();
}

} // namespace muhasebe
