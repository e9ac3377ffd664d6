/*
 * Shows a member's notes under a small form that adds one. The constructor builds a stack of three
 * pages and starts load(), which switches between them and has showRecords() draw the result. The
 * save button runs save(), which sends the note, clears the form after a reply and ends in load()
 * again, so the list is read anew from the server. Both coroutines use m_loading, which stops the
 * button from starting a save while one of them waits. Each holds a QPointer to the widget and
 * checks it after waiting, because the page may be closed meanwhile.
 */
#include "module/crm/view/profile/gorusme/gorusme_kayitlari_profile.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/crm/crm_constants.h"
#include "module/crm/view/widget/gorusme/gorusme_widgets.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "report/model/value_text.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_spinner.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace crm {

using core::Lang;

namespace {

// These are indexes into m_stack, so the order must match the order of the addWidget calls in the
// constructor: busy 0, content 1, error 2.
enum GpPage { gpBusy, gpContent, gpError };

// The icon is drawn to a pixmap once, in the outline colour of that moment; a label already made
// does not follow a later theme change.
QLabel *gpIconLabel(const char *icon, int size)
{
    auto *label = new QLabel;
    label->setPixmap(
        tmpl::MaterialIcon::icon(QString::fromLatin1(icon), tmpl::getColors().outlineOrFallback())
            .pixmap(size, size));
    return label;
}

QFrame *gpCard()
{
    auto *card = new QFrame;
    card->setFrameShape(QFrame::StyledPanel);
    // A QFrame selector also reaches the frames inside the card, and QLabel is a QFrame too, so a
    // border or background added here would show on every label in it.
    card->setStyleSheet(QStringLiteral("QFrame{border-radius:8px;}"));
    return card;
}

// Builds the card of one stored note: its text, its time and, when the record names one, the staff
// member.
QWidget *gpRecordCard(const core::ServerRecord &record)
{
    QFrame *card = gpCard();
    card->setObjectName(QStringLiteral("gorusmeKaydi"));
    auto *v = new QVBoxLayout(card);
    auto *message = new QLabel(record.get(QStringLiteral("message")).toString());
    message->setObjectName(QStringLiteral("gorusmeKaydiMesaj"));
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->addWidget(message);
    auto *when = new QHBoxLayout;
    when->addWidget(gpIconLabel("schedule", 14));
    when->addWidget(
        new QLabel(report::dateTimeOrEmpty(record.get(QStringLiteral("gorusmeTarihi")))));
    when->addStretch();
    v->addLayout(when);
    const QString staff = record.get(QStringLiteral("staffname")).toString();
    // A record without a staff name gets neither the dividing line nor the person row, so the card
    // ends at the time.
    if (!staff.isEmpty()) {
        auto *line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        v->addWidget(line);
        auto *who = new QHBoxLayout;
        who->addWidget(gpIconLabel("person", 14));
        auto *name = new QLabel(staff);
        name->setObjectName(QStringLiteral("gorusmeKaydiPersonel"));
        who->addWidget(name);
        who->addStretch();
        v->addLayout(who);
    }
    return card;
}

} // namespace

