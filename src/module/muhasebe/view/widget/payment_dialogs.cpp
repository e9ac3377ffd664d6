/*
 * Checks payment amounts and runs the three dialogs through which a document gets payments, single
 * instalments or a whole instalment plan, and builds the block that lists them with their add and
 * remove buttons. Each dialog keeps its typed state in the notifier's fields, seeded before
 * opening; the inputs write back there and the "ekle" handler reads from there. That handler
 * checks the state against the open amount at the moment of the click, changes the notifier and
 * lets the dialog close, or shows a toast and keeps it open. Whether something was added travels
 * through a shared flag, not through the dialog's own result.
 */
#include "module/muhasebe/view/widget/payment_dialogs.h"

#include "core/i18n/lang.h"
#include "module/muhasebe/view/page/form_parts.h"
#include "page/framed_dialog.h"
#include "page/manager.h"
#include "template/icon/material_icon.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dropdown/kasa_banka_form.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace muhasebe {

namespace {

QString payTxt(const char *key)
{
    return core::Lang::txt(QString::fromUtf8(key));
}

// Makes a new label on every call, because a widget can sit in one parent only and so each amount
// field needs its own. The currency icon is read once, when the field is built.
QLabel *paySuffix(const FisFaturaParentNotifier &notifier)
{
    auto *label = new QLabel(notifier.getCurrencyIcon());
    label->setStyleSheet(QStringLiteral("padding-right: 6px;"));
    return label;
}

// Shows a message that is already in the user's language, such as the error of an AmountCheck,
// hence translation is switched off. Toasts given a bare language key are raised directly instead.
void payRefuse(QWidget *context, const QString &message)
{
    widget::ToastOptions options;
    options.useTranslate = false;
    widget::Template::showToastAlert(context, message, options);
}

// Climbs from the widget itself through its parents and closes the nearest OverlayDialog. With no
// such dialog above it, nothing happens. The dialogs here ignore the value passed to closeWith, so
// `true` carries no meaning for their callers.
void payCloseDialogOf(QWidget *inside)
{
    for (QWidget *w = inside; w; w = w->parentWidget())
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(w)) {
            dialog->closeWith(true);
            return;
        }
}

//! The right-aligned "ekle" bar of the dialogs; `add` returns true when the dialog may close.
core::DialogBodyBuilder payAddBar(std::function<bool(QWidget *context)> add)
{
    // The bar is built later by the dialog, so `add` is captured by value and must itself hold
    // whatever it needs, as the callers do with a QPointer and a shared flag.
    return [add](core::Context, core::DialogRefresh) -> QWidget * {
        auto *bar = new QWidget;
        auto *row = new QHBoxLayout(bar);
        row->addStretch();
        auto *button = new QPushButton(payTxt("ekle"), bar);
        button->setObjectName(QStringLiteral("ekle"));
        button->setStyleSheet(QStringLiteral("QPushButton { background: #256bff; color: white; "
                                             "padding: 8px 24px; border-radius: 4px; }"));
        // The button is handed to `add` as the context for its toasts. A false answer leaves the
        // dialog and its typed texts as they are, so the user can correct them and press again.
        QObject::connect(button, &QPushButton::clicked, bar, [add, button] {
            if (add(button))
                payCloseDialogOf(button);
        });
        row->addWidget(button);
        return bar;
    };
}

QWidget *payField(const char *title, QWidget *content)
{
    widget::SInputContainer::Options options;
    options.title = payTxt(title);
    return new widget::SInputContainer(content, options);
}

} // namespace

// Accepts an amount above zero and up to and including the open amount. With 100 open, 100 passes,
// while 0 and 100.01 are refused. With nothing open, no amount can pass, since each one is either
// not above zero or above the limit.
AmountCheck checkDocumentAmount(const QString &text, core::Money open)
{
    // Reading without an error does not yet mean there is a value. That case gets the "must be
    // above zero" message, while a real parse error shows the parser's own text. Both tests must
    // come before the value is dereferenced below.
    const core::MoneyParse read = core::Money::parse(text.trimmed());
    if (!read.ok() || !read.value)
        return {std::nullopt, read.ok() ? payTxt("tutar_sifirdan_buyuk_olmali") : read.message()};
    if (*read.value <= core::Money{})
        return {std::nullopt, payTxt("tutar_sifirdan_buyuk_olmali")};
    if (*read.value > open)
        return {std::nullopt, payTxt("tutar_acikta_meblagi_asiyor")};
    return {read.value, {}};
}

