/*
 * Shows a stored customer in an edit form and saves the changes. MusteriDuzenle creates the
 * notifier, gives it the branches, builds the content over it and then starts the load with
 * editInit. The content reads its state from that notifier, and saving runs through runSave, which
 * closes the page once a result comes back. Both async paths hold QPointers, because the page can
 * be closed while a request is running.
 */
#include "module/musteri/view/page/musteri_duzenle_page.h"

#include "core/async/fire_and_forget.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/musteri/notifier/edit_customer_notifier.h"
#include "module/musteri/view/page/customer_pages.h"
#include "page/awaited_save.h"
#include "widget/branch/branch_notifier.h"

#include <QVBoxLayout>

namespace musteri {

namespace {

QCoro::Task<core::RestResult> editFormUpdate(QPointer<EditCustumerNotifier> notifier)
{
    if (!notifier)
        co_return core::RestResult::failure(QString());
    auto updated = notifier->updateCustomer();
    co_return co_await updated;
}

} // namespace

MusteriDuzenleContent::MusteriDuzenleContent(EditCustumerNotifier *notifier, QWidget *parent)
    : CustomerFormContent(notifier, QStringLiteral("guncelle"), parent)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("_MusteriDuzenleContent"));
}

QString MusteriDuzenleContent::shapeKey() const
{
    // buildForm branches on these same three flags, so a flag it newly depends on belongs in the
    // key too. A company with an unlocked name and no verified admin gives "1|0|0".
    return QStringLiteral("%1|%2|%3")
        .arg(int(m_notifier->isCompany))
        .arg(int(m_notifier->isNameLocked))
        .arg(int(m_notifier->isVerifiedAdmin));
}

void MusteriDuzenleContent::buildForm(QVBoxLayout *fields, QVBoxLayout *assignments)
{
    CustomerFormParts *p = parts();
    EditCustumerNotifier *n = m_notifier;
    QPointer<EditCustumerNotifier> guard = n;
    QWidget *branch = p->branchDropDown(false, [guard](core::ServerRecord picked) {
        if (guard)
            core::fireAndForget(guard->setSelectedBranch(std::move(picked)),
                                "edit customer branch change");
    });
    p->buildFieldLines(fields, {.firstLine = {branch},
                                .editForm = true,
                                .nameLocked = n->isNameLocked,
                                .verifiedAdmin = n->isVerifiedAdmin});
    // A company record gets no trainer block, so `assignments` stays empty for it.
    if (n->isCompany)
        return;
    assignments->addWidget(p->assignmentBlock(
        QStringLiteral("fitness_center"), QStringLiteral("antrenor"),
        p->stateDropDown(QStringLiteral("antrenorDropDown"), &CustomerNotifier::branchAntrenorler,
                         &CustomerNotifier::selectedAntrenor, QStringLiteral("antrenor"),
                         QStringLiteral("nameSurname"), QStringLiteral("secimsiz"))));
}

QString MusteriDuzenleContent::loadError() const
{
    return m_notifier->loadError;
}

void MusteriDuzenleContent::retry()
{
    EditCustumerNotifier *n = m_notifier;
    // With the record already loaded, choosing the current branch again repeats only the branch
    // step. Otherwise the whole load starts over, with the loading state raised first.
    if (n->loaded && n->selectedBranch) {
        core::fireAndForget(n->setSelectedBranch(*n->selectedBranch), "edit customer reload");
    } else {
        n->setLoadingStatus(true);
        core::fireAndForget(n->editInit(n->userId), "edit customer reload");
    }
}

bool MusteriDuzenleContent::canSave() const
{
    // A record that never loaded would be saved as empty inputs over the stored one.
    return m_notifier->loaded;
}

void MusteriDuzenleContent::save()
{
    // runSave hands awaitedSave a setter for this same loading flag, so a second press while it is
    // raised ends here.
    if (m_notifier->isLoading() || !m_notifier->loaded)
        return;
    core::fireAndForget(runSave(), "edit customer save");
}

QCoro::Task<> MusteriDuzenleContent::runSave()
{
    QPointer<MusteriDuzenleContent> self = this;
    QPointer<EditCustumerNotifier> n = m_notifier;
    auto saving = core::awaitedSave(this,
                                    {.set =
                                         [n](bool busy) {
                                             if (n)
                                                 n->setLoadingStatus(busy);
                                         }},
                                    [n] { return editFormUpdate(n); });
    const std::optional<core::RestResult> saved = co_await saving;
    // An empty optional leaves the page open with its inputs. `self` is tested before popFrom
    // because the form may have been deleted during the wait.
    if (!saved || !self)
        co_return;
    core::Navigator::popFrom(this);
}

// ---------------------------------------------------------------------------------------------

MusteriDuzenle::MusteriDuzenle(const QString &userId, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new EditCustumerNotifier(this))
{
    setObjectName(QStringLiteral("MusteriDuzenle"));
    if (widget::BranchNotifier *branches = branch::branchNotifier())
        m_notifier->branches = branches->tesisler();
    // A single branch is preselected; with none or several, nothing is chosen here. This comes
    // before the content is built, so its first sync already sees the choice.
    if (m_notifier->branches.size() == 1)
        m_notifier->selectedBranch = m_notifier->branches.constFirst();

    m_content = new MusteriDuzenleContent(m_notifier, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_content);
    m_content->sync();
    core::fireAndForget(m_notifier->editInit(userId), "edit customer init");
}

MusteriDuzenle::~MusteriDuzenle()
{
    // The content holds a raw pointer to the notifier, which still exists at this point. Deleting
    // a child also detaches it from its parent, so QWidget does not delete it again.
    delete m_content;
}

QWidget *createMusteriDuzenle(const QString &userId)
{
    return new MusteriDuzenle(userId);
}

} // namespace musteri
