/*
 * Builds the form for a new customer, has the notifier create the record and closes the page with
 * a result that depends on how it was opened. The page widget sets up one notifier with its
 * branches and starting branch, lays the form over it and then starts the first load, so that form
 * and page share the same state. The chosen branch and the load error decide whether the whole
 * form or just the branch field is built. The coroutines hold QPointers, because the page or the
 * notifier can be destroyed while they wait.
 */
#include "module/musteri/view/page/yeni_musteri_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/model/json_value_text.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/musteri/notifier/new_customer_notifier.h"
#include "module/musteri/view/page/customer_pages.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "widget/branch/branch_notifier.h"

#include <QJsonObject>
#include <QVBoxLayout>

namespace musteri {

namespace {

using core::Lang;

// The parameters are taken by value so that they live in the coroutine's own frame: the page that
// supplied them has already been popped when the profile opens.
QCoro::Task<> newFormOpenProfile(QPointer<QWidget> context, QString objectId, QString title)
{
    if (!context)
        co_return;
    auto opened = core::Manager::openProfilePage(context.data(), objectId, title);
    co_await opened;
}

QCoro::Task<core::RestResult> newFormCreate(QPointer<NewCustomerNotifier> notifier)
{
    // A notifier that is already gone gives a failure with an empty message instead of a call
    // through null.
    if (!notifier)
        co_return core::RestResult::failure(QString());
    auto created = notifier->createCustomer();
    co_return co_await created;
}

} // namespace

MusteriOlusturContent::MusteriOlusturContent(NewCustomerNotifier *notifier, QWidget *parent)
    : CustomerFormContent(notifier, QStringLiteral("kaydet"), parent)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("_MusteriOlusturContent"));
}

// Names the layout that the current state calls for, and buildForm branches on the same key. A
// load error gives "branch-only" even when a branch is selected. A person in the CRM variant gives
// "full|0|1", a company outside it "full|1|0".
QString MusteriOlusturContent::shapeKey() const
{
    if (!m_notifier->selectedBranch || !m_notifier->loadError.isEmpty())
        return QStringLiteral("branch-only");
    return QStringLiteral("full|%1|%2").arg(int(m_notifier->isCompany)).arg(int(m_notifier->isCrm));
}

void MusteriOlusturContent::buildForm(QVBoxLayout *fields, QVBoxLayout *assignments)
{
    CustomerFormParts *p = parts();
    NewCustomerNotifier *n = m_notifier;
    QPointer<NewCustomerNotifier> guard = n;
    // The callback captures the QPointer, not the raw pointer, so a pick that arrives after the
    // notifier has gone is ignored.
    QWidget *branch = p->branchDropDown(true, [guard](core::ServerRecord picked) {
        if (guard)
            core::fireAndForget(guard->setSelectedBranch(std::move(picked)),
                                "new customer branch change");
    });
    if (shapeKey() == QLatin1String("branch-only")) {
        // Until a branch is loaded only the branch can be chosen.
        fields->addWidget(
            formPanel({{p->cell(p->label(QStringLiteral("store"), QStringLiteral("sube"), {}, {},
                                         QStringLiteral("*")),
                                branch),
                        fullSpan()}}));
        return;
    }
    p->buildFieldLines(fields, {.firstLine = {branch, p->accountTypeChoice()}});

    // The member pointers tell each drop-down which list of the notifier it offers and which
    // selection it belongs to, so one lambda serves all the assignment blocks.
    const auto assignment =
        [p](const QString &name, QList<core::ServerRecord> CustomerNotifier::*items,
            Record CustomerNotifier::*selected, const QString &labelField, const QString &caption) {
            return p->stateDropDown(name, items, selected, caption, labelField,
                                    QStringLiteral("secimsiz"));
        };
    // The trainer block is for persons only. A company in the CRM variant therefore gets two
    // blocks, the representative and the lead category.
    if (!n->isCompany) {
        assignments->addWidget(p->assignmentBlock(
            QStringLiteral("fitness_center"), QStringLiteral("antrenor"),
            assignment(QStringLiteral("antrenorDropDown"), &CustomerNotifier::branchAntrenorler,
                       &CustomerNotifier::selectedAntrenor, QStringLiteral("nameSurname"),
                       QStringLiteral("antrenor"))));
    }
    assignments->addWidget(p->assignmentBlock(
        QStringLiteral("support_agent"), QStringLiteral("satis_temsilcisi"),
        assignment(QStringLiteral("temsilciDropDown"), &CustomerNotifier::branchTemsilciler,
                   &CustomerNotifier::selectedTemsilci, QStringLiteral("nameSurname"),
                   QStringLiteral("temsilci"))));
    if (n->isCrm) {
        assignments->addWidget(p->assignmentBlock(
            QStringLiteral("category"), QStringLiteral("lead_kategorisi"),
            assignment(QStringLiteral("leadDropDown"), &CustomerNotifier::categories,
                       &CustomerNotifier::selectedCategory, QStringLiteral("name"),
                       QStringLiteral("lead"))));
    }
}

QString MusteriOlusturContent::loadError() const
{
    return m_notifier->loadError;
}