// Unlike a payment, a credit is optional: blank text counts as a credit of zero and is valid, and
// so is a typed zero. The upper limit is the net payable itself, so with 250 payable a credit of
// 250 passes and 250.01 does not.
AmountCheck checkCredit(const QString &text, core::Money netPayable)
{
    if (text.trimmed().isEmpty())
        return {core::Money{}, {}};
    const core::MoneyParse read = core::Money::parse(text.trimmed());
    if (!read.ok() || !read.value)
        return {std::nullopt, read.message()};
    if (read.value->isNegative())
        return {std::nullopt, payTxt("kredi_negatif_olamaz")};
    if (*read.value > netPayable)
        return {std::nullopt, payTxt("kredi_odenecek_tutari_asiyor")};
    return {read.value, {}};
}

// The amount is checked before the date, so when both are wrong the user sees the amount's message
// first. The date only has to be present and valid; it is not compared with today here.
AmountCheck checkInstalment(const QString &amountText, const std::optional<QDate> &due,
                            core::Money open)
{
    // An amount error falls through to the last return unchanged; only a good amount can be
    // replaced by the date message.
    AmountCheck check = checkDocumentAmount(amountText, open);
    if (check.ok() && (!due || !due->isValid()))
        return {std::nullopt, payTxt("vade_tarihi_secin")};
    return check;
}

// Counts full periods of 86400 seconds, not calendar days, and integer division drops the rest
// towards zero. 36 hours ahead is 129600 seconds and gives 1, 23 hours gives 0, and 36 hours in
// the past gives -1.
int daysUntil(const QDateTime &now, const QDateTime &due)
{
    return int(now.secsTo(due) / 86400);
}

// Resolves to true only if a payment was added; closing the dialog any other way gives false. The
// notifier is used directly only before the wait. From then on the handlers go through `guard`,
// because the notifier may be destroyed while the dialog is open.
QCoro::Task<bool> openPaymentDialog(QWidget *context, FisFaturaParentNotifier &notifier)
{
    QPointer<FisFaturaParentNotifier> guard(&notifier);
    // Every opening starts afresh, with the whole open amount proposed and cash as the source.
    // This has to happen before the dialog is built, since the body takes its first values from
    // these fields.
    notifier.tahsilatTutarText = notifier.totals().aciktaMeblag.toString();
    notifier.kasaBankaModel.kaynakDegistir(core::KasaBankaModel::nakit);
    // Shared because the button's handler sets it and this coroutine reads it after the wait; the
    // handler's copy keeps it alive whichever of the two ends first.
    auto added = std::make_shared<bool>(false);
    core::DialogOptions options;
    options.title = payTxt("tahsilat_ekle");
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("credit_card"), Qt::white);
    options.onBottomWidget = payAddBar([guard, added](QWidget *button) {
        // With the notifier gone there is nothing to add to, so the dialog is allowed to close and
        // the flag stays false.
        if (!guard)
            return true;
        core::KasaBankaModel &model = guard->kasaBankaModel;
        const bool cash = model.source() == core::KasaBankaModel::nakit;
        // Each source needs its own choice: a cash payment needs a cash desk, any other source an
        // account. The amount is checked only after that, so a missing choice is reported first.
        if (cash && !model.selectedKasa()) {
            widget::Template::showToastAlert(button, QStringLiteral("kasa_secimi_yapin"));
            return false;
        }
        if (!cash && !model.selectedHesap()) {
            widget::Template::showToastAlert(button, QStringLiteral("hesap_secimi_yapin"));
            return false;
        }
        // The open amount is read again here rather than remembered from the opening, so the limit
        // is the one that holds at the click.
        const AmountCheck check =
            checkDocumentAmount(guard->tahsilatTutarText, guard->totals().aciktaMeblag);
        if (!check.ok()) {
            payRefuse(button, check.error);
            return false;
        }
        // Turns a selected record into plain JSON and drops its "__className" entry, so that key
        // does not reach the payment. No selection stays an empty optional.
        const auto json =
            [](const std::optional<core::ServerRecord> &record) -> std::optional<QJsonObject> {
            if (!record)
                return std::nullopt;
            QJsonObject fields = record->fields();
            fields.remove(QStringLiteral("__className"));
            return fields;
        };
        // For cash the account is withheld even if one is still selected in the model. The
        // selected cash desk is passed for every source, empty when none is chosen. The amount may
        // be dereferenced because the check above has passed.
        guard->tahsilatEkle(cash ? std::nullopt : json(model.selectedHesap()),
                            json(model.selectedKasa()), model.source(), *check.amount);
        *added = true;
        return true;
    });
    // Built before the wait: temporaries of an awaited expression must not hold the lambdas.
    QCoro::Task<QVariant> shown = core::Manager::openDialog(
        [guard](core::Context, core::DialogRefresh) -> QWidget * {
            auto *body = new QWidget;
            body->setObjectName(QStringLiteral("tahsilatFormu"));
            auto *layout = new QVBoxLayout(body);
            // The builder must return a widget in any case, so a vanished notifier yields an empty
            // body.
            if (!guard)
                return body;
            // The controller belongs to the body and goes away with it. Each edit is copied into
            // the notifier at once, because the "ekle" handler reads the text there and never sees
            // this controller.
            auto *amount = new widget::TextController(guard->tahsilatTutarText, body);
            QObject::connect(amount, &widget::TextController::textChanged, body,
                             [guard](const QString &text) {
                                 if (guard)
                                     guard->tahsilatTutarText = text;
                             });
            widget::STextInput::Options amountOptions;
            amountOptions.moneyInput = true;
            amountOptions.suffix = paySuffix(*guard);
            auto *input = new widget::STextInput(amount, amountOptions);
            input->setObjectName(QStringLiteral("meblag"));
            layout->addWidget(payField("meblag", input));
            // The form gets the notifier's own model, the same one in which the "ekle" handler
            // looks for the source and the selection.
            auto *form = new widget::KasaBankaForm(guard->kasaBankaModel, body);
            form->setObjectName(QStringLiteral("kaynak"));
            layout->addWidget(payField("kaynak", form));
            return body;
        },
        context, options);
    // The dialog's result is dropped. After this point only `added` may be read, not `notifier`,
    // which may no longer exist.
    co_await std::move(shown);
    co_return *added;
}

