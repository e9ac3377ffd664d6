/*
 * Holds the dialogs for adding a note or a reminder to a member, and the report of the user's own
 * reminders. Both dialogs run on the same helpers: the opener fills a shared form, a body builder
 * and the API call, gwOpen() shows them, gwFooter() adds the save button and gwSave() sends the
 * form and closes the dialog. The form is the only state. A refresh builds the body and footer
 * anew from it, so whatever must survive a refresh has to be kept there and not in the input
 * widgets.
 */
#include "module/crm/view/widget/gorusme/gorusme_widgets.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/crm/view/page/lead/lead_widgets.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "report/column/cell_builders.h"
#include "report/model/core_report_model.h"
#include "report/model/value_text.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace crm {

using core::Lang;

//! What a note or reminder dialog holds while it is open; every opening makes a new one.
struct GorusmeDialogForm
{
    // The inputs are given the addresses of these controllers, so the form must outlive them; the
    // shared pointers captured by the dialog's body and footer builders see to that.
    widget::TextController message;
    widget::TextController date;
    widget::TextController memberMessage;
    bool saving = false;
    bool addReminder = false;
    bool cancelActive = true;
    bool wholeTeam = false;
    bool remindMember = false;
    // Empty until the user chooses a date, which keeps a real choice apart from the default in
    // `shown`; the note dialog needs that difference to decide whether to send a date at all.
    std::optional<QDateTime> picked;
    QDateTime shown;
    QDateTime firstDate;

    QDateTime sentDate() const { return gorusmeSentDate(picked, shown); }
};

using GwCall = std::function<QCoro::Task<core::RestResult>(const GorusmeDialogForm &form)>;

namespace {

QLabel *gwLabel(const char *key)
{
    auto *label = new QLabel(Lang::txt(QString::fromLatin1(key)));
    label->setStyleSheet(QStringLiteral("font-weight:600;"));
    return label;
}

QWidget *gwBusy()
{
    auto *bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("gorusmeKaydediliyor"));
    // An equal minimum and maximum of 0 puts QProgressBar into its moving, indeterminate state.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    return bar;
}

QWidget *gwTextInput(widget::TextController *controller, const char *name, int lines)
{
    widget::STextInput::Options options;
    // The same minimum and maximum fix the number of lines, so the box does not grow with the
    // text.
    options.minLine = lines;
    options.maxLine = lines;
    auto *input = new widget::STextInput(controller, options);
    input->setObjectName(QString::fromLatin1(name));
    return input;
}

QWidget *gwCheck(const char *key, bool value, std::function<void(bool)> onChange)
{
    widget::SCheckbox::Options options;
    options.label = Lang::txt(QString::fromLatin1(key));
    auto *box = new widget::SCheckbox(std::move(onChange), value, options);
    // The translation key doubles as the object name: "hatirlatma_ekle" becomes
    // "gorusme_hatirlatma_ekle". Changing a key therefore also changes the name the box can be
    // found by.
    box->setObjectName(QStringLiteral("gorusme_") + QString::fromLatin1(key));
    return box;
}

QWidget *gwDateInput(const std::shared_ptr<GorusmeDialogForm> &form)
{
    widget::SDateInput::Options options;
    options.controller = &form->date;
    // Starts from the earlier choice when there is one, because a refresh creates this input again
    // and would otherwise fall back to the default date.
    options.initalizedValue = form->picked.value_or(form->shown);
    options.firstDate = form->firstDate;
    auto *input = new widget::SDateInput(
        [form](QDateTime value) {
            // An invalid value is ignored, so the last valid choice stays in the form.
            if (value.isValid())
                form->picked = value.toLocalTime();
        },
        options);
    input->setObjectName(QStringLiteral("gorusmeHatirlatmaTarihi"));
    return input;
}

