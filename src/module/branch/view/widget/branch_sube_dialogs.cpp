/*
 * Builds the create and edit forms for a branch on a shared dialog base that supplies title,
 * scrolling fields, footer and the submit sequence. A subclass constructor adds its fields under
 * fixed names and then the footer; its submit reads them back through those names, checks the
 * required ones and passes a notifier call to the base. The base blocks the buttons while that
 * call runs, reports the outcome in the snackbar and closes the dialog with the result. The static
 * show functions open a dialog and wait until it has finished.
 */
#include "module/branch/view/widget/branch_sube_dialogs.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/notifier/branch_sube_notifier.h"
#include "page/awaited_save.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QJsonValue>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace branch {

using core::Lang;

namespace {

constexpr int kDialogWidth = 500;
// Upper bound for the minimum height of the scroll area, not for the fields themselves: taller
// content scrolls.
constexpr int kMaxFieldsHeight = 520;

// Gives a JSON value as field text whether it is stored as a number or as a string. A missing key,
// null or a bool gives an empty string, since QJsonValue::toString() has no text for them.
QString mapText(const QJsonObject &map, const QString &key)
{
    const QJsonValue value = map.value(key);
    if (value.isDouble()) {
        // Whole numbers are printed as integers, so 120.0 becomes "120" and 1500000 does not turn
        // into "1.5e+06", which the default double format would give; 12.5 stays "12.5".
        const double number = value.toDouble();
        return number == qint64(number) ? QString::number(qint64(number)) : QString::number(number);
    }
    return value.toString();
}

// Runs `operation` and tells its outcome in the snackbar, which stands over the page: also once
// the dialog that asked has gone.
QCoro::Task<bool> subeToldOutcome(std::function<QCoro::Task<bool>()> operation,
                                  SnackbarFunction snackbar, QString successKey, QString failureKey)
{
    // `operation` is a by-value parameter and so lives in this coroutine's frame. That matters
    // because the operations passed in are coroutine lambdas: their captures belong to the
    // function object, which has to outlive the await.
    QCoro::Task<bool> call = operation();
    const bool done = co_await std::move(call);
    // Success passes no colour and leaves the choice to the snackbar; failure asks for red.
    if (snackbar)
        snackbar(done ? successKey : failureKey,
                 done ? std::nullopt : std::optional<QColor>(tmpl::Template::colorRed()));
    co_return done;
}

} // namespace

// Shows the dialog without a nested event loop and resumes with its result code once it has
// finished. The caller hands over the dialog: it is scheduled for deletion here.
QCoro::Task<int> execDialog(QPointer<QDialog> dialog)
{
    dialog->open();
    const int code = co_await widget::dialogFinished(dialog.data());
    // The dialog may have been destroyed during the await, for instance together with its parent
    // window; the QPointer is null then and there is nothing left to delete.
    if (dialog)
        dialog->deleteLater();
    co_return code;
}

// ---- SubeFormDialog ------------------------------------------------------------------------

SubeFormDialog::SubeFormDialog(QWidget *window, BranchSubeNotifier &notifier,
                               SnackbarFunction snackbar, const QString &titleKey,
                               const QString &icon)
    : core::OverlayDialog(window, false)
    , m_notifier(&notifier)
    , m_snackbar(std::move(snackbar))
{
    // Title and scroll area go into the card here, and addFooter() appends the buttons below them.
    // The field column starts empty and is filled by the subclass through addRow().
    const auto &colors = tmpl::getColors();
    auto *title = new QWidget(card());
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(20, 16, 20, 8);
    auto *iconLabel = new QLabel(title);
    iconLabel->setPixmap(tmpl::MaterialIcon::pixmap(icon, colors.primary, 24, devicePixelRatioF()));
    titleRow->addWidget(iconLabel);
    auto *titleText = new QLabel(Lang::txt(titleKey), title);
    titleText->setObjectName(QStringLiteral("dialogTitle"));
    titleText->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    titleRow->addWidget(titleText, 1);
    cardLayout()->addWidget(title);

    auto *scroll = new QScrollArea(card());
    m_scroll = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget(scroll);
    // With a fixed content width and no horizontal scroll bar, the fields need their full width
    // visible; addFooter() reserves it, plus room for the vertical bar.
    m_content->setFixedWidth(kDialogWidth);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(20, 8, 20, 8);
    column->setSpacing(12);
    scroll->setWidget(m_content);
    cardLayout()->addWidget(scroll, 1);
}