// Works like openPaymentDialog but adds one instalment. Only the amount is seeded; the due date is
// left as the notifier holds it, so a date picked earlier is offered again if it is still set
// there.
QCoro::Task<bool> openInstalmentDialog(QWidget *context, FisFaturaParentNotifier &notifier)
{
    QPointer<FisFaturaParentNotifier> guard(&notifier);
    notifier.tekTaksitTutarText = notifier.totals().aciktaMeblag.toString();
    auto added = std::make_shared<bool>(false);
    core::DialogOptions options;
    options.title = payTxt("taksit_ekle");
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("edit_calendar"), Qt::white);
    options.onBottomWidget = payAddBar([guard, added](QWidget *button) {
        if (!guard)
            return true;
        const AmountCheck check = checkInstalment(guard->tekTaksitTutarText, guard->tekTaksitVadesi,
                                                  guard->totals().aciktaMeblag);
        if (!check.ok()) {
            payRefuse(button, check.error);
            return false;
        }
        // Both dereferences rest on checkInstalment, which passes only with an amount and a valid
        // date. The due time is midnight, since only the day is chosen. The list is changed
        // directly, so the recalculation has to be requested right after it.
        guard->taksitler.append({QDateTime(*guard->tekTaksitVadesi, QTime(0, 0)), *check.amount});
        guard->calculateInvoice();
        *added = true;
        return true;
    });
    // Built before the wait: temporaries of an awaited expression must not hold the lambdas.
    QCoro::Task<QVariant> shown = core::Manager::openDialog(
        [guard](core::Context, core::DialogRefresh) -> QWidget * {
            auto *body = new QWidget;
            body->setObjectName(QStringLiteral("taksitFormu"));
            auto *layout = new QVBoxLayout(body);
            if (!guard)
                return body;
            auto *amount = new widget::TextController(guard->tekTaksitTutarText, body);
            QObject::connect(amount, &widget::TextController::textChanged, body,
                             [guard](const QString &text) {
                                 if (guard)
                                     guard->tekTaksitTutarText = text;
                             });
            widget::STextInput::Options amountOptions;
            amountOptions.moneyInput = true;
            amountOptions.suffix = paySuffix(*guard);
            auto *input = new widget::STextInput(amount, amountOptions);
            input->setObjectName(QStringLiteral("taksitTutari"));
            layout->addWidget(payField("taksit_tutari", input));
            widget::SDateInput::Options dateOptions;
            dateOptions.type = QStringLiteral("date");
            dateOptions.firstDate = QDateTime(QDate::currentDate(), QTime(0, 0));
            // Without a stored date the field gets no initial value, and "ekle" is refused until
            // one is picked.
            if (guard->tekTaksitVadesi)
                dateOptions.initalizedValue = QDateTime(*guard->tekTaksitVadesi, QTime(0, 0));
            auto *date = new widget::SDateInput(
                [guard](QDateTime picked) {
                    if (guard)
                        guard->tekTaksitVadesi = picked.date();
                },
                dateOptions);
            date->setObjectName(QStringLiteral("vadeTarihi"));
            layout->addWidget(payField("vade_tarihi", date));
            return body;
        },
        context, options);
    co_await std::move(shown);
    co_return *added;
}

