/*
 * Shows a modal editor for one bank account and sends the edited values to the server. The
 * constructor copies the account into text controllers and two capability flags, and the tick
 * boxes work directly on those flags. `save()` collects them into a form, has it checked against
 * the bank, and sends the result through the notifier; only an accepted update closes the dialog.
 * `show()` creates the dialog, waits until it has finished and then disposes of it.
 */
#include "module/finans/view/widget/banka_hesap_duzenleme_dialog.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/finans/model/bank_rules.h"
#include "module/finans/notifier/page/banka_notifier.h"
#include "module/finans/view/widget/banka_hesaplari_dialog.h"
#include "page/awaited_save.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

Q_LOGGING_CATEGORY(lcFinansAccountEditor, "stravon.finans.banks.editor")

namespace finans {

using core::Lang;

HesapDuzenlemeDialog::HesapDuzenlemeDialog(QWidget *window, BankaNotifier *notifier,
                                           QJsonObject account, QJsonObject bank)
    : core::OverlayDialog(window, true)
    , m_notifier(notifier)
    , m_account(std::move(account))
    , m_bank(std::move(bank))
{
    setObjectName(QStringLiteral("hesapDuzenlemeDialog"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    m_eft = bank::flag(m_account, QStringLiteral("eft"));
    m_pos = bank::flag(m_account, QStringLiteral("pos"));
    const bool bankEft = bank::flag(m_bank, QStringLiteral("eft"));
    const bool bankPos = bank::flag(m_bank, QStringLiteral("pos"));
    // Logs the account's flags as they were stored, before the bank's limits are applied below. An
    // account with EFT on at a bank without EFT is logged as true but saved as false.
    qCDebug(lcFinansAccountEditor)
        << "Banka EFT Desteği:" << bankEft << "Banka POS Desteği:" << bankPos
        << "Hesap EFT:" << m_eft << "Hesap POS:" << m_pos;

    // Leaves 40 pixels of the window free, within 300 to 520: a window of 1000 gives 520, one of
    // 500 gives 460, and one of 320 gives 300 instead of 280. Without a window the result is 480.
    const int width = std::clamp((window ? window->width() : 520) - 40, 300, 520);
    card()->setFixedWidth(width);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(12);
    auto *heading = new QLabel(Lang::txt(QStringLiteral("hesap_duzenle")), card());
    heading->setObjectName(QStringLiteral("hesapDuzenleTitle"));
    heading->setStyleSheet(
        QStringLiteral("font-size:18px;font-weight:700;color:%1;").arg(colors.onSurface.name()));
    column->addWidget(heading);

    // Makes one text field filled from the account value under `key`. The controller belongs to
    // the dialog and the field to the card, so Qt's parent ownership frees both.
    const auto input = [this](const QString &key, const QString &hint, const QString &objectName,
                              bool numeric) {
        auto *controller = new widget::TextController(bank::text(m_account, key), this);
        widget::STextInput::Options options;
        options.hintText = hint;
        // An input method hint asks an on-screen keyboard for digits; it is not in itself a check
        // of the text that `save()` reads.
        if (numeric)
            options.keyboardType = Qt::ImhDigitsOnly;
        auto *field = new widget::STextInput(controller, options, card());
        field->setObjectName(objectName);
        return std::pair{controller, field};
    };
    auto [name, nameField] =
        input(QStringLiteral("accountName"), QStringLiteral("hesap_adi_giriniz"),
              QStringLiteral("duzenleHesapAdi"), false);
    auto [number, numberField] =
        input(QStringLiteral("bankAccountNo"), QStringLiteral("hesap_numarasi_giriniz"),
              QStringLiteral("duzenleHesapNo"), true);
    auto [iban, ibanField] = input(QStringLiteral("bankIban"), QStringLiteral("iban_giriniz"),
                                   QStringLiteral("duzenleIban"), false);
    auto [key, keyField] =
        input(QStringLiteral("bankAccountKey"), QStringLiteral("hesap_anahtari_giriniz"),
              QStringLiteral("duzenleAnahtar"), false);
    // `save()` reads the text from these controllers, so the fields themselves need not be kept.
    m_name = name;
    m_number = number;
    m_iban = iban;
    m_key = key;
    for (QWidget *field : {nameField, numberField, ibanField, keyField})
        column->addWidget(field);

    // Where the bank does not offer a capability the account shows it unticked and saves it off,
    // whatever it held before.
    if (!bankEft)
        m_eft = false;
    if (!bankPos)
        m_pos = false;
    auto *boxes = new QHBoxLayout;
    // Each box gets the address of its flag, and `save()` reads the flag, not the box. The flags
    // are therefore settled above before the boxes are built, and they must stay members of the
    // dialog.
    m_eftBox = bankui::capabilityBox(QStringLiteral("eft_destegi"), bankEft, &m_eft, card());
    m_eftBox->setObjectName(QStringLiteral("duzenleEft"));
    m_posBox = bankui::capabilityBox(QStringLiteral("pos_destegi"), bankPos, &m_pos, card());
    m_posBox->setObjectName(QStringLiteral("duzenlePos"));
    boxes->addWidget(m_eftBox, 1);
    boxes->addWidget(m_posBox, 1);
    column->addLayout(boxes);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = widget::flatButton(Lang::txt(QStringLiteral("iptal")), QColor(0xee, 0xee, 0xee),
                                  QColor(0x42, 0x42, 0x42), card());
    m_cancel->setObjectName(QStringLiteral("duzenleIptal"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    m_save = widget::flatButton(Lang::txt(QStringLiteral("kaydet")), colors.primary,
                                colors.onPrimary, card());
    m_save->setObjectName(QStringLiteral("duzenleKaydet"));
    // The click handler cannot await, so the save runs detached. Passing `this` as the context
    // ends the connection together with the dialog.
    connect(m_save, &QPushButton::clicked, this,
            [this] { core::fireAndForget(save(), "bank account update"); });
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    cardLayout()->addLayout(column);
}

QCoro::Task<> HesapDuzenlemeDialog::save()
{
    // A second call while a request is under way does nothing, even when it does not come from the
    // disabled button. The notifier is held by a guarded pointer and may have been destroyed since
    // the dialog opened.
    if (m_busy || !m_notifier)
        co_return;
    const bank::AccountForm form{
        m_name->text(), m_number->text(), m_iban->text(), m_key->text(), m_eft, m_pos};
    // No value means the form was not accepted; nothing is sent, and the editor stays open with
    // its text untouched.
    const std::optional<BankAccountFields> fields = bank::accountRequest(form, m_bank);
    if (!fields)
        co_return;
    m_notifier->setContext(this);
    // The notifier tells a refusal itself.
    const core::SaveBusy busy{.set = [this](bool on) {
        m_busy = on;
        m_save->setEnabled(!on);
    }};
    // The notifier pointer, the checked fields and the account id are captured by value, so later
    // typing cannot change what is sent.
    auto sending = core::awaitedSave(
        this, busy, [notifier = m_notifier, sent = *fields, accountId = bank::idOf(m_account)] {
            // The argument order differs from that of the form: key, number and IBAN come first,
            // and the name follows the id. Several neighbours are strings, so a swapped pair could
            // compile unnoticed.
            return notifier->bankaHesapGuncelle(sent.accountKey, sent.accountNo, sent.iban,
                                                sent.eft, accountId, sent.name, sent.pos);
        });
    const std::optional<bool> accepted = co_await std::move(sending);
    // A missing result counts the same as false. In both cases nothing after the await touches the
    // dialog; only true closes it.
    if (accepted.value_or(false))
        closeWith(true);
}

QCoro::Task<> HesapDuzenlemeDialog::show(QWidget *context, BankaNotifier *notifier,
                                         QJsonObject account, QJsonObject bank)
{
    // Without a context or a notifier the task completes at once and no dialog is created.
    if (!context || !notifier)
        co_return;
    // The parent window may destroy the dialog while it is open, so it is held by a guarded
    // pointer and tested again after the wait.
    QPointer<HesapDuzenlemeDialog> dialog =
        new HesapDuzenlemeDialog(context->window(), notifier, account, bank);
    // `open()` returns immediately, so the wait for the end is a separate step.
    dialog->open();
    QCoro::Task<int> finished = widget::dialogFinished(dialog.data());
    co_await std::move(finished);
    if (dialog)
        dialog->deleteLater();
}

} // namespace finans