// Creates an input and registers it under `name`, the key by which values() finds its text; a name
// that values() does not ask for is never read there. The object name is derived from it:
// "branchCode" gives "branchCodeInput". The input is not in the layout yet, so the result has to
// go to addRow().
widget::STextInput *SubeFormDialog::addField(const QString &name, const QString &hintKey,
                                             const QString &value, bool numeric, bool phone,
                                             int lines)
{
    auto *controller = new widget::TextController(value, this);
    widget::STextInput::Options options;
    options.hintText = hintKey;
    options.numberInput = numeric;
    if (phone)
        options.keyboardType = Qt::ImhDialableCharactersOnly;
    // Above one line the input starts at two and grows up to `lines`: 3 gives a minimum of 2 and a
    // maximum of 3.
    if (lines > 1) {
        options.minLine = 2;
        options.maxLine = lines;
    }
    auto *input = new widget::STextInput(controller, options, m_content);
    input->setObjectName(name + QStringLiteral("Input"));
    m_fields.insert(name, controller);
    m_inputs.insert(name, input);
    return input;
}

// Appends one input over the full width, or two that share the row equally when `second` is given.
void SubeFormDialog::addRow(QWidget *first, QWidget *second)
{
    // The cast holds because the constructor gives m_content a QVBoxLayout; another layout type
    // there would break it.
    auto *column = static_cast<QVBoxLayout *>(m_content->layout());
    if (!second) {
        column->addWidget(first);
        return;
    }
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(first, 1);
    row->addWidget(second, 1);
    column->addLayout(row);
}

// Has to be called once, after the last addRow(): the scroll area's minimum height is measured
// from the fields present at that moment. Fields 400 high give a minimum of 400, fields 700 high
// give 520 and scroll. It also creates the two buttons that runSubmit() switches, so no submit may
// run before it.
void SubeFormDialog::addFooter(const QString &submitKey)
{
    auto *footer = new QWidget(card());
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(20, 8, 20, 16);
    row->addStretch(1);
    m_cancel = new QPushButton(Lang::txt(QStringLiteral("iptal")), footer);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        // While a save runs, cancelling through this button is ignored, so the dialog stays open
        // to receive the result.
        if (!m_busy)
            reject();
    });
    row->addWidget(m_cancel);
    m_submit = new QPushButton(Lang::txt(submitKey), footer);
    m_submit->setObjectName(QStringLiteral("submitButton"));
    // As the default button it is also triggered by Enter in the dialog.
    m_submit->setDefault(true);
    connect(m_submit, &QPushButton::clicked, this, [this] {
        if (!m_busy)
            submit();
    });
    row->addWidget(m_submit);
    cardLayout()->addWidget(footer);
    // The fields scroll only when the window is too low for all of them.
    m_scroll->setMinimumSize(kDialogWidth + m_scroll->verticalScrollBar()->sizeHint().width(),
                             std::min(m_content->sizeHint().height(), kMaxFieldsHeight));
}

// Collects the typed text as it stands, untrimmed. A field the dialog never added yields an empty
// string, so in the edit form branchCode and prefixCode are empty here.
SubeFormValues SubeFormDialog::values() const
{
    const auto text = [this](const char *name) {
        const widget::TextController *controller = m_fields.value(QLatin1String(name));
        return controller ? controller->text() : QString();
    };
    return {.branchCode = text("branchCode"),
            .prefixCode = text("prefixCode"),
            .branchName = text("branchName"),
            .bannerUrl = text("bannerUrl"),
            .description = text("description"),
            .calismaSaatleri = text("calismaSaatleri"),
            .iletisimNo = text("iletisimNo"),
            .salonKapasitesi = text("salonKapasitesi")};
}

// Runs the save with the buttons blocked and then closes the dialog with its outcome. False closes
// it just as true does; the snackbar is what tells the user about the failure.
QCoro::Task<> SubeFormDialog::runSubmit(std::function<QCoro::Task<bool>()> operation,
                                        QString successKey, QString failureKey)
{
    // The flag and the buttons change together: the click handlers test the flag, the disabled
    // state shows it.
    const core::SaveBusy busy{.set = [this](bool on) {
        m_busy = on;
        m_submit->setEnabled(!on);
        m_cancel->setEnabled(!on);
    }};
    // The snackbar, the operation and both keys are copied into the lambda, so telling the outcome
    // does not reach back into the dialog, which may be gone by then.
    auto saving =
        core::awaitedSave(this, busy, [operation, snackbar = m_snackbar, successKey, failureKey] {
            return subeToldOutcome(operation, snackbar, successKey, failureKey);
        });
    // An empty optional means there is no outcome to close with, and the dialog's members are not
    // touched after the await.
    const std::optional<bool> done = co_await std::move(saving);
    if (done)
        closeWith(*done);
}

