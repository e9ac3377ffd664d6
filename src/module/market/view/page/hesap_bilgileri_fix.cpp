#include "module/market/public/hesap_bilgileri_fix.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_state.h"
#include "module/market/view/widget/kasiyer_ekle_form.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "template/theme/s_alert.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace market {

namespace {

Q_LOGGING_CATEGORY(lcHesapFix, "stravon.market.kasiyer")

using core::Lang;

// Label key and server key of each binding drop-down, in the order of the form.
struct HbfBinding
{
    const char *labelKey;
    const char *recordLabel;
};
constexpr HbfBinding kHbfBindings[] = {
    {"kasa", "name"}, {"hesap_adi", "accountName"}, {"depo_adi", "depoAdi"}};

// Flag key and checkbox label key, in the order of the checkboxes.
constexpr std::pair<const char *, const char *> kHbfFlags[] = {
    {"aboneArama", "abone_arama"},       {"nakitTahsilat", "nakit_tahsilat"},
    {"kkTahsilat", "kk_tahsilat"},       {"sanalCuzdanTahsilat", "sanal_cuzdan_tahsilat"},
    {"cariTahsilat", "cari_tahsilat"},   {"kuponKullanimi", "kupon_kullanimi"},
    {"puanKullanimi", "puan_kullanimi"}, {"indirimYapabilir", "indirim_yapabilir"},
};

// Writes why a call failed; a plain function, so coroutines keep no logging state in their frame.
void hbfLogFailure(const char *what, const QString &error)
{
    qCWarning(lcHesapFix).noquote()
        << QStringLiteral("[Market] %1 failed: %2").arg(QLatin1String(what), error);
}

// A labelled field of the form: the caption above the control, both as wide as the column.
QWidget *hbfField(const QString &caption, QWidget *control, QWidget *parent)
{
    auto *field = new QWidget(parent);
    auto *column = new QVBoxLayout(field);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QLabel *label =
        widget::textLabel(caption, 13, true, widget::style::scheme().textColor(), field);
    label->setAlignment(widget::lineStart());
    column->addWidget(label);
    control->setMinimumHeight(40);
    column->addWidget(control);
    return field;
}

core::OverlayDialog *hbfDialogOf(QWidget *widget)
{
    for (QWidget *at = widget; at; at = at->parentWidget()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(at))
            return dialog;
    }
    return nullptr;
}

} // namespace

// ----- Server calls ----------------------------------------------------------------------------

KasiyerEkleForm::Calls KasiyerEkleForm::Calls::server()
{
    Calls calls;
    calls.prepare = [](std::optional<QString> branch) -> QCoro::Task<core::RestResult> {
        MarketKasiyerApi api;
        QCoro::Task<core::RestResult> call = api.kasiyerEkleHazirlik(std::move(branch));
        core::RestResult result = co_await std::move(call);
        co_return result;
    };
    calls.create = [](QString userId, std::optional<QString> branch, KasiyerBindings bindings,
                      KasiyerFlags flags) -> QCoro::Task<core::RestResult> {
        MarketKasiyerApi api;
        QCoro::Task<core::RestResult> call =
            api.kasiyerEkle(std::move(userId), std::move(branch), bindings, flags);
        core::RestResult result = co_await std::move(call);
        co_return result;
    };
    return calls;
}

// ----- The form --------------------------------------------------------------------------------

const QStringList &KasiyerEkleForm::flagKeys()
{
    static const QStringList keys = [] {
        QStringList list;
        for (const auto &flag : kHbfFlags)
            list.append(QLatin1String(flag.first));
        return list;
    }();
    return keys;
}