// The parameters are taken by value because the coroutine goes on after its caller has returned.
// The dialog is held weakly, since it can be closed while the request is still running.
QCoro::Task<> gwSave(QPointer<QWidget> dialog, std::shared_ptr<GorusmeDialogForm> form,
                     core::DialogRefresh refresh, GwCall call, QString doneKey)
{
    // Text made only of spaces counts as empty. The check comes before the saving flag is set, so
    // the dialog stays as it was and the user can go on typing.
    if (form->message.text().trimmed().isEmpty()) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("mesaj_bos_olamaz")));
        co_return;
    }
    // Redraws the dialog with the busy bar as its body and no save button. The typed texts survive
    // this because their controllers live in the form.
    refresh([form] { form->saving = true; });
    const core::SaveBusy busy{.set =
                                  [refresh, form](bool on) {
                                      // Only the switch to off is handled, as the flag was already
                                      // set above. Clearing it brings the inputs and the save
                                      // button back.
                                      if (!on)
                                          refresh([form] { form->saving = false; });
                                  },
                              .keepOnSuccess = true};
    QCoro::Task<std::optional<core::RestResult>> sending =
        core::awaitedSave(dialog, busy, [call, form] { return call(*form); });
    const std::optional<core::RestResult> saved = co_await std::move(sending);
    // Without a result the dialog is left open, so the entries are not lost and the save can be
    // repeated.
    if (!dialog || !saved)
        co_return;
    widget::Template::showToastAlert(dialog, doneKey, {.type = QStringLiteral("success")});
    // toObject() turns a result that is not an object into an empty one, so the closing value has
    // the QJsonObject type after every successful save. gwOpen() relies on that type, not on the
    // content.
    closeLeadDialog(dialog, QVariant(saved->result.toObject()));
}

QWidget *gwFooter(const std::shared_ptr<GorusmeDialogForm> &form, core::Context where,
                  core::DialogRefresh refresh, GwCall call, QString doneKey)
{
    auto *footer = new QWidget;
    // An empty footer while saving leaves no button to press a second time.
    if (form->saving)
        return footer;
    const QPointer<QWidget> dialog(where);
    widget::SButton::Options options;
    options.onTab = [form, dialog, refresh, call, doneKey] {
        // Checked again at the click, because a button built before the flag changed could still
        // deliver one.
        if (form->saving || !dialog)
            return;
        core::fireAndForget(gwSave(dialog, form, refresh, call, doneKey), "crm note save");
    };
    auto *save = new widget::SButton(Lang::txt(QStringLiteral("kaydet")), options);
    save->setObjectName(QStringLiteral("gorusmeKaydet"));
    auto *v = new QVBoxLayout(footer);
    v->addWidget(save, 0, Qt::AlignCenter);
    return footer;
}

QCoro::Task<bool> gwOpen(QWidget *context, std::shared_ptr<GorusmeDialogForm> form,
                         core::DialogOptions options, core::DialogBodyBuilder body, GwCall call,
                         QString doneKey)
{
    const QPointer<QWidget> where(context);
    // The footer is set here and not by the openers, so a bottom widget given in their options
    // would be overwritten.
    options.onBottomWidget = [form, call, doneKey](core::Context at, core::DialogRefresh refresh) {
        return gwFooter(form, at, refresh, call, doneKey);
    };
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(std::move(body), context, options);
    const QVariant closed = co_await std::move(dialog);
    // True only when the dialog was closed by gwSave() with an object and the calling widget still
    // exists. If that widget was destroyed meanwhile, the answer is false even though the record
    // was saved.
    co_return bool(where) && closed.typeId() == QMetaType::QJsonObject;
}

} // namespace

QDateTime gorusmeSentDate(const std::optional<QDateTime> &picked, const QDateTime &shown)
{
    return picked && picked->isValid() ? *picked : shown;
}

QDateTime gorusmeDialogDefault(const QDateTime &now)
{
    // One hour ahead with the seconds cut off: 14:25:40 gives 15:25:00. The date is taken from the
    // later moment, so 23:30 gives 00:30 of the next day.
    const QDateTime later = now.toLocalTime().addSecs(3600);
    return QDateTime(later.date(), QTime(later.time().hour(), later.time().minute()));
}

QDateTime gorusmeDayDefault(const QDateTime &now)
{
    // The hour is fixed and does not depend on the current time; only the day comes from `now`,
    // after its conversion to local time.
    return QDateTime(now.toLocalTime().date(), QTime(10, 0));
}