void MusteriOlusturContent::retry()
{
    // With a branch selected, selecting it again repeats its load. Without one, the whole initial
    // load runs again with the flags the notifier already holds.
    NewCustomerNotifier *n = m_notifier;
    if (n->selectedBranch) {
        core::fireAndForget(n->setSelectedBranch(*n->selectedBranch), "new customer reload");
    } else {
        n->setLoadingStatus(true);
        core::fireAndForget(n->init(n->returnResult, n->isCrm), "new customer reload");
    }
}

bool MusteriOlusturContent::canSave() const
{
    return m_notifier->selectedBranch.has_value();
}

void MusteriOlusturContent::save()
{
    // Drops a second tap while a save or load is running. A QCoro task runs at once up to its
    // first suspension, so runSave has raised the loading flag before this method returns.
    if (m_notifier->isLoading())
        return;
    core::fireAndForget(runSave(), "new customer save");
}

QCoro::Task<> MusteriOlusturContent::runSave()
{
    // Both pointers are tested again after the wait, before any member is touched, since the page
    // may have been closed meanwhile.
    QPointer<MusteriOlusturContent> self = this;
    QPointer<NewCustomerNotifier> n = m_notifier;
    n->setLoadingStatus(true);
    core::RestResult result;
    try {
        auto creating = newFormCreate(n);
        result = co_await creating;
    } catch (const std::exception &error) {
        if (!self || !n)
            co_return;
        n->setLoadingStatus(false);
        core::MessageDialog::show(error);
        co_return;
    }
    if (!self || !n)
        co_return;
    n->setLoadingStatus(false);

    const QJsonObject object = result.result.toObject();
    const QString objectId = core::jsonValueText(object.value(QStringLiteral("objectId")));
    // True when the opener expects the created record itself instead of a plain true.
    const bool handBack = n->returnResult || n->isCrm;
    // The server took the record but named none: saving again would create it twice, so the
    // form is not left open for that.
    const bool createdWithoutId =
        objectId.isEmpty() &&
        (result.success || result.rawData.toObject().value(QStringLiteral("success")).toBool());
    // A reply counts as created when either flag says so: with an empty objectId, result.success
    // false and "success": true in the raw data, this branch is still taken. It must come before
    // the plain failure check below, which would keep the form open. An opener waiting for a
    // record gets an empty QVariant, as there is no id to hand back.
    if (createdWithoutId) {
        core::MessageDialog::show(
            result.success ? Lang::txt(QStringLiteral("musteri_kaydi_numarasiz"))
                           : result.messageOr(Lang::txt(QStringLiteral("musteri_kaydi_numarasiz"))),
            core::MessageDialogType::alert);
        core::Navigator::popFrom(this, handBack ? QVariant() : QVariant(true));
        co_return;
    }
    // Nothing is popped here, so the entries stay in the form for another attempt.
    if (!result.success) {
        core::MessageDialog::show(result);
        co_return;
    }
    if (handBack) {
        core::Navigator::popFrom(this, QVariant(object));
        co_return;
    }
    // This page leaves first, so that the profile opens where it stood.
    QPointer<QWidget> where = core::Navigator::of(this);
    const QString title = object.value(QStringLiteral("nameSurname")).toString();
    core::Navigator::popFrom(this, QVariant(true));
    // Passes the navigator found before the pop, because this page is no longer in place to look
    // it up from.
    core::fireAndForget(newFormOpenProfile(where, objectId, title), "open new member profile");
}

// ---------------------------------------------------------------------------------------------

YeniMusteri::YeniMusteri(bool returnResult, bool isCrm, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new NewCustomerNotifier(this))
{
    setObjectName(QStringLiteral("YeniMusteri"));
    // The branch chosen in the app bar is the form's default; with no choice there, the one
    // branch of a single-branch list.
    if (widget::BranchNotifier *branches = branch::branchNotifier()) {
        m_notifier->branches = branches->tesisler();
        if (const std::optional<core::ServerRecord> &current = branches->tesis()) {
            // Takes the matching record from the offered list, compared by objectId. If the app
            // bar's branch is not in that list, nothing is selected here.
            for (const core::ServerRecord &offered : std::as_const(m_notifier->branches)) {
                if (offered.objectId() == current->objectId())
                    m_notifier->selectedBranch = offered;
            }
        }
    }
    // With two or more branches and no match the selection stays empty, and the form starts with
    // the branch field alone.
    if (!m_notifier->selectedBranch && m_notifier->branches.size() == 1)
        m_notifier->selectedBranch = m_notifier->branches.constFirst();

    // The branches and the selection must be set before this point, since sync shows the form from
    // the notifier's present state, ahead of the first load.
    m_content = new MusteriOlusturContent(m_notifier, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_content);
    m_content->sync();
    core::fireAndForget(m_notifier->init(returnResult, isCrm), "new customer init");
}

YeniMusteri::~YeniMusteri()
{
    // The notifier was created first, so Qt's own child cleanup would delete it before the form
    // that holds a raw pointer to it. Deleting the form here also removes it from the child list,
    // so it is not deleted twice.
    delete m_content;
}

// The page is returned without a parent, so the caller has to give it one or delete it.
QWidget *createYeniMusteri(bool returnResult, bool isCrm)
{
    return new YeniMusteri(returnResult, isCrm);
}

} // namespace musteri
