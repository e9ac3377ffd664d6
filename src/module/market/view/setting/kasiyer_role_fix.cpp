/*
 * Shows a staff user's cashier definitions and lets them be added, edited and deleted. The
 * constructor reads the definitions from the user's record and builds the content once; nothing
 * here updates the list in place. The create, edit and remove coroutines each wait for their
 * dialog or call, and only on success run refresh, which by default makes the surrounding
 * permission editor fetch again. For a user who is neither admin nor cashier the widget stays
 * empty.
 */
#include "module/market/view/setting/kasiyer_role_fix.h"

#include "core/api/api_request.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/brinvale/public/permission_tab.h"
#include "module/market/view/widget/kasiyer_card.h"
#include "template/theme/s_alert.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/style/style.h"

#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace market {

using core::Lang;

// A missing or non-array field gives an empty list, which the constructor answers with the
// warning.
QList<core::ServerRecord> KasiyerRoleFix::definitionsOf(const core::ServerRecord &staffUser)
{
    QList<core::ServerRecord> definitions;
    for (const QJsonValue entry : staffUser.get(QStringLiteral("kasiyerSubeleri")).toArray()) {
        const QJsonObject json = entry.toObject();
        // Only objects with a textual "__className" become records. In ["abc", {"__className":
        // "X"}] the first entry turns into an empty object and is skipped, the second is kept.
        if (json.value(QStringLiteral("__className")).isString())
            definitions.append(core::ProviderController::toParseObject(json));
    }
    return definitions;
}

KasiyerRoleFix::KasiyerRoleFix(core::ServerRecord staffUser, KasiyerEkleForm::Calls calls,
                               KasiyerSilCall remove, Refresh refresh, QWidget *parent)
    : QWidget(parent)
    , m_user(std::move(staffUser))
    , m_calls(std::move(calls))
    , m_remove(remove ? std::move(remove) : kasiyerSilCall())
    , m_refresh(std::move(refresh))
{
    setObjectName(QStringLiteral("kasiyerRoleFix"));
    // The default looks up the editor from the page at the time of the call, and does nothing when
    // none is found.
    if (!m_refresh) {
        m_refresh = [](QWidget *page) {
            if (brinvale::ProfileYetkiNotifier *editor = brinvale::ProfileYetkiNotifier::of(page))
                core::fireAndForget(editor->fetch(), "cashier role reload");
        };
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // Returns before any child is made, leaving only the empty layout.
    if (!m_user.get(QStringLiteral("isAdmin")).toBool(false) &&
        !m_user.get(QStringLiteral("isCashier")).toBool(false))
        return;
    m_definitions = definitionsOf(m_user);

    m_bar = widget::busyBar(QStringLiteral("kasiyerRoleBusy"), this,
                            widget::BusyBarLook().withoutSpace());
    column->addWidget(m_bar);
    if (m_definitions.isEmpty()) {
        auto *alert = new tmpl::SAlert(Lang::txt(QStringLiteral("hesap_bilgileri_tanimlanmamis")),
                                       tmpl::AlertType::warning, this);
        alert->setObjectName(QStringLiteral("kasiyerRoleWarning"));
        column->addWidget(alert);
        m_warning = alert;
    }
    const QColor primary = widget::style::scheme().primary;
    QPushButton *button = widget::flatButton(Lang::txt(QStringLiteral("hesap_bilgileri_tanimla")),
                                             Qt::transparent, primary, this, QStringLiteral("add"));
    button->setObjectName(QStringLiteral("kasiyerRoleTanimla"));
    // The button, the card and the delete call keep callbacks, so they share a guarded pointer
    // that is checked before each use.
    const QPointer<KasiyerRoleFix> self(this);
    connect(button, &QPushButton::clicked, this, [self] {
        if (self)
            core::fireAndForget(self->create(), "cashier role create");
    });
    column->addWidget(button, 0, Qt::AlignLeft);
    m_define = button;
    const QList<KasiyerGroup> groups = groupKasiyerler(m_definitions);
    // constFirst must not be called on an empty list. Only the first group gets a card.
    if (!groups.isEmpty()) {
        m_card = new KasiyerCard(
            groups.constFirst(), false,
            [self](const core::ServerRecord &definition) {
                if (self)
                    core::fireAndForget(self->edit(definition), "cashier role edit");
            },
            [self](const core::ServerRecord &definition) {
                if (self)
                    core::fireAndForget(self->remove(definition), "cashier role delete");
            },
            this);
        column->addWidget(m_card);
    }
    // Comes after the children exist, so that the bar starts hidden and the warning or the card
    // visible.
    setLoading(false);
}

// The bar is shown exactly when the warning and the card are not; the add button stays visible
// throughout. The checks are needed because the warning exists only without definitions and the
// card only with a group.
void KasiyerRoleFix::setLoading(bool loading)
{
    m_loading = loading;
    if (m_bar)
        m_bar->setVisible(loading);
    if (m_warning)
        m_warning->setVisible(!loading);
    if (m_card)
        m_card->setVisible(!loading);
}

void KasiyerRoleFix::refresh()
{
    m_refresh(this);
}

QCoro::Task<> KasiyerRoleFix::create()
{
    const QPointer<KasiyerRoleFix> self(this);
    // The form factory works on these copies and not on members, so it doesn't depend on this
    // widget still being alive when it is called.
    const core::ServerRecord user = m_user;
    const QList<core::ServerRecord> branches = kasiyerBranches();
    const KasiyerEkleForm::Calls calls = m_calls;
    QCoro::Task<bool> editing = openKasiyerEditor(
        this, [user, branches, calls] { return new KasiyerEkleForm(user, branches, calls); },
        user.get(QStringLiteral("uname")).toString(), QStringLiteral("yeni_kasiyer"));
    const bool saved = co_await std::move(editing);
    // A closed editor without a save reloads nothing.
    if (self && saved)
        refresh();
}

// The definition is taken by value: the card passes a reference, and the coroutine's own copy
// stays valid while the editor is open.
QCoro::Task<> KasiyerRoleFix::edit(core::ServerRecord definition)
{
    const QPointer<KasiyerRoleFix> self(this);
    const QList<core::ServerRecord> branches = kasiyerBranches();
    const KasiyerEkleForm::Calls calls = m_calls;
    QCoro::Task<bool> editing = openKasiyerEditor(
        this,
        [definition, branches, calls] {
            return KasiyerEkleForm::editing(definition, branches, calls);
        },
        m_user.get(QStringLiteral("uname")).toString(), QStringLiteral("kasiyer_duzenle"));
    const bool saved = co_await std::move(editing);
    if (self && saved)
        refresh();
}

QCoro::Task<> KasiyerRoleFix::remove(core::ServerRecord definition)
{
    const QPointer<KasiyerRoleFix> self(this);
    // The busy callback swaps the content for the bar during the deletion, and may fire after the
    // widget is gone.
    QCoro::Task<bool> deleting =
        deleteKasiyerDefinition(this, definition.objectId(), m_remove, [self](bool busy) {
            if (self)
                self->setLoading(busy);
        });
    const bool deleted = co_await std::move(deleting);
    if (!self || !deleted)
        co_return;
    // Brings the content back whatever the busy callback last set, before the reload is requested.
    setLoading(false);
    refresh();
}

QWidget *createKasiyerRoleFix(const core::ServerRecord &staffUser)
{
    return new KasiyerRoleFix(staffUser);
}

} // namespace market