QCoro::Task<bool> openGorusmeDialog(QWidget *context, QString memberId)
{
    auto form = std::make_shared<GorusmeDialogForm>();
    const QDateTime now = widget::datePickerNow();
    form->shown = gorusmeDialogDefault(now);
    form->firstDate = now.addSecs(3600);
    auto api = std::make_shared<GorusmeApi>();
    const GwCall call = [api, memberId](const GorusmeDialogForm &f) {
        // A date is sent once picked, or while a reminder is asked for (the shown one).
        const std::optional<QDateTime> at =
            f.picked || f.addReminder ? std::optional(f.sentDate()) : std::nullopt;
        return api->addGorusmeKaydi(memberId, f.message.text().trimmed(), f.cancelActive,
                                    f.addReminder, at);
    };
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("yeni_kullanici_notu"));
    options.titleIcon =
        tmpl::MaterialIcon::icon(QStringLiteral("description"), tmpl::getColors().onPrimary);
    options.constraints = QSize(550, 700);
    const core::DialogBodyBuilder body = [form](core::Context,
                                                core::DialogRefresh refresh) -> QWidget * {
        if (form->saving)
            return gwBusy();
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("gorusmeNotForm"));
        auto *v = new QVBoxLayout(page);
        v->addWidget(gwLabel("not_icerigi"));
        v->addWidget(gwTextInput(&form->message, "gorusmeNotu", 5));
        // This tick only writes to the form, as nothing else in the dialog depends on it. The
        // reminder tick goes through refresh() because it decides whether the date input is built.
        v->addWidget(gwCheck("aktif_hatirlatma_iptal", form->cancelActive,
                             [form](bool on) { form->cancelActive = on; }));
        v->addWidget(gwCheck("hatirlatma_ekle", form->addReminder, [form, refresh](bool on) {
            refresh([form, on] { form->addReminder = on; });
        }));
        if (form->addReminder)
            v->addWidget(gwDateInput(form));
        v->addStretch();
        return page;
    };
    return gwOpen(context, form, options, body, call, QStringLiteral("kullanici_notu_eklendi"));
}

QCoro::Task<bool> openHatirlatmaDialog(QWidget *context, QString memberId)
{
    // Refused before a form or dialog is made, so the user does not type a reminder that has no
    // member to belong to.
    if (core::idMissing(memberId)) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("musteri_bulunamadi")));
        co_return false;
    }
    auto form = std::make_shared<GorusmeDialogForm>();
    const QDateTime now = widget::datePickerNow();
    form->shown = gorusmeDayDefault(now);
    // Midnight of the current day as the lower limit keeps the default of 10:00 selectable, even
    // when the dialog is opened later in the day.
    form->firstDate = QDateTime(now.date(), QTime(0, 0));
    auto api = std::make_shared<GorusmeApi>();
    const GwCall call = [api, memberId](const GorusmeDialogForm &f) {
        // Unlike a note, a reminder is always sent with a date: the chosen one, or else the
        // default shown in the input.
        return api->hatirlatmaEkle(memberId, f.message.text().trimmed(), f.sentDate(),
                                   {.tumEkibeHatirlat = f.wholeTeam,
                                    .musteriyeHatirlat = f.remindMember,
                                    .musteriMesaji = f.memberMessage.text().trimmed()});
    };
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("yeni_hatirlatma"));
    options.titleIcon =
        tmpl::MaterialIcon::icon(QStringLiteral("notifications"), tmpl::getColors().onPrimary);
    options.constraints = QSize(800, 700);
    const core::DialogBodyBuilder body = [form](core::Context,
                                                core::DialogRefresh refresh) -> QWidget * {
        if (form->saving)
            return gwBusy();
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("hatirlatmaForm"));
        auto *v = new QVBoxLayout(page);
        v->addWidget(gwLabel("hatirlatma_personel_mesaji"));
        v->addWidget(gwTextInput(&form->message, "hatirlatmaMesaji", 5));
        v->addWidget(gwLabel("hatirlatma_tarihi"));
        v->addWidget(gwDateInput(form));
        v->addWidget(gwCheck("tum_ekibe_hatirlatma", form->wholeTeam,
                             [form](bool on) { form->wholeTeam = on; }));
        // Needs a refresh because the second message box exists only while this is ticked. Its
        // text stays in the form when the box goes away, and is there again when the tick returns.
        v->addWidget(gwCheck("musteriye_hatirlat", form->remindMember, [form, refresh](bool on) {
            refresh([form, on] { form->remindMember = on; });
        }));
        if (form->remindMember) {
            v->addWidget(gwLabel("hatirlatma_musteri_mesaji"));
            v->addWidget(gwTextInput(&form->memberMessage, "hatirlatmaMusteriMesaji", 5));
        }
        v->addStretch();
        return page;
    };
    QCoro::Task<bool> opened =
        gwOpen(context, form, options, body, call, QStringLiteral("hatirlatma_eklendi"));
    co_return co_await std::move(opened);
}

// ---- my reminders -------------------------------------------------------------------------------