// Proposes a plan, previews it as cards and on "ekle" adds the previewed instalments to those the
// document already has. Resolves to true only if at least one was added. The working plan lives in
// `geciciTaksitler`, so `taksitler` stays untouched until the button is pressed.
QCoro::Task<bool> openPlanBuilder(QWidget *context, FisFaturaParentNotifier &notifier)
{
    QPointer<FisFaturaParentNotifier> guard(&notifier);
    // The defaults are one instalment over the whole open amount, due 31 days from now.
    // tempTaksitOlustur takes no arguments and relies on the notifier's fields, so it must run
    // after they are set. The old preview is cleared first so that a plan from an earlier opening
    // does not linger.
    notifier.ilkVadeTarihi = QDateTime::currentDateTime().addSecs(31 * 24 * 3600);
    notifier.taksitSayisiText = QStringLiteral("1");
    notifier.taksitTutariText = notifier.totals().aciktaMeblag.toString();
    notifier.geciciTaksitler.clear();
    notifier.tempTaksitOlustur();
    auto added = std::make_shared<bool>(false);
    core::DialogOptions options;
    options.title = payTxt("plan_olustur");
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("auto_fix_high"), Qt::white);
    options.onBottomWidget = payAddBar([guard, added](QWidget *button) {
        if (!guard)
            return true;
        // An empty preview skips the check, as its sum of zero would be refused. It then adds
        // nothing, and the dialog closes with the result false.
        if (!guard->geciciTaksitler.isEmpty()) {
            // The preview is what was shown; its amount still has to fit the open amount.
            core::Money sum;
            for (const InstalmentEntry &entry : std::as_const(guard->geciciTaksitler))
                sum += entry.vadeTutar;
            // The sum of the instalments is what must fit, not each one alone: three of 40 make
            // 120 and are refused when 100 is open.
            const AmountCheck check =
                checkDocumentAmount(sum.toString(), guard->totals().aciktaMeblag);
            if (!check.ok()) {
                payRefuse(button, check.error);
                return false;
            }
        }
        guard->taksitler.append(guard->geciciTaksitler);
        guard->calculateInvoice();
        *added = !guard->geciciTaksitler.isEmpty();
        return true;
    });
    // Built before the wait: temporaries of an awaited expression must not hold the lambdas.
    QCoro::Task<QVariant> shown = core::Manager::openDialog(
        [guard](core::Context, core::DialogRefresh refresh) -> QWidget * {
            // The whole body, cards included, is made from the notifier's fields, so a refresh can
            // build it again without losing input. Anything kept only in a widget would be lost
            // then.
            auto *body = new QWidget;
            body->setObjectName(QStringLiteral("planFormu"));
            auto *layout = new QVBoxLayout(body);
            if (!guard)
                return body;
            auto *amount = new widget::TextController(guard->taksitTutariText, body);
            QObject::connect(amount, &widget::TextController::textChanged, body,
                             [guard](const QString &text) {
                                 if (guard)
                                     guard->taksitTutariText = text;
                             });
            widget::STextInput::Options amountOptions;
            amountOptions.moneyInput = true;
            amountOptions.suffix = paySuffix(*guard);
            auto *amountInput = new widget::STextInput(amount, amountOptions);
            amountInput->setObjectName(QStringLiteral("planMeblag"));
            layout->addWidget(payField("meblag", amountInput));

            auto *row = new QHBoxLayout;
            auto *count = new widget::TextController(guard->taksitSayisiText, body);
            widget::STextInput::Options countOptions;
            countOptions.numberInput = true;
            // The new count is stored and the plan recomputed inside the refresh, so that the
            // rebuilt body draws the cards of the new plan.
            countOptions.onChange = [guard, refresh](const QString &text) {
                if (!guard)
                    return;
                refresh([guard, text] {
                    guard->taksitSayisiText = text;
                    guard->tempTaksitOlustur();
                });
            };
            auto *countInput = new widget::STextInput(count, countOptions);
            countInput->setObjectName(QStringLiteral("taksitSayisi"));
            row->addWidget(payField("taksit_sayisi", countInput), 1);

            auto *start = new QWidget;
            auto *startRow = new QHBoxLayout(start);
            startRow->setContentsMargins(0, 0, 0, 0);
            widget::SDateInput::Options dateOptions;
            dateOptions.type = QStringLiteral("date");
            dateOptions.firstDate = QDateTime(QDate::currentDate(), QTime(0, 0));
            dateOptions.initalizedValue = guard->ilkVadeTarihi;
            auto *date = new widget::SDateInput(
                [guard, refresh](QDateTime picked) {
                    if (!guard)
                        return;
                    refresh([guard, picked] {
                        guard->ilkVadeTarihi = picked;
                        guard->tempTaksitOlustur();
                    });
                },
                dateOptions);
            date->setObjectName(QStringLiteral("baslamaTarih"));
            startRow->addWidget(date, 2);
            // The days field is another view of the start date, derived from it at each build.
            // Picking a date therefore changes the days, and typing days changes the date; the
            // last edit wins.
            auto *days = new widget::TextController(
                QString::number(daysUntil(QDateTime::currentDateTime(), guard->ilkVadeTarihi)),
                body);
            widget::STextInput::Options dayOptions;
            dayOptions.numberInput = true;
            dayOptions.onChange = [guard, refresh](const QString &text) {
                bool ok = false;
                const int n = text.trimmed().toInt(&ok);
                // A days text that is no whole number leaves the start date and the preview.
                if (!guard || !ok || n < 0)
                    return;
                refresh([guard, n] {
                    // Counts from the present moment, so 0 means today and 45 means the same time
                    // of day 45 days ahead.
                    guard->ilkVadeTarihi = QDateTime::currentDateTime().addDays(n);
                    guard->tempTaksitOlustur();
                });
            };
            auto *dayInput = new widget::STextInput(days, dayOptions);
            dayInput->setObjectName(QStringLiteral("gunSayisi"));
            startRow->addWidget(dayInput, 1);
            row->addWidget(payField("baslama_tarih", start), 3);
            layout->addLayout(row);

            auto *preview = new QWidget(body);
            preview->setObjectName(QStringLiteral("planOnizleme"));
            auto *cards = new QVBoxLayout(preview);
            const QString icon = guard->getCurrencyIcon();
            for (const InstalmentEntry &entry : std::as_const(guard->geciciTaksitler)) {
                // The label shows rich text, which Qt detects from the tags. All three values go
                // into one arg call, so a percent sign inside a value is not taken for a
                // placeholder.
                auto *card =
                    new QLabel(QStringLiteral("<b>%1 %2</b><br>%3")
                                   .arg(entry.vadeTutar.toString(), icon,
                                        entry.vadeTarih.toString(QStringLiteral("dd-MM-yyyy"))),
                               preview);
                card->setObjectName(QStringLiteral("planKarti"));
                card->setStyleSheet(QStringLiteral(
                    "border: 1px solid palette(mid); border-radius: 6px; padding: 6px;"));
                cards->addWidget(card);
            }
            layout->addWidget(preview);
            return body;
        },
        context, options);
    co_await std::move(shown);
    co_return *added;
}

