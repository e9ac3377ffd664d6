/*
 * Turns finance operations into HTTP requests: wire functions build the ordered query or body,
 * endpointWithId puts an id into the path, and getQuery, postOrdered, patchOrdered or deleteAt
 * sends the result. The answer then takes one of three ways. The register, bank and branch calls
 * of FinansApi run through core::checkedCall with their log lines, KasaProvider and BankProvider
 * go through clientsRecords, and the other calls hand the RestResult back as it came. An operation
 * that carries an id in its path tests it with clientsIdMissing first and sends nothing when it is
 * blank.
 */
#include "module/finans/api/finans_clients.h"

#include "core/api/checked_call.h"

#include <QLoggingCategory>

// Defines a function named lcFinansApi at global scope. kFinansChecks stores it by name, without
// calling it. Logging rules match the category string, so a changed string escapes the rules
// written for the old one.
Q_LOGGING_CATEGORY(lcFinansApi, "stravon.finans.api")

namespace finans {

namespace {

// Shared by both kinds of refusal, core::notSent in the strict calls and clientsRefused in the
// plain ones, so a blank id is reported with the same text everywhere.
const QString kClientsEmptyId =
    QStringLiteral("Kayıt numarası boş olduğu için istek gönderilmedi.");

// An identifier in a path must be there: an empty one would address another endpoint.
bool clientsIdMissing(const QString &id)
{
    // Trimming serves the test alone: "   " counts as missing, while " 42 " passes and goes on to
    // the endpoint with its spaces, because the callers hand over the id they were given.
    return id.trimmed().isEmpty();
}

// The refusal of the plain calls. Those functions are not coroutines and have to return a task, so
// this small coroutine wraps the failure in one. The caller awaits it like a server answer and
// sees a failed result with a message.
QCoro::Task<core::RestResult> clientsRefused()
{
    co_return core::RestResult::failure(kClientsEmptyId);
}

// The strict pattern: a failure writes its line and throws the message (empty when the server
// gave none); whatever is thrown inside is written as the error line and thrown on, so a failure
// writes two lines.
const core::CallChecks kFinansChecks{.category = lcFinansApi, .fallback = QString()};

// The records pattern: the record list, or the message thrown. With `emptyWithoutMessage` a
// failure that carries no message gives an empty list.
QCoro::Task<QList<core::ServerRecord>> clientsRecords(QCoro::Task<core::RestResult> pending,
                                                      bool emptyWithoutMessage)
{
    // The task is taken by value, so the coroutine owns it across the suspension. An exception
    // raised inside the request leaves through this co_await and reaches the caller unchanged;
    // emptyWithoutMessage has no say in that case.
    core::RestResult result = co_await std::move(pending);
    // Success is decided by the flag alone: a successful answer without records returns an empty
    // list and is no error.
    if (result.success)
        co_return result.items;
    // Tests whether a message is present. With the flag set, a failure without one becomes an
    // empty list, which the caller can't tell from a successful answer without records. A failure
    // with a message falls through to the throw in either mode.
    if (!result.message && emptyWithoutMessage)
        co_return QList<core::ServerRecord>();
    // Reached by a failure with a message, or by one without when the flag is false; the exception
    // then carries an empty text, so a page that shows it needs wording of its own.
    throw core::ApiException(result.messageOr(QString()));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// FinansPathRequest

QCoro::Task<core::RestResult> FinansPathRequest::getQuery(QString module, QString endpoint,
                                                          WireQuery query)
{
    // The request layer sorts a QJsonObject's keys and writes "key=" for null, so the ordered
    // query travels in the endpoint; the request layer's own query stays empty.
    const QString encoded = finans::encodeQuery(query);
    // An empty query must not leave a bare "?" behind. With the encoded text "limit&skip&branch",
    // "kasa/durumlar" becomes "kasa/durumlar?limit&skip&branch". The "?" is added without looking
    // for an earlier one, so callers pass an endpoint that has no query yet.
    if (!encoded.isEmpty())
        endpoint += u'?' + encoded;
    // The module comes from the argument and not from modulePath(), so an object made for one path
    // can address another, as getSubeler and getVadeliAlacaklarList do.
    return get(std::move(module), std::move(endpoint));
}

QCoro::Task<core::RestResult> FinansPathRequest::deleteAt(QString module, QString endpoint)
{
    // Neither query nor body goes along, so whatever identifies the record must already be part of
    // the endpoint.
    return del(std::move(module), std::move(endpoint));
}

// ---------------------------------------------------------------------------------------------
// FinansApi

QCoro::Task<core::RestResult> FinansApi::getKasalar()
{
    // A read passes two log lines, a write adds a third for success. They are told apart by
    // position: operation error, API error, success. Swapping two of them compiles and logs the
    // wrong text.
    return core::checkedCall(kFinansChecks, getQuery(path::finans, QStringLiteral("kasalar"), {}),
                             {QStringLiteral("Kasa listesi getirme hatası: "),
                              QStringLiteral("Kasa listesi API hatası: ")});
}

// No id test here: branch and name travel in the body, where an empty value can't alter the
// endpoint.
QCoro::Task<core::RestResult> FinansApi::kasaEkle(QString branch, QString name)
{
    return core::checkedCall(
        kFinansChecks,
        postOrdered(path::finans, QStringLiteral("kasa/ekle"), wire::kasaEkleBody(branch, name)),
        {QStringLiteral("Kasa ekleme hatası: "), QStringLiteral("Kasa ekleme API hatası: "),
         QStringLiteral("Kasa başarıyla eklendi: ") + name});
}

// All three parameters are strings, and branch comes before the id. Swapped arguments would
// compile, test the branch for blankness and put it into the path.
QCoro::Task<core::RestResult> FinansApi::kasaAdDegistir(QString branch, QString kasaId,
                                                        QString name)
{
    // Built before the id test because both outcomes need the same lines, the refusal through
    // core::notSent and the request through core::checkedCall.
    const core::CallLines texts{QStringLiteral("Kasa adı değiştirme hatası: "),
                                QStringLiteral("Kasa adı değiştirme API hatası: "),
                                QStringLiteral("Kasa adı başarıyla değiştirildi: ") + name};
    // Must stay ahead of the request expression. QCoro tasks start when they are created and not
    // when awaited, so a test placed after patchOrdered would come too late to hold the request
    // back.
    if (clientsIdMissing(kasaId))
        return core::notSent(kFinansChecks, texts, kClientsEmptyId);
    return core::checkedCall(
        kFinansChecks,
        patchOrdered(path::finans, endpointWithId(QStringLiteral("kasa/ad-degistir/"), kasaId),
                     wire::kasaAdDegistirBody(branch, name)),
        texts);
}

QCoro::Task<core::RestResult> FinansApi::anaKasaYap(QString kasaId)
{
    // The success line ends with the id, since this call receives no register name.
    const core::CallLines texts{QStringLiteral("Ana kasa yapma hatası: "),
                                QStringLiteral("Ana kasa yapma API hatası: "),
                                QStringLiteral("Ana kasa başarıyla değiştirildi: ") + kasaId};
    if (clientsIdMissing(kasaId))
        return core::notSent(kFinansChecks, texts, kClientsEmptyId);
    // The path already says which register is meant and what to do with it, so the PATCH carries
    // an object without keys.
    return core::checkedCall(
        kFinansChecks,
        patchOrdered(path::finans, endpointWithId(QStringLiteral("kasa/ana-kasa-yap/"), kasaId),
                     core::OrderedJsonObject()),
        texts);
}

QCoro::Task<core::RestResult> FinansApi::getTumBankaHesaplari()
{
    return core::checkedCall(
        kFinansChecks, getQuery(path::finans, QStringLiteral("banka/tum-banka-hesaplari"), {}),
        {QStringLiteral("Tüm banka hesapları getirme hatası: "),
         QStringLiteral("Tüm banka hesapları API hatası: ")});
}

// The id is that of the bank, which goes into the path; the account's own data is in fields.
// bankaHesapGuncelle takes the account's id in the same position, so the two ids must not be mixed
// up.
QCoro::Task<core::RestResult> FinansApi::bankaHesapEkle(QString bankId, BankAccountFields fields)
{
    const core::CallLines texts{QStringLiteral("Banka hesabı ekleme hatası: "),
                                QStringLiteral("Banka hesabı ekleme API hatası: "),
                                QStringLiteral("Banka hesabı başarıyla eklendi: ") + fields.name};
    if (clientsIdMissing(bankId))
        return core::notSent(kFinansChecks, texts, kClientsEmptyId);
    return core::checkedCall(
        kFinansChecks,
        postOrdered(path::finans, endpointWithId(QStringLiteral("banka/hesap/ekle/"), bankId),
                    wire::bankAccountBody(fields)),
        texts);
}

QCoro::Task<core::RestResult> FinansApi::bankaHesapGuncelle(QString accountId,
                                                            BankAccountFields fields)
{
    const core::CallLines texts{QStringLiteral("Banka hesabı güncelleme hatası: "),
                                QStringLiteral("Banka hesabı güncelleme API hatası: "),
                                QStringLiteral("Banka hesabı başarıyla güncellendi: ") +
                                    fields.name};
    if (clientsIdMissing(accountId))
        return core::notSent(kFinansChecks, texts, kClientsEmptyId);
    // Uses the same body builder as bankaHesapEkle, so an update sends the full set of account
    // keys. The caller has to fill in the unchanged fields too; one left empty goes out as empty
    // and not as "keep the old value".
    return core::checkedCall(
        kFinansChecks,
        patchOrdered(path::finans,
                     endpointWithId(QStringLiteral("banka/hesap/guncelle/"), accountId),
                     wire::bankAccountBody(fields)),
        texts);
}

QCoro::Task<core::RestResult> FinansApi::getBankalar()
{
    // The same request as BankProvider::bankalar, with another result: here the RestResult comes
    // back and the log lines are written, there the caller gets the record list.
    return core::checkedCall(kFinansChecks, getQuery(path::finans, QStringLiteral("bankalar"), {}),
                             {QStringLiteral("Banka listesi getirme hatası: "),
                              QStringLiteral("Banka listesi API hatası: ")});
}

QCoro::Task<core::RestResult> FinansApi::getSubeler()
{
    // Leaves the finance paths: the module is "branch" and the endpoint is empty, so the module
    // path alone names the listing.
    return core::checkedCall(kFinansChecks, getQuery(QStringLiteral("branch"), QString(), {}),
                             {QStringLiteral("Şube listesi getirme hatası: "),
                              QStringLiteral("Şube listesi API hatası: ")});
}

// The flags eft and pos stand on either side of name, which keeps a call from swapping them
// unnoticed as two neighbouring bools would allow.
QCoro::Task<core::RestResult> FinansApi::bankaEkle(QString branch, bool eft, QString name, bool pos)
{
    return core::checkedCall(kFinansChecks,
                             postOrdered(path::finans, QStringLiteral("banka/ekle"),
                                         wire::bankBody(branch, eft, name, pos)),
                             {QStringLiteral("Banka ekleme hatası: "),
                              QStringLiteral("Banka ekleme API hatası: "),
                              QStringLiteral("Banka başarıyla eklendi: ") + name});
}

QCoro::Task<core::RestResult> FinansApi::bankaGuncelle(QString bankId, QString branch, bool eft,
                                                       QString name, bool pos)
{
    const core::CallLines texts{QStringLiteral("Banka güncelleme hatası: "),
                                QStringLiteral("Banka güncelleme API hatası: "),
                                QStringLiteral("Banka başarıyla güncellendi: ") + name};
    if (clientsIdMissing(bankId))
        return core::notSent(kFinansChecks, texts, kClientsEmptyId);
    // Sends the same four values as bankaEkle through the same builder. An empty branch therefore
    // goes out as null here too and doesn't mean that the bank keeps its present branch.
    return core::checkedCall(kFinansChecks,
                             patchOrdered(path::finans,
                                          endpointWithId(QStringLiteral("banka/guncelle/"), bankId),
                                          wire::bankBody(branch, eft, name, pos)),
                             texts);
}

QCoro::Task<core::RestResult> FinansApi::getBankaHesaplari(QString bankId)
{
    const core::CallLines texts{QStringLiteral("Banka hesapları getirme hatası: "),
                                QStringLiteral("Banka hesapları API hatası: ")};
    if (clientsIdMissing(bankId))
        return core::notSent(kFinansChecks, texts, kClientsEmptyId);
    // Puts the id into the path, "banka/hesaplar/" plus id, which is why it is tested.
    // BankProvider::bankaninHesaplari asks "banka/hesaplar" with the id in the query instead.
    return core::checkedCall(
        kFinansChecks,
        getQuery(path::finans, endpointWithId(QStringLiteral("banka/hesaplar/"), bankId), {}),
        texts);
}

QCoro::Task<core::RestResult> FinansApi::excelBakiyeEkle(SpreadsheetRow row)
{
    // Shares excelRowBody with excelSanalKredi, so a change to that builder alters both imports;
    // only the endpoint decides which kind of entry a row becomes. No checkedCall is involved, so
    // the importing code has to look at success for each row itself.
    return postOrdered(path::finans, QStringLiteral("excel-bakiye-ekle"), wire::excelRowBody(row));
}

QCoro::Task<core::RestResult> FinansApi::excelSanalKredi(SpreadsheetRow row)
{
    return postOrdered(path::finans, QStringLiteral("excel-sanal-kredi-ekle"),
                       wire::excelRowBody(row));
}

QCoro::Task<core::RestResult> FinansApi::borclandirAlacaklandir(DebitCredit posting)
{
    // Plain although it writes: a failure arrives as a RestResult and not as an exception, so a
    // caller that ignores the result misses it.
    return postOrdered(path::finans, QStringLiteral("borclandir-alacaklandir"),
                       wire::debitCreditBody(posting));
}

QCoro::Task<core::RestResult> FinansApi::tahakkukYenidenGonder(QString paymentId)
{
    // The id goes in the body, so a blank one still reaches this endpoint and is left to the
    // server; the test of the path operations isn't needed. The same holds for
    // tahakkukTahsilatYenidenGonder.
    return postOrdered(path::finans, QStringLiteral("tahakkuk-yeniden-gonder"),
                       wire::paymentIdBody(paymentId));
}

QCoro::Task<core::RestResult> FinansApi::tahakkukTahsilatYenidenGonder(QString paymentId)
{
    return postOrdered(path::finans, QStringLiteral("tahakkuk-tahsilat-yeniden-gonder"),
                       wire::paymentIdBody(paymentId));
}

QCoro::Task<core::RestResult> FinansApi::getHesapDokum(DatedBranchPage query)
{
    // hesapDokumQuery also serves getMasraflar and PaymentApi::getTarihFarkiOlanlar. A key added,
    // dropped or moved for this listing changes those two requests as well.
    return getQuery(path::finans, QStringLiteral("hesap-dokumu"), wire::hesapDokumQuery(query));
}

QCoro::Task<core::RestResult> FinansApi::getMasraflar(DatedBranchPage page)
{
    return getQuery(path::finans, QStringLiteral("masraflar"), wire::hesapDokumQuery(page));
}

QCoro::Task<core::RestResult> FinansApi::getTahakkukHatalari(PageWindow window)
{
    // The window is passed on as given, without a range check; the same builder serves
    // getTahakkukTahsilatHatalari and FinanceProvider::hesapDokumu.
    return getQuery(path::finans, QStringLiteral("tahakkuk-hatalari"), wire::windowQuery(window));
}

QCoro::Task<core::RestResult> FinansApi::getTahakkukTahsilatHatalari(PageWindow window)
{
    return getQuery(path::finans, QStringLiteral("tahakkuk-tahsilat-hatalari"),
                    wire::windowQuery(window));
}

// ---------------------------------------------------------------------------------------------
// KasaHareketleriApi, BankaHareketleriApi

QCoro::Task<core::RestResult> KasaHareketleriApi::getKasaList()
{
    // The request of FinansApi::getKasalar and KasaProvider::getKasalar once more, with a third
    // way to fail: here a failure is returned as a RestResult, the first logs and throws, and the
    // last gives an empty list when the failure has no message.
    return getQuery(path::finans, QStringLiteral("kasalar"), {});
}

QCoro::Task<core::RestResult> KasaHareketleriApi::getKasaDurumlari()
{
    // The keys are sent without values, as "kasa/durumlar?limit&skip&branch". Passing {} instead
    // would drop them from the request altogether.
    return getQuery(path::finans, QStringLiteral("kasa/durumlar"), wire::bareStatusQuery());
}

QCoro::Task<core::RestResult> KasaHareketleriApi::getKasaHareketleri(MovementQuery query)
{
    return getQuery(path::finans, QStringLiteral("kasa-hareketleri"),
                    wire::kasaMovementQuery(query));
}

QCoro::Task<core::RestResult> BankaHareketleriApi::getBankAccountList()
{
    // Reads the path held by the object, unlike the other calls here, which name path::finans.
    // With the default this gives the module "finans/banka"; an object made with another path
    // changes this request and leaves its neighbours alone.
    return getQuery(modulePath() + QStringLiteral("/banka"), QStringLiteral("tum-banka-hesaplari"),
                    {});
}

QCoro::Task<core::RestResult> BankaHareketleriApi::getBankaHesapDurumlari()
{
    return getQuery(path::finans, QStringLiteral("banka/hesap/durumlar"), wire::bareStatusQuery());
}

QCoro::Task<core::RestResult> BankaHareketleriApi::getBankaHareketleri(MovementQuery query)
{
    // Takes the same MovementQuery type as getKasaHareketleri but another builder, so a query
    // filled for a register would compile here and have its accountId read as a bank account.
    return getQuery(path::finans, QStringLiteral("banka-hareketleri"),
                    wire::bankMovementQuery(query));
}

// ---------------------------------------------------------------------------------------------
// ParaBirimleriApi

QCoro::Task<core::RestResult> ParaBirimleriApi::getParaBirimleri()
{
    return getQuery(path::currency, QStringLiteral("liste"), {});
}

QCoro::Task<core::RestResult> ParaBirimleriApi::getAllParaBirimleri()
{
    return getQuery(path::currency, QStringLiteral("all"), {});
}

QCoro::Task<core::RestResult> ParaBirimleriApi::activateParaBirimi(QString code)
{
    // Identifies the currency by its code, in the body, while the other writes of this class take
    // currencyId in the path. The two values can't stand in for each other although both are
    // strings.
    return postOrdered(path::currency, QStringLiteral("aktif-et"),
                       wire::currencyActivateBody(code));
}

QCoro::Task<core::RestResult>
ParaBirimleriApi::updateParaBirimi(QString currencyId, ExchangeRate alis, ExchangeRate satis)
{
    // Here the plain refusal is used: the caller gets a failed result and nothing is thrown, in
    // line with how server failures of this class arrive.
    if (clientsIdMissing(currencyId))
        return clientsRefused();
    // Both rates have the same type, so the compiler can't notice a swap; alis goes first, as in
    // the declaration and in exchangeRateBody.
    return patchOrdered(path::currency, endpointWithId(QStringLiteral("kur-guncelle/"), currencyId),
                        wire::exchangeRateBody(alis, satis));
}

QCoro::Task<core::RestResult> ParaBirimleriApi::makePrimary(QString currencyId)
{
    if (clientsIdMissing(currencyId))
        return clientsRefused();
    return patchOrdered(path::currency, endpointWithId(QStringLiteral("birincil-yap/"), currencyId),
                        core::OrderedJsonObject());
}

QCoro::Task<core::RestResult> ParaBirimleriApi::deleteParaBirimi(QString currencyId)
{
    if (clientsIdMissing(currencyId))
        return clientsRefused();
    // The endpoint word for a deletion differs between the clients: "gizle/" here, "sil/" for
    // payment types, "remove/" for payments and "delete/" for instalments. They can't be folded
    // into one helper with a fixed word.
    return deleteAt(path::currency, endpointWithId(QStringLiteral("gizle/"), currencyId));
}

// ---------------------------------------------------------------------------------------------
// PaymentTypesApi, ExtraPaymentTypeApi

QCoro::Task<core::RestResult> PaymentTypesApi::getPaymentTypes()
{
    return getQuery(path::extraType, QStringLiteral("listele"), {});
}

QCoro::Task<core::RestResult> PaymentTypesApi::createPaymentType(PaymentTypeFields fields)
{
    return postOrdered(path::extraType, QStringLiteral("ekle"), wire::paymentTypeBody(fields));
}

QCoro::Task<core::RestResult> PaymentTypesApi::updatePaymentType(QString typeId,
                                                                 PaymentTypeFields fields)
{
    if (clientsIdMissing(typeId))
        return clientsRefused();
    // Sends the body that createPaymentType sends, so every field has to be filled in, also those
    // the user left alone.
    return patchOrdered(path::extraType, endpointWithId(QStringLiteral("guncelle/"), typeId),
                        wire::paymentTypeBody(fields));
}

QCoro::Task<core::RestResult> PaymentTypesApi::deletePaymentType(QString typeId)
{
    if (clientsIdMissing(typeId))
        return clientsRefused();
    return deleteAt(path::extraType, endpointWithId(QStringLiteral("sil/"), typeId));
}

QCoro::Task<core::RestResult> ExtraPaymentTypeApi::addExtraType(PaymentTypeFields fields)
{
    // The same endpoint as createPaymentType, with another builder: extraTypeBody writes the
    // amount as amount text. Replacing it with paymentTypeBody would change what the server
    // receives although both take PaymentTypeFields.
    return postOrdered(path::extraType, QStringLiteral("ekle"), wire::extraTypeBody(fields));
}

// ---------------------------------------------------------------------------------------------
// PaymentApi

QCoro::Task<core::RestResult> PaymentApi::gelirGiderHazirla(QString direction, QString branch,
                                                            std::optional<QString> paymentId)
{
    // The optional is handed on whole, so the builder can still tell an absent payment id from an
    // empty one. Calling value_or here would lose that difference.
    return getQuery(path::payment, QStringLiteral("hazirla"),
                    wire::gelirGiderHazirlaQuery(direction, branch, paymentId));
}

QCoro::Task<core::RestResult> PaymentApi::gelirGiderKaydet(IncomeExpenseEntry entry)
{
    // Adds no idempotency key of its own. sendKeyed sets the key on a fresh PaymentApi before it
    // calls this, so a save started directly on another object goes out without that step.
    return postOrdered(path::payment, QStringLiteral("kaydet"), wire::incomeExpenseBody(entry));
}

QCoro::Task<core::RestResult> PaymentApi::getPaymentInfo(QString paymentId)
{
    // A blank id would leave just "info/", which names no payment, so the call ends here with a
    // failed result.
    if (clientsIdMissing(paymentId))
        return clientsRefused();
    return getQuery(path::payment, endpointWithId(QStringLiteral("info/"), paymentId), {});
}

QCoro::Task<core::RestResult> PaymentApi::updatePayment(QString paymentId, PaymentEdit edit)
{
    if (clientsIdMissing(paymentId))
        return clientsRefused();
    return patchOrdered(path::payment, endpointWithId(QStringLiteral("edit/"), paymentId),
                        wire::paymentEditBody(edit));
}

QCoro::Task<core::RestResult> PaymentApi::removePayment(QString paymentId)
{
    if (clientsIdMissing(paymentId))
        return clientsRefused();
    return deleteAt(path::payment, endpointWithId(QStringLiteral("remove/"), paymentId));
}

QCoro::Task<core::RestResult> PaymentApi::getTarihFarkiOlanlar(DatedBranchPage page)
{
    return getQuery(path::payment, QStringLiteral("tarih-farki-olanlar"),
                    wire::hesapDokumQuery(page));
}

// ---------------------------------------------------------------------------------------------
// TaksitApi

QCoro::Task<core::RestResult> TaksitApi::detay(QString taksitId)
{
    if (clientsIdMissing(taksitId))
        return clientsRefused();
    return getQuery(path::taksit, endpointWithId(QStringLiteral("info/"), taksitId), {});
}

QCoro::Task<core::RestResult> TaksitApi::taksitGuncelle(QString taksitId, QString aciklama,
                                                        QString tarih, core::Money tutar)
{
    if (clientsIdMissing(taksitId))
        return clientsRefused();
    // The id appears in the path only; description, date and amount form the body, and all three
    // are sent on each edit.
    return patchOrdered(path::taksit, endpointWithId(QStringLiteral("edit/"), taksitId),
                        wire::taksitEditBody(aciklama, tarih, tutar));
}

QCoro::Task<core::RestResult> TaksitApi::taksitSil(QString taksitId)
{
    if (clientsIdMissing(taksitId))
        return clientsRefused();
    return deleteAt(path::taksit, endpointWithId(QStringLiteral("delete/"), taksitId));
}

// The user id comes first here, while FinanceProvider::tahsilatHazirla and odemeHazirla take the
// branch first. Both are strings, so check the order when moving a call from one to the other.
QCoro::Task<core::RestResult> TaksitApi::bakiyeVadelendir(QString userId, QString branch,
                                                          core::Money meblag, QString vadeTarih,
                                                          QString aciklama)
{
    // Needed although this is a POST: what matters is that the id is part of the path, not which
    // method is used.
    if (clientsIdMissing(userId))
        return clientsRefused();
    return postOrdered(path::taksit, endpointWithId(QStringLiteral("bakiye-vadelendir/"), userId),
                       wire::bakiyeVadelendirBody(branch, meblag, vadeTarih, aciklama));
}

QCoro::Task<core::RestResult> TaksitApi::sipariseVadeEkle(QString orderId, QString branch,
                                                          core::Money meblag, QString vadeTarih)
{
    if (clientsIdMissing(orderId))
        return clientsRefused();
    // Like bakiyeVadelendir but for an order, and sipariseVadeBody takes no description, so there
    // is none to pass on.
    return postOrdered(path::taksit,
                       endpointWithId(QStringLiteral("siparise-taksit-olustur/"), orderId),
                       wire::sipariseVadeBody(branch, meblag, vadeTarih));
}

// ---------------------------------------------------------------------------------------------
// KasaProvider, BankProvider

QCoro::Task<QList<core::ServerRecord>> KasaProvider::getKasalar()
{
    FinansPathRequest request(path::finans);
    // The true makes a failure without a message look like a club without registers. A page that
    // must tell the two apart needs FinansApi::getKasalar or KasaHareketleriApi::getKasaList.
    return clientsRecords(request.getQuery(path::finans, QStringLiteral("kasalar"), {}), true);
}

QCoro::Task<QList<core::ServerRecord>> BankProvider::bankalar()
{
    FinansPathRequest request(path::finans);
    // With false a failure always throws, also without a message, so an empty list from here means
    // that the server answered with no banks.
    return clientsRecords(request.getQuery(path::finans, QStringLiteral("bankalar"), {}), false);
}

QCoro::Task<QList<core::ServerRecord>> BankProvider::bankaninHesaplari(QString bankId)
{
    FinansPathRequest request(path::finans);
    // The id is a query value, so a blank one can't lead to another endpoint and isn't refused
    // here. The request still goes out and the server decides what it means.
    return clientsRecords(
        request.getQuery(path::finans, QStringLiteral("banka/hesaplar"), wire::bankIdQuery(bankId)),
        false);
}

// ---------------------------------------------------------------------------------------------
// FinanceProvider

QCoro::Task<core::RestResult> FinanceProvider::getHomePage(QString branch)
{
    FinansPathRequest request(path::finans);
    return request.getQuery(path::finans, QStringLiteral("home-page"), wire::branchQuery(branch));
}

QCoro::Task<core::RestResult> FinanceProvider::tahsilatHazirla(QString branch, QString userId)
{
    if (clientsIdMissing(userId))
        return clientsRefused();
    // The user goes into the path and the branch into the query, which getQuery appends after the
    // id. Only the user id is tested; an empty branch is sent on.
    FinansPathRequest request(path::finans);
    return request.getQuery(path::finans,
                            endpointWithId(QStringLiteral("tahsilat-hazirla/"), userId),
                            wire::branchQuery(branch));
}

QCoro::Task<core::RestResult> FinanceProvider::odemeHazirla(QString branch, QString userId)
{
    if (clientsIdMissing(userId))
        return clientsRefused();
    FinansPathRequest request(path::finans);
    return request.getQuery(path::finans, endpointWithId(QStringLiteral("odeme-hazirla/"), userId),
                            wire::branchQuery(branch));
}

QCoro::Task<core::RestResult> FinanceProvider::tahsilatKaydet(CollectionEntry entry)
{
    FinansPathRequest request(path::finans);
    // The body comes from the whole entry, and nothing in it is checked here; amounts and ids must
    // be in order before the call.
    return request.postOrdered(path::finans, QStringLiteral("tahsilat-kaydet"),
                               wire::collectionBody(entry));
}

QCoro::Task<core::RestResult> FinanceProvider::odemeKaydet(PaymentEntry entry)
{
    FinansPathRequest request(path::finans);
    return request.postOrdered(path::finans, QStringLiteral("odeme-kaydet"),
                               wire::paymentBody(entry));
}

// The two flags stand side by side, and calculateBalance defaults to false. Swapped flags compile,
// and a call with a single flag sets iptalGoster.
QCoro::Task<core::RestResult> FinanceProvider::hesapExtresi(QString userId, int page,
                                                            bool iptalGoster, bool calculateBalance)
{
    if (clientsIdMissing(userId))
        return clientsRefused();
    FinansPathRequest request(path::finans);
    // The page number is passed on as it is, without a lower bound; whether counting starts at 0
    // or 1 is not settled here.
    return request.getQuery(path::finans, endpointWithId(QStringLiteral("hesap-extresi/"), userId),
                            wire::statementQuery(page, iptalGoster, calculateBalance));
}

QCoro::Task<core::RestResult> FinanceProvider::guncelBakiye(QString userId)
{
    if (clientsIdMissing(userId))
        return clientsRefused();
    FinansPathRequest request(path::finans);
    return request.getQuery(path::finans,
                            endpointWithId(QStringLiteral("guncel-bakiye-sorgula/"), userId), {});
}

QCoro::Task<core::RestResult> FinanceProvider::hesapDokumu(QString userId, PageWindow window)
{
    if (clientsIdMissing(userId))
        return clientsRefused();
    FinansPathRequest request(path::finans);
    // The endpoint is "hesap-hareketleri/" despite the method's name; "hesap-dokumu" belongs to
    // FinansApi::getHesapDokum, which takes a dated branch page and no user id.
    return request.getQuery(path::finans,
                            endpointWithId(QStringLiteral("hesap-hareketleri/"), userId),
                            wire::windowQuery(window));
}

QCoro::Task<core::RestResult> FinanceProvider::alacakliHesaplar(BranchPage page, bool ascending)
{
    FinansPathRequest request(path::finans);
    return request.getQuery(path::finans, QStringLiteral("alacakli-hesaplar"),
                            wire::alacakliQuery(page, ascending));
}

QCoro::Task<core::RestResult> FinanceProvider::borcluHesaplar(BranchPage page, QString gender,
                                                              bool ascending)
{
    FinansPathRequest request(path::finans);
    // Differs from alacakliHesaplar by the gender value, which is why the two lists have separate
    // builders.
    return request.getQuery(path::finans, QStringLiteral("borclu-hesaplar"),
                            wire::borcluQuery(page, gender, ascending));
}

QCoro::Task<core::RestResult> FinanceProvider::getBorclandirAlacaklandirHareketleri(BranchPage page)
{
    FinansPathRequest request(path::finans);
    // branchPageQuery is shared with iptalGelirGider, iptalSiparisler and
    // getVadesiGecenVadeliAlacaklar, so a key needed by one of these lists alone calls for a
    // builder of its own.
    return request.getQuery(path::finans, QStringLiteral("borclandir-alacaklandir-hareketleri"),
                            wire::branchPageQuery(page));
}

QCoro::Task<core::RestResult> FinanceProvider::kasaGelirGiderRapor(GelirGiderQuery query)
{
    FinansPathRequest request(path::finans);
    return request.getQuery(path::finans, QStringLiteral("gelir-gider-rapor"),
                            wire::gelirGiderQuery(query));
}

QCoro::Task<core::RestResult> FinanceProvider::iptalGelirGider(BranchPage page)
{
    FinansPathRequest request(path::finans);
    return request.getQuery(path::finans, QStringLiteral("iptal-gelir-giderler"),
                            wire::branchPageQuery(page));
}

QCoro::Task<core::RestResult> FinanceProvider::iptalSiparisler(BranchPage page)
{
    FinansPathRequest request(path::finans);
    return request.getQuery(path::finans, QStringLiteral("iptal-siparisler"),
                            wire::branchPageQuery(page));
}

QCoro::Task<core::RestResult> FinanceProvider::satislar(SalesQuery query)
{
    FinansPathRequest request(path::finans);
    return request.getQuery(path::finans, QStringLiteral("satislar"), wire::salesQuery(query));
}

QCoro::Task<core::RestResult> FinanceProvider::getVadeliAlacaklarList(DatedBranchPage query)
{
    FinansPathRequest request(path::finans);
    // Sent to the instalment module although the request object was made with path::finans; the
    // module argument decides. vadeliAlacaklarQuery is separate from hesapDokumQuery even though
    // both take a DatedBranchPage, so one can't simply replace the other.
    return request.getQuery(path::taksit, QStringLiteral("vadeli-alacaklar"),
                            wire::vadeliAlacaklarQuery(query));
}

QCoro::Task<core::RestResult> FinanceProvider::getVadesiGecenVadeliAlacaklar(BranchPage page)
{
    FinansPathRequest request(path::finans);
    // Keeps the module "finans" and writes "taksit/" into the endpoint, while
    // getVadeliAlacaklarList passes path::taksit. Changing the module here without shortening the
    // endpoint would name "taksit" twice.
    return request.getQuery(path::finans, QStringLiteral("taksit/vadesi-gecen-vadeli-alacaklar"),
                            wire::branchPageQuery(page));
}

} // namespace finans
