/*
 * Prepares the new customer form for the selected branch and sends its create request. Both init
 * and setSelectedBranch go through initBranchSelects, which loads the branch's lists, custom
 * fields and rules and then writes them together. Two counters handle overlapping work: m_loads
 * decides which reply may write the state, m_branchChanges which call may clear the loading flag.
 * A load failure stays in loadError, and createCustomer refuses to send while that text is set, so
 * after a failed load another one has to succeed before a save.
 */
#include "module/musteri/notifier/new_customer_notifier.h"

#include "core/i18n/lang.h"
#include "module/musteri/notifier/customer_bodies.h"

#include <QPointer>

namespace musteri {

namespace {

const QString kNewLoadFailed = QStringLiteral("Şube bilgileri yüklenemedi.");
const QString kNewNotLoaded =
    QStringLiteral("Şube bilgileri yüklenemediği için kayıt yapılamaz. Lütfen yeniden deneyin.");
const QString kNewNoObjectId =
    QStringLiteral("Kayıt oluşturuldu ancak sunucu kayıt numarasını göndermedi.");

} // namespace

QCoro::Task<> NewCustomerNotifier::init(bool returnResultFlag, bool isCrmFlag)
{
    QPointer<NewCustomerNotifier> self = this;
    const quint64 change = m_branchChanges;
    // The flags are stored before the load starts, because isCrm picks the request that
    // initBranchSelects sends.
    returnResult = returnResultFlag;
    isCrm = isCrmFlag;
    QCoro::Task<> loading = initBranchSelects();
    co_await std::move(loading);
    // A branch chosen meanwhile is still loading: its end clears the flag.
    if (self && change == m_branchChanges)
        setLoadingStatus(false);
}

QCoro::Task<> NewCustomerNotifier::initBranchSelects()
{
    if (!selectedBranch)
        co_return;
    // The notifier can be deleted while the reply is awaited, so this pointer is tested before any
    // member is touched again.
    QPointer<NewCustomerNotifier> self = this;
    // If load 2 starts while load 1 still waits, reply 1 finds its number outdated and leaves
    // without writing lists or an error.
    const quint64 generation = m_loads.next();
    const QString branchId = selectedBranch->objectId();
    try {
        QCoro::Task<core::RestResult> request =
            loadSource ? loadSource(branchId)
            : isCrm    ? musteriProvider.crmInitCreateCustomer(branchId)
                       : musteriProvider.initCreateCustomer(branchId);
        const core::RestResult result = co_await std::move(request);
        if (!self || !m_loads.isCurrent(generation))
            co_return;
        if (!result.success) {
            loadError = result.messageOr(kNewLoadFailed);
            // An empty loadError means no failure, so a failure without a text of its own must
            // still get one; otherwise createCustomer would let the save through.
            if (loadError.isEmpty())
                loadError = kNewLoadFailed;
            notifyListeners();
            co_return;
        }
        const QJsonObject reply = result.result.toObject();
        // Everything is read before anything is written: a faulty reply changes nothing.
        std::optional<QList<core::ServerRecord>> newCategories;
        // A reply without "categories" keeps the list loaded before, whereas the other lists are
        // replaced by each accepted reply.
        if (reply.contains(QStringLiteral("categories")))
            newCategories = replyList(reply, QStringLiteral("categories"));
        QList<core::ServerRecord> newMeslekler = replyList(reply, QStringLiteral("meslekler"));
        QList<core::ServerRecord> newGruplar = replyList(reply, QStringLiteral("gruplar"));
        QList<core::ServerRecord> newKanallar = replyList(reply, QStringLiteral("kanallar"));
        QList<core::ServerRecord> newTemsilciler = replyList(reply, QStringLiteral("temsilciler"));
        QList<core::ServerRecord> newAntrenorler = replyList(reply, QStringLiteral("antrenorler"));

        if (newCategories)
            categories = *newCategories;
        meslekler = newMeslekler;
        gruplar = newGruplar;
        kanallar = newKanallar;
        temsilciler = newTemsilciler;
        antrenorler = newAntrenorler;
        // The rules and fields belong to the branch: a branch without any has none.
        replaceCustomFieldsKeepingValues(reply.value(QStringLiteral("customFields")).toArray());
        replaceRequiredFields(reply.value(QStringLiteral("requiredFields")).toArray());

        branchAntrenorler = servingBranch(antrenorler, branchId);
        branchTemsilciler = servingBranch(temsilciler, branchId);
        // The earlier choice may not serve the new branch, so it is dropped. A single candidate is
        // chosen at once; with none or with two and more, the field stays open.
        selectedAntrenor.reset();
        selectedTemsilci.reset();
        if (branchAntrenorler.size() == 1)
            selectedAntrenor = branchAntrenorler.first();
        if (branchTemsilciler.size() == 1)
            selectedTemsilci = branchTemsilciler.first();
        loadError.clear();
        notifyListeners();
    } catch (const std::exception &failure) {
        // The same test as after the reply: a late exception of an outdated load must not
        // overwrite the state of the newer one.
        if (!self || !m_loads.isCurrent(generation))
            co_return;
        loadError = QString::fromUtf8(failure.what());
        if (loadError.isEmpty())
            loadError = kNewLoadFailed;
        notifyListeners();
    }
}

QCoro::Task<> NewCustomerNotifier::setSelectedBranch(core::ServerRecord branch)
{
    QPointer<NewCustomerNotifier> self = this;
    // Choosing branch A gives 1 and then B gives 2; when A's load ends, 1 no longer matches and
    // the loading flag stays on for B.
    const quint64 change = ++m_branchChanges;
    selectedBranch = std::move(branch);
    setLoadingStatus(true);
    QCoro::Task<> loading = initBranchSelects();
    co_await std::move(loading);
    // A later change is still loading: its end clears the flag.
    if (self && change == m_branchChanges)
        setLoadingStatus(false);
}

QCoro::Task<core::RestResult> NewCustomerNotifier::createCustomer()
{
    // After a failed load the lists and rules on hand may belong to another branch, so nothing is
    // validated or sent.
    if (!loadError.isEmpty())
        co_return core::RestResult::failure(kNewNotLoaded);
    if (const std::optional<QString> refusal = validateRequiredFields())
        co_return core::RestResult::failure(*refusal);
    const QJsonObject customData = getCustomFieldsData();
    if (isCrm) {
        if (!selectedTemsilci)
            co_return core::RestResult::failure(core::Lang::txt(QStringLiteral("temsilci_secin")));
        if (!selectedCategory)
            co_return core::RestResult::failure(
                core::Lang::txt(QStringLiteral("lead_kategori_secin")));
    }
    QCoro::Task<core::RestResult> request =
        isCrm ? musteriProvider.crmCreateUser(crmCreateCustomerBody(*this, customData))
              : musteriProvider.createUser(createCustomerBody(*this, customData));
    core::RestResult result = co_await std::move(request);
    // A reply that is no object, or whose "objectId" is missing or not a string, also reads as
    // empty here. The reply's data and status code are carried over into the failure for the
    // caller.
    if (result.success &&
        result.result.toObject().value(QStringLiteral("objectId")).toString().isEmpty()) {
        core::RestResult refused = core::RestResult::failure(kNewNoObjectId);
        refused.result = result.result;
        refused.rawData = result.rawData;
        refused.statusCode = result.statusCode;
        co_return refused;
    }
    co_return result;
}

} // namespace musteri