GorusmeKayitlariProfile::GorusmeKayitlariProfile(core::ServerRecord member, QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
    , m_note(new widget::TextController(QString(), this))
    , m_date(new widget::TextController(QString(), this))
{
    setObjectName(QStringLiteral("gorusmeKayitlariProfile"));
    // The default day must be set before buildForm(), which gives it to the date input as its
    // first value.
    m_shown = gorusmeDayDefault(widget::datePickerNow());
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    root->addWidget(m_stack);

    auto *busy = new QWidget;
    auto *busyColumn = new QVBoxLayout(busy);
    busyColumn->addWidget(new widget::BusySpinner(40), 0, Qt::AlignCenter);
    m_stack->addWidget(busy);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // When this check reports true no form is built: m_form and the form's boxes, date row and
    // button are not created, and the page lists notes only. The text controllers exist either
    // way, as the initializer list makes them.
    if (!core::AccountService::yetkiHatasi(kModuleName, QStringLiteral("profilKullaniciNotlari"))) {
        m_form = buildForm();
        column->addWidget(m_form);
        column->addSpacing(16);
    }
    // The notes have a column of their own, so showRecords() can empty it on each load without
    // touching the form or the text being typed there.
    auto *records = new QWidget;
    m_recordsColumn = new QVBoxLayout(records);
    m_recordsColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(records);
    column->addStretch();
    scroll->setWidget(content);
    m_stack->addWidget(scroll);

    m_error = new QWidget;
    new QVBoxLayout(m_error);
    m_stack->addWidget(m_error);

    // Comes last because a QCoro task starts running at once: load() uses m_stack before its first
    // wait, and later m_error and m_recordsColumn.
    core::fireAndForget(load(), "crm member notes");
}

QWidget *GorusmeKayitlariProfile::buildForm()
{
    QFrame *form = gpCard();
    form->setObjectName(QStringLiteral("gorusmeProfilForm"));
    auto *v = new QVBoxLayout(form);
    auto *heading = new QHBoxLayout;
    heading->addWidget(gpIconLabel("description", 20));
    auto *title = new QLabel(Lang::txt(QStringLiteral("yeni_kullanici_notu")));
    title->setStyleSheet(QStringLiteral("font-weight:700;font-size:15px;"));
    heading->addWidget(title);
    heading->addStretch();
    v->addLayout(heading);
    v->addWidget(new QLabel(Lang::txt(QStringLiteral("not_icerigi"))));
    widget::STextInput::Options noteOptions;
    noteOptions.minLine = 4;
    noteOptions.maxLine = 4;
    noteOptions.hintText = QStringLiteral("not_icerigi");
    auto *note = new widget::STextInput(m_note, noteOptions);
    note->setObjectName(QStringLiteral("gorusmeProfilNot"));
    v->addWidget(note);
    widget::SCheckbox::Options cancelOptions;
    cancelOptions.label = Lang::txt(QStringLiteral("aktif_hatirlatma_iptal"));
    // This box only stores its state for save(). The reminder box below goes through
    // setAddReminder() instead, because the date row has to follow it.
    m_cancelBox = new widget::SCheckbox([this](bool on) { m_cancelActive = on; }, m_cancelActive,
                                        cancelOptions);
    v->addWidget(m_cancelBox);
    widget::SCheckbox::Options reminderOptions;
    reminderOptions.label = Lang::txt(QStringLiteral("hatirlatma_ekle"));
    m_reminderBox = new widget::SCheckbox([this](bool on) { setAddReminder(on); }, m_addReminder,
                                          reminderOptions);
    m_reminderBox->setObjectName(QStringLiteral("gorusmeProfilHatirlatma"));
    v->addWidget(m_reminderBox);
    widget::SDateInput::Options dateOptions;
    dateOptions.controller = m_date;
    dateOptions.initalizedValue = m_shown;
    dateOptions.firstDate = widget::datePickerNow();
    auto *date = new widget::SDateInput(
        [this](QDateTime value) {
            // An invalid value is ignored, so the day picked before it stays. m_picked remains
            // empty until a valid day arrives, which is how save() tells a choice from the
            // default.
            if (value.isValid())
                m_picked = value.toLocalTime();
        },
        dateOptions);
    date->setObjectName(QStringLiteral("gorusmeProfilTarih"));
    m_dateRow = date;
    m_dateRow->setVisible(false);
    v->addWidget(m_dateRow);
    widget::SButton::Options saveOptions;
    // The button keeps this callback, so it holds a QPointer and not a bare this. A tap while
    // m_loading is set does nothing.
    const QPointer<GorusmeKayitlariProfile> self(this);
    saveOptions.onTab = [self] {
        if (self && !self->m_loading)
            core::fireAndForget(self->save(), "crm member note save");
    };
    auto *save = new widget::SButton(Lang::txt(QStringLiteral("kaydet")), saveOptions);
    save->setObjectName(QStringLiteral("gorusmeProfilKaydet"));
    m_saveButton = save;
    v->addWidget(save, 0, Qt::AlignLeading);
    return form;
}

void GorusmeKayitlariProfile::setAddReminder(bool on)
{
    m_addReminder = on;
    // The row exists only if buildForm() ran, hence the check.
    if (m_dateRow)
        m_dateRow->setVisible(on);
}

QDateTime GorusmeKayitlariProfile::reminderDate() const
{
    // Both values are passed on: the user's pick, which may be empty, and the default the input
    // was given.
    return gorusmeSentDate(m_picked, m_shown);
}

void GorusmeKayitlariProfile::resetForm()
{
    m_note->clear();
    m_picked.reset();
    // Taken afresh, since the page may have been open for a long time and the old default would
    // lie behind. The controller's text is then set by hand, because the input received its first
    // value only when it was built.
    m_shown = gorusmeDayDefault(widget::datePickerNow());
    m_date->setText(m_shown.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    m_cancelActive = true;
    // The boxes are missing when the form was not built; the plain members are reset regardless.
    if (m_cancelBox)
        m_cancelBox->setValue(true);
    if (m_reminderBox)
        m_reminderBox->setValue(false);
    setAddReminder(false);
}

// Fetches the notes and picks the page to show. Success redraws the list. A failure after an
// earlier success keeps the old list, and a failure before any success shows the error page with a
// retry button that calls load() again. loaded() is emitted in all three cases, unless the widget
// is gone by then.
QCoro::Task<> GorusmeKayitlariProfile::load()
{
    const QPointer<GorusmeKayitlariProfile> self(this);
    m_loading = true;
    m_stack->setCurrentIndex(gpBusy);
    QCoro::Task<core::RestResult> loading =
        m_provider.getGorusmeKayitlariProfile(m_member.objectId());
    const core::RestResult result = co_await std::move(loading);
    if (!self)
        co_return;
    m_loading = false;
    if (result.success) {
        m_records = result.items;
        // Never reset here, so one success is enough to keep the error page away for the rest of
        // the widget's life.
        m_loadedOnce = true;
        showRecords();
        m_stack->setCurrentIndex(gpContent);
    } else if (m_loadedOnce) {
        // The notes shown stay; the failure is said.
        core::MessageDialog::show(result);
        m_stack->setCurrentIndex(gpContent);
    } else {
        widget::clearChildren(m_error);
        auto *column = new QVBoxLayout(m_error);
        QWidget *retry = shell::retryButton([self] {
            if (self)
                core::fireAndForget(self->load(), "crm member notes");
        });
        retry->setObjectName(QStringLiteral("gorusmeKayitlariTekrar"));
        column->addWidget(new shell::ApiErrorWidget(result, retry, m_error));
        column->addStretch();
        m_stack->setCurrentIndex(gpError);
    }
    emit loaded();
}

void GorusmeKayitlariProfile::showRecords()
{
    // Cleared first because this runs after each successful load; otherwise the cards would pile
    // up.
    widget::clearLayout(m_recordsColumn);
    if (m_records.isEmpty()) {
        auto *empty = new QWidget;
        empty->setObjectName(QStringLiteral("gorusmeKayitYok"));
        auto *v = new QVBoxLayout(empty);
        v->addWidget(gpIconLabel("chat_bubble_outline", 64), 0, Qt::AlignCenter);
        v->addWidget(new QLabel(Lang::txt(QStringLiteral("henuz_not_yok"))), 0, Qt::AlignCenter);
        m_recordsColumn->addWidget(empty);
        return;
    }
    QFrame *heading = gpCard();
    auto *h = new QHBoxLayout(heading);
    auto *title = new QLabel(Lang::txt(QStringLiteral("kullanici_notlari")));
    title->setStyleSheet(QStringLiteral("font-weight:700;"));
    h->addWidget(title);
    h->addStretch();
    // The badge counts the records just loaded: with 12 notes it reads 12. An empty list returned
    // earlier, so it never shows 0.
    auto *count = new QLabel(QString::number(m_records.size()));
    count->setObjectName(QStringLiteral("gorusmeKayitSayisi"));
    count->setStyleSheet(
        QStringLiteral("background:%1;color:white;border-radius:9px;padding:2px 8px;")
            .arg(tmpl::getColors().primary.name()));
    h->addWidget(count);
    m_recordsColumn->addWidget(heading);
    for (const core::ServerRecord &record : std::as_const(m_records))
        m_recordsColumn->addWidget(gpRecordCard(record));
}

QCoro::Task<> GorusmeKayitlariProfile::save()
{
    const QPointer<GorusmeKayitlariProfile> self(this);
    // Trimmed before the check, so a note of spaces alone is refused, and the trimmed text is what
    // gets sent.
    const QString note = m_note->text().trimmed();
    if (note.isEmpty()) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("mesaj_bos_olamaz")));
        co_return;
    }
    // The inputs are copied before the wait and captured by value, so the request carries what the
    // form held when the save began.
    const QString memberId = m_member.objectId();
    const bool cancelActive = m_cancelActive;
    const bool addReminder = m_addReminder;
    // A date goes along when the reminder box is ticked or a day was picked. Ticked without a
    // pick, reminderDate() works from the default; unticked with no pick, nothing is sent.
    const std::optional<QDateTime> at =
        m_picked || addReminder ? std::optional(reminderDate()) : std::nullopt;
    GorusmeApi *api = &m_api;
    const core::SaveBusy busy{.set =
                                  [self](bool on) {
                                      if (!self)
                                          return;
                                      self->m_loading = on;
                                      // Turning busy off returns to the content page, where the
                                      // form still holds its text for another try.
                                      self->m_stack->setCurrentIndex(on ? gpBusy : gpContent);
                                  },
                              .keepOnSuccess = true};
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(this, busy, [api, memberId, note, cancelActive, addReminder, at] {
            return api->addGorusmeKaydi(memberId, note, cancelActive, addReminder, at);
        });
    const std::optional<core::RestResult> reply = co_await std::move(saving);
    // Without a reply the save ends here: the form is not reset and saved() is not emitted.
    if (!self || !reply)
        co_return;
    core::MessageDialog::show(Lang::txt(QStringLiteral("kullanici_notu_eklendi")),
                              core::MessageDialogType::success);
    resetForm();
    emit saved();
    // load() sets m_loading and the busy page itself and releases them when done, so the save has
    // no need to do so on success. If this reload fails after an earlier success, the older notes
    // stay on screen with a message.
    QCoro::Task<> reloading = load();
    co_await std::move(reloading);
}

} // namespace crm