KasiyerEkleForm::KasiyerEkleForm(core::ServerRecord user, QList<core::ServerRecord> branches,
                                 Calls calls, QWidget *parent)
    : QWidget(parent)
    , m_user(std::move(user))
    , m_branches(std::move(branches))
    , m_calls(calls.prepare && calls.create ? std::move(calls) : Calls::server())
{
    setObjectName(QStringLiteral("kasiyerEkleForm"));
    m_stack = new QStackedLayout(this);

    m_branchPage = new QWidget(this);
    auto *branchColumn = new QVBoxLayout(m_branchPage);
    branchColumn->setContentsMargins(24, 24, 24, 24);
    widget::SParseDropDown::Options options;
    options.hepsiEkle = false;
    options.useBorder = true;
    const QPointer<KasiyerEkleForm> self(this);
    m_branchDropDown = new widget::SParseDropDown(
        m_branches, QStringLiteral("branchName"),
        [self](std::optional<core::ServerRecord> chosen) {
            if (self)
                self->chooseBranch(std::move(chosen));
        },
        options);
    m_branchDropDown->setObjectName(QStringLiteral("kasiyerBranch"));
    QWidget *branchField =
        hbfField(Lang::txt(QStringLiteral("sube")), m_branchDropDown, m_branchPage);
    branchField->setFixedWidth(320);
    branchColumn->addStretch(1);
    branchColumn->addWidget(branchField, 0, Qt::AlignCenter);
    branchColumn->addStretch(1);
    m_stack->addWidget(m_branchPage);

    m_busyPage = widget::loadingPanel(QString(), this);
    m_busyPage->setObjectName(QStringLiteral("kasiyerBusy"));
    m_stack->addWidget(m_busyPage);

    m_footer = new QWidget;
    auto *footerRow = new QHBoxLayout(m_footer);
    footerRow->setContentsMargins(12, 8, 12, 8);
    widget::SButton::Options saveOptions;
    saveOptions.onTab = [self] {
        if (self)
            core::fireAndForget(self->save(), "cashier account save");
    };
    saveOptions.iconData = widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("save"))};
    m_save = new widget::SButton(Lang::txt(QStringLiteral("kaydet")), saveOptions, m_footer);
    m_save->setObjectName(QStringLiteral("kasiyerSave"));
    footerRow->addStretch(1);
    footerRow->addWidget(m_save);
    footerRow->addStretch(1);

    showStage(Stage::branchChoice);
}

KasiyerEkleForm::~KasiyerEkleForm()
{
    // The footer went to the dialog unless nobody took it.
    if (m_footer && !m_footer->parent())
        delete m_footer;
}

QWidget *KasiyerEkleForm::takeFooter()
{
    return m_footer;
}

widget::SParseDropDown *KasiyerEkleForm::bindingDropDown(const QString &labelKey) const
{
    return m_bindingDropDowns.value(labelKey);
}

widget::SCheckbox *KasiyerEkleForm::flagBox(const QString &flagKey) const
{
    return m_flagBoxes.value(flagKey);
}

bool &KasiyerEkleForm::flagRef(const QString &key)
{
    if (key == QLatin1String("aboneArama"))
        return m_flags.aboneArama;
    if (key == QLatin1String("nakitTahsilat"))
        return m_flags.nakitTahsilat;
    if (key == QLatin1String("kkTahsilat"))
        return m_flags.kkTahsilat;
    if (key == QLatin1String("sanalCuzdanTahsilat"))
        return m_flags.sanalCuzdanTahsilat;
    if (key == QLatin1String("cariTahsilat"))
        return m_flags.cariTahsilat;
    if (key == QLatin1String("kuponKullanimi"))
        return m_flags.kuponKullanimi;
    if (key == QLatin1String("puanKullanimi"))
        return m_flags.puanKullanimi;
    return m_flags.indirimYapabilir;
}

void KasiyerEkleForm::showStage(Stage stage)
{
    m_stage = stage;
    switch (stage) {
    case Stage::branchChoice:
        m_stack->setCurrentWidget(m_branchPage);
        break;
    case Stage::preparing:
    case Stage::saving:
        m_stack->setCurrentWidget(m_busyPage);
        break;
    case Stage::form:
        if (m_formPage)
            m_stack->setCurrentWidget(m_formPage);
        break;
    }
    if (m_save)
        m_save->setEnabled(stage == Stage::form);
}