// Builds the block from the lists as they are now. It does not follow later changes, so the caller
// has to build it again after an entry is added or removed. The buttons hold a plain reference to
// the notifier, which must therefore outlive them.
QWidget *documentPaymentsBlock(QWidget *owner, FisFaturaParentNotifier &notifier, bool purchase)
{
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("odemeler"));
    auto *row = new QHBoxLayout(block);
    row->setContentsMargins(0, 8, 0, 8);

    auto *payments = new QWidget;
    payments->setObjectName(QStringLiteral("tahsilatlar"));
    auto *col = new QVBoxLayout(payments);
    auto *header = new QHBoxLayout;
    header->addWidget(formparts::label(payTxt(purchase ? "odeme_bilgisi" : "tahsilat_bilgisi"),
                                       QStringLiteral("font-weight: bold;")),
                      1);
    auto *add =
        formparts::textButton(payTxt(purchase ? "odeme_ekle" : "tahsilat_ekle"), "tahsilatEkle");
    // The dialog gets `owner` as its context, not this block, so it does not depend on a block
    // that may be replaced meanwhile. The returned task is dropped: the coroutine runs on by
    // itself, and the dialog's handler makes the change.
    QObject::connect(add, &QPushButton::clicked, owner,
                     [owner, &notifier] { openPaymentDialog(owner, notifier); });
    header->addWidget(add);
    col->addLayout(header);
    for (qsizetype i = 0; i < notifier.tahsilatlar.size(); ++i) {
        const PaymentEntry &entry = notifier.tahsilatlar.at(i);
        auto *line = new QHBoxLayout;
        line->addWidget(
            formparts::label(core::Lang::txt(core::KasaBankaModel::sourceLabelKey(entry.type))), 1);
        // A payment without a cash desk, or below without an account, still gets an empty label,
        // so the stretch factors keep the columns of all lines aligned.
        line->addWidget(formparts::label(entry.kasa
                                             ? entry.kasa->value(QStringLiteral("name")).toString()
                                             : QString()),
                        2);
        line->addWidget(
            formparts::label(entry.hesap
                                 ? entry.hesap->value(QStringLiteral("accountName")).toString()
                                 : QString()),
            2);
        line->addWidget(
            formparts::label(entry.meblag.toString() + u' ' + notifier.getCurrencyIcon()), 1);
        auto *remove = formparts::removeButton("tahsilatSil");
        // `i` is the line's position when the block was built and matches only that state of the
        // list. The bound check keeps a click on an outdated line from reaching past the end: if
        // only one entry is left, a line built with index 2 removes nothing.
        QObject::connect(remove, &QToolButton::clicked, owner, [&notifier, i] {
            if (i < notifier.tahsilatlar.size())
                notifier.tahsilatlar.removeAt(i);
            notifier.calculateInvoice();
        });
        line->addWidget(remove);
        col->addLayout(line);
    }
    col->addStretch(1);
    // The two halves share 12 parts, 7 for payments and 5 for the plan. A purchase has no plan, so
    // its payments take all 12.
    row->addWidget(payments, purchase ? 12 : 7);

    if (!purchase) {
        auto *plan = new QWidget;
        plan->setObjectName(QStringLiteral("taksitler"));
        auto *planCol = new QVBoxLayout(plan);
        auto *planHeader = new QHBoxLayout;
        planHeader->addWidget(
            formparts::label(payTxt("odeme_plani"), QStringLiteral("font-weight: bold;")), 1);
        auto *single = formparts::textButton(payTxt("taksit_ekle"), "taksitEkle");
        QObject::connect(single, &QPushButton::clicked, owner,
                         [owner, &notifier] { openInstalmentDialog(owner, notifier); });
        planHeader->addWidget(single);
        auto *builder = formparts::textButton(payTxt("plan_olusturucu"), "planOlusturucu");
        QObject::connect(builder, &QPushButton::clicked, owner,
                         [owner, &notifier] { openPlanBuilder(owner, notifier); });
        planHeader->addWidget(builder);
        planCol->addLayout(planHeader);
        for (qsizetype i = 0; i < notifier.taksitler.size(); ++i) {
            const InstalmentEntry &entry = notifier.taksitler.at(i);
            auto *line = new QHBoxLayout;
            // An entry without a valid due date keeps its line, with the date left blank, so it
            // can still be seen and removed.
            line->addWidget(
                formparts::label(entry.vadeTarih.isValid()
                                     ? entry.vadeTarih.toString(QStringLiteral("dd-MM-yyyy"))
                                     : QString()),
                2);
            line->addWidget(
                formparts::label(entry.vadeTutar.toString() + u' ' + notifier.getCurrencyIcon()),
                1);
            auto *remove = formparts::removeButton("taksitSil");
            // Follows the same index rule as the payments' remove button. The recalculation runs
            // even when nothing was removed.
            QObject::connect(remove, &QToolButton::clicked, owner, [&notifier, i] {
                if (i < notifier.taksitler.size())
                    notifier.taksitler.removeAt(i);
                notifier.calculateInvoice();
            });
            line->addWidget(remove);
            planCol->addLayout(line);
        }
        planCol->addStretch(1);
        row->addWidget(plan, 5);
    }
    return block;
}

} // namespace muhasebe
