/*
 * Builds the cashier-account panel and runs its form. A click on the button starts `openForm`,
 * which copies the signed-in user's record, opens the editor and waits for its answer; `onSaved`
 * follows only a successful save. The administrator test is made once, in the constructor, so a
 * change of user or rights needs a new panel.
 */
#include "module/market/public/hesap_bilgileri_fix.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/market/view/widget/kasiyer_ekle_form.h"
#include "template/theme/s_alert.h"
#include "widget/display/page_parts.h"
#include "widget/style/style.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace market {

using core::Lang;

HesapBilgileriFix::HesapBilgileriFix(std::function<void()> onSaved, KasiyerEkleForm::Calls calls,
                                     QWidget *parent)
    : QWidget(parent)
    , m_onSaved(std::move(onSaved))
    , m_calls(std::move(calls))
{
    setObjectName(QStringLiteral("hesapBilgileriFix"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The layout is already set here, so other users get a valid widget with no margins and no
    // content.
    if (!core::AccountService::isAdmin())
        return;
    column->setSpacing(10);
    auto *alert = new tmpl::SAlert(Lang::txt(QStringLiteral("hesap_bilgileri_tanimlanmamis")),
                                   tmpl::AlertType::warning, this);
    alert->setObjectName(QStringLiteral("hesapBilgileriAlert"));
    column->addWidget(alert);
    const QColor primary = widget::style::scheme().primary;
    QPushButton *button = widget::flatButton(Lang::txt(QStringLiteral("hesap_bilgileri_tanimla")),
                                             Qt::transparent, primary, this, QStringLiteral("add"));
    button->setObjectName(QStringLiteral("hesapBilgileriTanimla"));
    const QPointer<HesapBilgileriFix> self(this);
    connect(button, &QPushButton::clicked, this, [self] {
        if (self)
            core::fireAndForget(self->openForm(), "cashier account form");
    });
    column->addWidget(button, 0, Qt::AlignHCenter);
    m_button = button;
    // Keeps the panel from growing taller than its content when the surrounding layout has height
    // to spare.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QCoro::Task<> HesapBilgileriFix::openForm()
{
    const QPointer<HesapBilgileriFix> self(this);
    const auto &account = core::AppContext::instance().currentAccount;
    if (!account)
        co_return;
    // Copied before the wait, because `account` refers to shared application state that can change
    // while the form is open.
    const core::ServerRecord user = account->userData;
    const QList<core::ServerRecord> branches = kasiyerBranches();
    const KasiyerEkleForm::Calls calls = m_calls;
    QCoro::Task<bool> editing = openKasiyerEditor(
        this, [user, branches, calls] { return new KasiyerEkleForm(user, branches, calls); },
        user.get(QStringLiteral("uname")).toString(), QStringLiteral("yeni_hesap_bilgileri"));
    // The panel can be deleted during this wait, so `self` has to be tested before the member
    // `m_onSaved` is touched.
    const bool saved = co_await std::move(editing);
    // The till loads its start-up data again.
    if (self && saved && m_onSaved)
        m_onSaved();
}

QWidget *createHesapBilgileriFix(std::function<void()> onSaved, QWidget *parent)
{
    return new HesapBilgileriFix(std::move(onSaved), {}, parent);
}

} // namespace market