void KasiyerEkleForm::chooseBranch(std::optional<core::ServerRecord> branch)
{
    // The branch is fixed once its lists are asked for.
    if (!branch || m_stage != Stage::branchChoice)
        return;
    m_branch = std::move(branch);
    showStage(Stage::preparing);
    core::fireAndForget(prepare(m_branch->objectId()), "cashier account preparation");
}

QCoro::Task<> KasiyerEkleForm::prepare(QString branchId)
{
    const QPointer<KasiyerEkleForm> self(this);
    core::RestResult result;
    QString error;
    KasiyerChoices choices;
    try {
        QCoro::Task<core::RestResult> call = m_calls.prepare(branchId);
        result = co_await std::move(call);
        if (result.success)
            choices = MarketKasiyerApi::choicesOf(result);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    if (!error.isEmpty() || !result.success) {
        // Back to the branch, so the user may try again or close the dialog.
        if (!error.isEmpty()) {
            hbfLogFailure("cashier preparation", error);
            core::MessageDialog::show(QVariant(error));
        } else {
            core::MessageDialog::show(result);
        }
        m_branch.reset();
        m_branchDropDown->rebuild(m_branches, std::nullopt);
        showStage(Stage::branchChoice);
        co_return;
    }
    m_choices = std::move(choices);
    m_bindings = {};
    delete m_formPage;
    m_formPage = buildForm();
    m_stack->addWidget(m_formPage);
    showStage(Stage::form);
}

QWidget *KasiyerEkleForm::buildForm()
{
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("kasiyerForm"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);
    m_bindingDropDowns.clear();
    m_flagBoxes.clear();
    const QPointer<KasiyerEkleForm> self(this);

    for (const HbfBinding &binding : kHbfBindings) {
        const QString labelKey = QLatin1String(binding.labelKey);
        const QList<core::ServerRecord> *items = &m_choices.kasalar;
        std::optional<QString> KasiyerBindings::*target = &KasiyerBindings::kasaId;
        if (labelKey == QLatin1String("hesap_adi")) {
            items = &m_choices.bankaHesaplari;
            target = &KasiyerBindings::bankAccountId;
        } else if (labelKey == QLatin1String("depo_adi")) {
            items = &m_choices.depolar;
            target = &KasiyerBindings::depoId;
        }
        widget::SParseDropDown::Options options;
        options.hepsiEkle = false;
        options.useBorder = true;
        const QList<core::ServerRecord> list = *items;
        auto holder = std::make_shared<QPointer<widget::SParseDropDown>>();
        // The choice is stored, then the control is built again with it once the drop-down's
        // own signal has returned.
        auto onChange = [self, holder, list, target](std::optional<core::ServerRecord> chosen) {
            if (!self)
                return;
            self->m_bindings.*target =
                chosen ? std::optional<QString>(chosen->objectId()) : std::nullopt;
            const QPointer<widget::SParseDropDown> guard = *holder;
            QTimer::singleShot(0, guard, [guard, list, chosen] {
                if (guard)
                    guard->rebuild(list, chosen);
            });
        };
        auto *dropDown = new widget::SParseDropDown(list, QLatin1String(binding.recordLabel),
                                                    std::move(onChange), options);
        *holder = dropDown;
        dropDown->setObjectName(QStringLiteral("kasiyer_") + labelKey);
        m_bindingDropDowns.insert(labelKey, dropDown);
        column->addWidget(hbfField(Lang::txt(labelKey), dropDown, content));
    }

    for (const auto &flag : kHbfFlags) {
        const QString key = QLatin1String(flag.first);
        widget::SCheckbox::Options options;
        options.label = Lang::txt(QLatin1String(flag.second));
        auto *box = new widget::SCheckbox(
            [self, key](bool value) {
                if (!self)
                    return;
                self->flagRef(key) = value;
                if (widget::SCheckbox *shown = self->m_flagBoxes.value(key))
                    shown->setValue(value);
            },
            flagRef(key), options);
        box->setObjectName(QStringLiteral("kasiyerFlag_") + key);
        m_flagBoxes.insert(key, box);
        column->addWidget(box);
    }
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

QCoro::Task<> KasiyerEkleForm::save()
{
    if (m_stage != Stage::form || !m_branch || !m_bindings.complete())
        co_return;
    const QPointer<KasiyerEkleForm> self(this);
    const auto create = m_calls.create;
    const QString userId = m_user.objectId();
    const std::optional<QString> branchId = m_branch->objectId();
    const KasiyerBindings bindings = m_bindings;
    const KasiyerFlags flags = m_flags;
    // A refusal brings the form back with every value kept; a save closes the dialog.
    const core::SaveBusy busy{
        .set = [self](bool on) { self->showStage(on ? Stage::saving : Stage::form); },
        .keepOnSuccess = true};
    const core::SaveFailure failure{.seen = [](const QString &text, bool thrown) {
        if (thrown)
            hbfLogFailure("cashier account save", text);
    }};
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, busy,
        [create, userId, branchId, bindings, flags] {
            return create(userId, branchId, bindings, flags);
        },
        failure);
    const std::optional<core::RestResult> saved = co_await std::move(saving);
    if (!self || !saved)
        co_return;
    core::MessageDialog::show(QVariant(Lang::txt(QStringLiteral("kasiyer_eklendi"))),
                              core::MessageDialogType::success);
    emit created();
    if (core::OverlayDialog *dialog = hbfDialogOf(this))
        dialog->closeWith(true);
}

// ----- The panel -------------------------------------------------------------------------------

HesapBilgileriFix::HesapBilgileriFix(std::function<void()> onSaved, KasiyerEkleForm::Calls calls,
                                     QWidget *parent)
    : QWidget(parent)
    , m_onSaved(std::move(onSaved))
    , m_calls(std::move(calls))
{
    setObjectName(QStringLiteral("hesapBilgileriFix"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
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
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QCoro::Task<> HesapBilgileriFix::openForm()
{
    const QPointer<HesapBilgileriFix> self(this);
    const auto &account = core::AppContext::instance().currentAccount;
    if (!account)
        co_return;
    const core::ServerRecord user = account->userData;
    QList<core::ServerRecord> branches;
    if (widget::BranchNotifier *state = branch::branchNotifier())
        branches = state->tesisler();

    auto form = std::make_shared<QPointer<KasiyerEkleForm>>();
    core::DialogOptions options;
    options.title = user.get(QStringLiteral("uname")).toString();
    options.subTitle = Lang::txt(QStringLiteral("yeni_hesap_bilgileri"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("point_of_sale"), Qt::white, 24);
    options.constraints = QSize(560, 640);
    options.scrollable = false;
    options.onBottomWidget = [form](core::Context, core::DialogRefresh) -> QWidget * {
        return *form ? (*form)->takeFooter() : new QWidget;
    };
    const KasiyerEkleForm::Calls calls = m_calls;
    core::DialogBodyBuilder body = [form, user, branches, calls](core::Context,
                                                                 core::DialogRefresh) -> QWidget * {
        auto *built = new KasiyerEkleForm(user, branches, calls);
        *form = built;
        return built;
    };
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(std::move(body), this, options);
    const QVariant result = co_await std::move(dialog);
    if (!self)
        co_return;
    if (result.typeId() == QMetaType::Bool && result.toBool() && m_onSaved)
        m_onSaved();
}

QWidget *createHesapBilgileriFix(std::function<void()> onSaved, QWidget *parent)
{
    return new HesapBilgileriFix(std::move(onSaved), {}, parent);
}

} // namespace market