Hatirlatmalarim::Hatirlatmalarim(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hatirlatmalarim"));
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("hatirlatmalarim"));
    params.showBranch = false;
    params.leadingButton = false;
    params.zeroPadding = true;
    m_model = std::make_shared<report::CoreReportModel>(params);
    mount(this);
}

QList<report::AutoReportColumn> Hatirlatmalarim::sColumns()
{
    using report::AutoReportColumn;
    using report::CellKind;
    using report::CellView;
    using report::TableSize;
    // Each column has one builder for the cell on screen and a valueBuilder that gives the same
    // content as plain text. The two have to be changed together, or the text would differ from
    // what the cell shows.
    AutoReportColumn start = AutoReportColumn::named(QStringLiteral("startDate"));
    start.title = Lang::txt(QStringLiteral("hatirlatma_tarihi"));
    start.width = TableSize(100);
    start.mobileWidth = TableSize(100);
    start.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        return report::textCell(report::dateTimeOrEmpty(value), true);
    };
    start.valueBuilder = [](const report::RowReader &, const QJsonValue &value) {
        return report::dateTimeOrEmpty(value);
    };

    AutoReportColumn name = AutoReportColumn::named(QStringLiteral("uname"));
    name.title = Lang::txt(QStringLiteral("musteri"));
    name.width = TableSize(150);
    name.mobileWidth = TableSize(150);
    const QPointer<Hatirlatmalarim> self(this);
    name.widgetBuilder = [self](QWidget *context, const report::RowReader &row, int,
                                const QJsonValue &value,
                                const std::optional<QJsonObject> &) -> QWidget * {
        const QString memberId = report::valueText(row(QStringLiteral("customerId")));
        auto *cell = new QWidget(context);
        // A row without a customer id has no profile to open, so its cell stays blank even when
        // the row carries a name.
        if (memberId.isEmpty())
            return cell;
        auto *line = new QVBoxLayout(cell);
        line->setContentsMargins(0, 0, 0, 0);
        const QString shown = report::valueText(value);
        auto *button = new QPushButton(shown, cell);
        button->setObjectName(QStringLiteral("hatirlatmalarimMusteri"));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("color:%1;").arg(tmpl::getColors().primary.name()));
        // The cell is the connection's context, so the connection ends when the cell is destroyed.
        // The report is checked separately through the weak pointer.
        QObject::connect(button, &QPushButton::clicked, cell, [self, memberId, shown] {
            if (!self)
                return;
            core::fireAndForget(
                [](QPointer<Hatirlatmalarim> where, QString id, QString title) -> QCoro::Task<> {
                    QCoro::Task<QVariant> opened = core::Manager::openProfilePage(where, id, title);
                    co_await std::move(opened);
                }(self, memberId, shown),
                "crm my reminders profile");
        });
        line->addWidget(button, 0, Qt::AlignCenter);
        return cell;
    };
    name.valueBuilder = [](const report::RowReader &row, const QJsonValue &value) {
        // Follows the blank cell above: without a customer id the text is empty too, whatever name
        // the row holds.
        return report::valueText(row(QStringLiteral("customerId"))).isEmpty()
                   ? QString()
                   : report::valueText(value);
    };

    AutoReportColumn message = AutoReportColumn::named(QStringLiteral("hatirlatmaMesaj"));
    message.title = Lang::txt(QStringLiteral("mesaj"));
    message.width = TableSize(0, 100);
    message.mobileWidth = TableSize(0, 100);
    message.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        CellView view = report::textCell(report::valueText(value));
        // The tooltip repeats the whole message, so it can be read even where the column is too
        // narrow for it.
        view.toolTip = view.text;
        return view;
    };
    message.valueBuilder = [](const report::RowReader &, const QJsonValue &value) {
        return report::valueText(value);
    };
    return {start, name, message};
}

QStringList Hatirlatmalarim::sAuthorities()
{
    return {QStringLiteral("free")};
}

QCoro::Task<core::RestResult> Hatirlatmalarim::sOnQuery(report::ReportModelPtr model)
{
    const auto text = [](const std::optional<QDateTime> &moment) -> std::optional<QString> {
        // An unset or invalid limit is passed on as no value, not as an empty string.
        if (!moment || !moment->isValid())
            return std::nullopt;
        return gorusmeDateText(*moment);
    };
    // The end date goes first and the start date last, with the limit and skip between them. Both
    // dates are passed as optional strings, so the compiler may not notice if they are swapped.
    return m_api->hatirlatmalarim(text(model->endDate), int(model->limit), int(model->skip),
                                  text(model->startDate));
}

} // namespace crm