// ---- BranchSubeOlusturDialog -----------------------------------------------------------------

BranchSubeOlusturDialog::BranchSubeOlusturDialog(QWidget *window, BranchSubeNotifier &notifier,
                                                 SnackbarFunction snackbar)
    : SubeFormDialog(window, notifier, std::move(snackbar), QStringLiteral("yeni_sube_olustur"),
                     QStringLiteral("add_business"))
{
    // The field names have to match the keys read in values(). Prefix code and capacity are
    // numeric inputs, the phone number gets the dialling keyboard hint.
    setObjectName(QStringLiteral("branchSubeOlusturDialog"));
    addRow(addField(QStringLiteral("branchCode"), QStringLiteral("sube_kodu_giriniz")),
           addField(QStringLiteral("prefixCode"), QStringLiteral("prefix_kodu_giriniz"), {}, true));
    addRow(addField(QStringLiteral("branchName"), QStringLiteral("sube_adi_giriniz")));
    addRow(addField(QStringLiteral("bannerUrl"), QStringLiteral("banner_url_giriniz")));
    addRow(addField(QStringLiteral("description"), QStringLiteral("aciklama_giriniz"), {}, false,
                    false, 3));
    addRow(addField(QStringLiteral("calismaSaatleri"), QStringLiteral("calisma_saatleri_giriniz")),
           addField(QStringLiteral("iletisimNo"), QStringLiteral("iletisim_no_giriniz"), {}, false,
                    true));
    addRow(addField(QStringLiteral("salonKapasitesi"), QStringLiteral("salon_kapasitesi_giriniz"),
                    {}, true));
    addFooter(QStringLiteral("olustur"));
}

// The dialog is parented to the window that holds `context`, or has no parent when `context` is
// null. The result code is dropped, because the snackbar has already told the outcome.
QCoro::Task<> BranchSubeOlusturDialog::show(QWidget *context, BranchSubeNotifier &notifier,
                                            SnackbarFunction snackbar)
{
    QPointer<QDialog> dialog = new BranchSubeOlusturDialog(context ? context->window() : nullptr,
                                                           notifier, std::move(snackbar));
    co_await execDialog(dialog);
}

// Branch code and name are required, and text of spaces alone counts as empty. The code is checked
// first, so with both missing just its message appears, and the dialog stays open with the input
// kept.
void BranchSubeOlusturDialog::submit()
{
    const SubeFormValues typed = values();
    const auto red = std::optional<QColor>(tmpl::Template::colorRed());
    if (typed.branchCode.trimmed().isEmpty()) {
        m_snackbar(QStringLiteral("sube_kodu_zorunlu"), red);
        return;
    }
    if (typed.branchName.trimmed().isEmpty()) {
        m_snackbar(QStringLiteral("sube_adi_zorunlu"), red);
        return;
    }
    // The save outlives this function, so it holds a guarded pointer and its own copy of the
    // values instead of `this`.
    QPointer<BranchSubeNotifier> notifier = m_notifier;
    core::fireAndForget(runSubmit(
                            [notifier, typed]() -> QCoro::Task<bool> {
                                // A notifier that has gone counts as a failed save and leads to
                                // the failure message.
                                if (!notifier)
                                    co_return false;
                                QCoro::Task<bool> call = notifier->subeOlustur(typed);
                                co_return co_await std::move(call);
                            },
                            QStringLiteral("sube_basariyla_olusturuldu"),
                            QStringLiteral("sube_olusturma_hatasi")),
                        "branch create");
}

// ---- BranchSubeDuzenleDialog -----------------------------------------------------------------

BranchSubeDuzenleDialog::BranchSubeDuzenleDialog(QWidget *window, BranchSubeNotifier &notifier,
                                                 QJsonObject sube, SnackbarFunction snackbar)
    : SubeFormDialog(window, notifier, std::move(snackbar), QStringLiteral("sube_duzenle"),
                     QStringLiteral("edit_location"))
    , m_sube(std::move(sube))
{
    // The branch code is shown as text and has no input, so this form cannot change it; the same
    // goes for the prefix code.
    setObjectName(QStringLiteral("branchSubeDuzenleDialog"));
    auto *info = new QLabel(content());
    info->setObjectName(QStringLiteral("subeCodeInfo"));
    info->setTextFormat(Qt::RichText);
    // The label renders rich text, so values from the record are escaped: a code such as "A<1"
    // would otherwise be read as markup.
    QString infoText = Lang::txt(QStringLiteral("sube_kodu")) + QStringLiteral(": <b>") +
                       mapText(m_sube, QStringLiteral("branchCode")).toHtmlEscaped() +
                       QStringLiteral("</b>");
    // The prefix line is left out when the key is missing or null; an empty string still gets its
    // line.
    if (m_sube.contains(QStringLiteral("prefixCode")) &&
        !m_sube.value(QStringLiteral("prefixCode")).isNull())
        infoText += QStringLiteral("<br>") + Lang::txt(QStringLiteral("prefix_kodu")) +
                    QStringLiteral(": ") +
                    mapText(m_sube, QStringLiteral("prefixCode")).toHtmlEscaped();
    info->setText(infoText);
    info->setStyleSheet(QStringLiteral("padding: 10px; border-radius: 8px; background: %1;")
                            .arg(tmpl::getColors().primary.lighter(185).name()));
    addRow(info);
    // Going through mapText() lets a capacity stored as the number 120 appear as "120" instead of
    // an empty field.
    const auto prefilled = [this](const char *key) { return mapText(m_sube, QLatin1String(key)); };
    addRow(addField(QStringLiteral("branchName"), QStringLiteral("sube_adi_giriniz"),
                    prefilled("branchName")));
    addRow(addField(QStringLiteral("bannerUrl"), QStringLiteral("banner_url_giriniz"),
                    prefilled("bannerUrl")));
    addRow(addField(QStringLiteral("description"), QStringLiteral("aciklama_giriniz"),
                    prefilled("description"), false, false, 3));
    addRow(addField(QStringLiteral("calismaSaatleri"), QStringLiteral("calisma_saatleri_giriniz"),
                    prefilled("calismaSaatleri")),
           addField(QStringLiteral("iletisimNo"), QStringLiteral("iletisim_no_giriniz"),
                    prefilled("iletisimNo"), false, true));
    addRow(addField(QStringLiteral("salonKapasitesi"), QStringLiteral("salon_kapasitesi_giriniz"),
                    prefilled("salonKapasitesi"), true));
    addFooter(QStringLiteral("kaydet"));
}

// Takes the record by value and moves it into the dialog, so later changes to the caller's copy do
// not reach the open form.
QCoro::Task<> BranchSubeDuzenleDialog::show(QWidget *context, BranchSubeNotifier &notifier,
                                            QJsonObject sube, SnackbarFunction snackbar)
{
    QPointer<QDialog> dialog = new BranchSubeDuzenleDialog(
        context ? context->window() : nullptr, notifier, std::move(sube), std::move(snackbar));
    co_await execDialog(dialog);
}

// Just the name is checked, as the form has no input for the branch code. The other fields may be
// emptied and are then passed on as empty strings.
void BranchSubeDuzenleDialog::submit()
{
    const SubeFormValues typed = values();
    if (typed.branchName.trimmed().isEmpty()) {
        m_snackbar(QStringLiteral("sube_adi_zorunlu"),
                   std::optional<QColor>(tmpl::Template::colorRed()));
        return;
    }
    QPointer<BranchSubeNotifier> notifier = m_notifier;
    // The id comes from the record the dialog was opened with and is copied into the operation,
    // which therefore does not need m_sube once started.
    const QString id = m_sube.value(QStringLiteral("objectId")).toString();
    core::fireAndForget(runSubmit(
                            [notifier, id, typed]() -> QCoro::Task<bool> {
                                if (!notifier)
                                    co_return false;
                                QCoro::Task<bool> call = notifier->subeGuncelle(id, typed);
                                co_return co_await std::move(call);
                            },
                            QStringLiteral("sube_basariyla_guncellendi"),
                            QStringLiteral("sube_guncelleme_hatasi")),
                        "branch update");
}

} // namespace branch
