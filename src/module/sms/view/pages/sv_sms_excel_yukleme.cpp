/*
 * Turns one spreadsheet column into a bulk SMS, on a page that shows each step once the notifier's
 * state allows it. Notifier changes and typing both end in refresh(), which decides from that
 * state what is visible. Sending runs in coroutines around one shared state: openSendDialog()
 * takes the snapshot, prepareSend() adds the server's figures, sendDialogBody() draws it, and
 * confirmAndSend() asks, sends and reports back through sendAccepted(). The page and the dialog
 * are watched through QPointer, since either can go while an answer is awaited.
 */
#include "module/sms/view/pages/sv_sms_excel_yukleme.h"

#include "core/api/api_request.h"
#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/sms/api/sv_sms_api.h"
#include "module/sms/notifier/sv_excelden_sms_notifier.h"
#include "module/sms/view/pages/sv_toplu_sms.h"
#include "module/sms/view/sms_counter_panel.h"
#include "module/sms/view/sms_pages.h"
#include "page/framed_dialog.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/model/text_controller.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QScrollArea>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace sms {

using core::Lang;

// What one opening of the send dialog holds: the send it prepared and how far it got.
struct ExcelSendDialogState
{
    // Trimmed once on opening, so the preparation, the key and the send all use the same text.
    QString message;
    // The list as the notifier gave it, blank entries included; `recipients` counts just the
    // others.
    QStringList numbers;
    int recipients = 0;
    //! The column's cells that gave no mobile number, left out of the send.
    int gecersiz = 0;
    // From the page's keyForSend(); each try from this dialog goes out under the same key.
    QString key;
    // Messages one recipient takes, by the server's count; the totals multiply it by `recipients`.
    qint64 smsCount = 0;
    // Shown and passed to the confirmation as the server gave it, without multiplying.
    qint64 creditCount = 0;
    // True from the confirmed send until its answer: it switches the body to the waiting view and
    // stops a second send.
    bool sending = false;
    // Why the preparation failed; while it is set the dialog shows it in place of the figures and
    // the send button.
    QString error;
};

namespace {

// The list scrolls inside this height, so hundreds of rows do not push the send button down the
// page.
constexpr int kNumberListHeight = 300;

// Reads a count that may come as a JSON number or as text: 12 and "12" both give 12. A missing
// key, another type or text that is no whole number gives 0.
qint64 wholeOf(const QJsonObject &result, QLatin1StringView key)
{
    const QJsonValue value = result.value(key);
    return value.isString() ? value.toString().toLongLong() : qint64(value.toDouble());
}

// Renders the icon at the parent's pixel ratio, so that it stays sharp on a dense screen; `parent`
// must therefore not be null.
QLabel *iconLabel(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(tmpl::MaterialIcon::pixmap(name, color, size, parent->devicePixelRatioF()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel *boldLabel(const QString &text, int pixelSize, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(pixelSize);
    label->setFont(font);
    return label;
}

// One figure of the dialog: an icon, the number in bold, a small label.
QWidget *figureTile(const QString &icon, const QString &objectName, qint64 value,
                    const QString &labelKey, QWidget *parent)
{
    auto *tile = new QWidget(parent);
    // The tile and its number need separate names: "smsHakkiTile" is the box and "smsHakki" the
    // figure inside it. The id selector below also keeps the background off the labels.
    tile->setObjectName(objectName + QStringLiteral("Tile"));
    tile->setAttribute(Qt::WA_StyledBackground);
    QColor tint = tmpl::getColors().primary;
    tint.setAlphaF(0.08);
    // The tint must be written with its alpha: an opacity of 0.08 becomes the leading "14" of
    // #AARRGGBB, while the default name() would drop it and paint the tile in the full primary
    // colour.
    tile->setStyleSheet(QStringLiteral("#%1Tile{background:%2;border-radius:12px;}")
                            .arg(objectName, tint.name(QColor::HexArgb)));
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);
    column->addWidget(iconLabel(icon, tmpl::getColors().primary, 28, tile), 0, Qt::AlignCenter);
    QLabel *number = boldLabel(QString::number(value), 20, tile);
    number->setObjectName(objectName);
    number->setAlignment(Qt::AlignCenter);
    column->addWidget(number);
    auto *label = new QLabel(Lang::txt(labelKey), tile);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size:12px;"));
    column->addWidget(label);
    tile->setMinimumWidth(130);
    return tile;
}

} // namespace

// Runs as the dialog's onInit task and leaves its answer in the shared state that sendDialogBody()
// reads. Both pointers are taken by value so that the coroutine's frame keeps the state and the
// API alive across the await, even if the dialog or the page has gone by then.
static QCoro::Task<> prepareSend(std::shared_ptr<ExcelSendDialogState> state,
                                 std::shared_ptr<SvSmsApi> api)
{
    const QString message = state->message;
    QCoro::Task<core::CallOutcome> call = core::awaitCall(
        nullptr, [api, message] { return api->excelTopluSmsGonderimHazirla(message); });
    const core::CallOutcome outcome = co_await std::move(call);
    if (outcome.ok()) {
        const QJsonObject result = outcome.result.result.toObject();
        // An answer without these fields leaves both counts at 0, as wholeOf() gives 0 for an
        // absent key.
        state->smsCount = wholeOf(result, QLatin1StringView("smsCount"));
        state->creditCount = wholeOf(result, QLatin1StringView("creditCount"));
    } else {
        // Kept in the state as well as shown in a message: a body drawn with an error has no send
        // button, so a message that could not be prepared is not sent from this dialog.
        state->error = outcome.failureNotice();
        core::MessageDialog::show(QVariant(state->error));
    }
}

namespace {

// While a send waits for its answer the dialog cannot be closed: neither its close button nor
// a tap outside nor Escape ends it.
void holdOpen(core::FramedDialog *dialog, bool hold)
{
    // confirmAndSend() calls this after an await too, when its dialog may already be gone and the
    // pointer null.
    if (!dialog)
        return;
    // The dialog's own dismissal and its close button are separate ways out, so both are switched;
    // a dialog may have no close button.
    dialog->setDismissible(!hold);
    if (QToolButton *close = dialog->closeButton())
        close->setEnabled(!hold);
}

} // namespace

// Asks for confirmation, then sends what the state holds. The order is fixed: mark as sending,
// hold the dialog open, redraw it, call, release it, report. Success closes the dialog; failure
// leaves it with the same state and key, so the next press repeats the same send.
static QCoro::Task<> confirmAndSend(QPointer<SvSmsExcelYukleme> page,
                                    QPointer<core::FramedDialog> dialog,
                                    std::shared_ptr<ExcelSendDialogState> state,
                                    core::DialogRefresh refresh, std::shared_ptr<SvSmsApi> api)
{
    if (!dialog || state->sending)
        co_return;
    // The question names the total: 250 recipients at 2 messages each ask about 500.
    widget::ConfirmOptions question = smsGonderimOnayi(
        state->recipients, state->smsCount * state->recipients, state->creditCount);
    QCoro::Task<bool> asking = widget::Template::confirmDialog(dialog, {}, std::move(question));
    const bool confirmed = co_await std::move(asking);
    // The question may stay open for long. By its answer the dialog may have gone, or another
    // press may have started the send, so both are tested again.
    if (!confirmed || !dialog || state->sending)
        co_return;
    // Must be set before refresh(), because the redrawn body reads it to choose the waiting view,
    // which has no send button.
    state->sending = true;
    holdOpen(dialog, true);
    refresh({});

    // The closure below gets copies of its own, so what is sent does not depend on the state any
    // more.
    const QString message = state->message;
    const QStringList numbers = state->numbers;
    const QString key = state->key;
    QCoro::Task<core::CallOutcome> call = core::awaitCall(nullptr, [api, message, numbers, key] {
        return api->topluSmsGonder(message, numbers, key);
    });
    const core::CallOutcome outcome = co_await std::move(call);
    // Cleared before the outcome is handled: the redraw after a failure must find it false, or the
    // dialog would stay on the waiting view. Releasing the dialog here covers both outcomes.
    state->sending = false;
    holdOpen(dialog, false);

    if (outcome.ok()) {
        // The page may have been closed during the call; if it is still there it forgets the key,
        // so that an equal message sent later counts as a new send.
        if (page)
            page->sendAccepted(state->key);
        // The server's count: a blacklisted number is not sent to, and a cell that gave no
        // mobile number never was among the numbers.
        core::MessageDialog::show(
            QVariant(smsGonderimTamamlandiText(smsGonderimSonucu(
                outcome.result.result.toObject(), int(numbers.size()), state->gecersiz))),
            core::MessageDialogType::success);
        if (dialog)
            dialog->closeWith(QVariant(true));
        co_return;
    }
    // sendAccepted() is not called on this path, so the page keeps the key and a repeat can be
    // recognised as the same send.
    core::MessageDialog::show(QVariant(outcome.failureNotice()));
    if (dialog)
        refresh({});
}

namespace {

// Draws the dialog's content from the state, with one of three faces: waiting while a send runs,
// else the preparation's error, else the figures with the send button. It keeps nothing itself, so
// whoever changes the state has to call `refresh` to make the change visible.
QWidget *sendDialogBody(QPointer<SvSmsExcelYukleme> page, core::Context context,
                        core::DialogRefresh refresh, std::shared_ptr<ExcelSendDialogState> state,
                        std::shared_ptr<SvSmsApi> api)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("smsExcelGonderim"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    if (state->sending) {
        auto *spinner =
            widget::busyBar(QStringLiteral("smsExcelGonderiliyor"), body, widget::kNativeBusyBar);
        spinner->setFixedSize(120, 6);
        column->addWidget(spinner, 0, Qt::AlignCenter);
        QLabel *title =
            boldLabel(Lang::txt(QStringLiteral("gonderiliyor")) + QStringLiteral("..."), 16, body);
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        auto *wait =
            new QLabel(Lang::txt(QStringLiteral("lutfen_bekleyin")) + QStringLiteral("..."), body);
        wait->setAlignment(Qt::AlignCenter);
        wait->setStyleSheet(QStringLiteral("font-size:12px;"));
        column->addWidget(wait);
        return body;
    }
    // This face returns before the send button is made, so closing is all that is left to do here.
    if (!state->error.isEmpty()) {
        auto *error = new QLabel(state->error, body);
        error->setObjectName(QStringLiteral("smsExcelHazirlikHatasi"));
        error->setAlignment(Qt::AlignCenter);
        error->setWordWrap(true);
        column->addWidget(error);
        return body;
    }
    auto *tiles = new QGridLayout;
    tiles->setSpacing(12);
    // The third figure is the same product as in the confirmation question, so the two show one
    // total: with 2 messages and 250 recipients the tiles after the credit read 2, 500 and 250.
    const QList<QWidget *> figures{
        figureTile(QStringLiteral("account_balance_wallet"), QStringLiteral("smsHakki"),
                   state->creditCount, QStringLiteral("sms_hakki"), body),
        figureTile(QStringLiteral("straighten"), QStringLiteral("mesajBoyutu"), state->smsCount,
                   QStringLiteral("mesaj_boyutu"), body),
        figureTile(QStringLiteral("sms"), QStringLiteral("kullanilacakSms"),
                   state->smsCount * state->recipients, QStringLiteral("kullanilacak_sms"), body),
        figureTile(QStringLiteral("people"), QStringLiteral("aliciSayisi"), state->recipients,
                   QStringLiteral("alici_sayisi"), body),
    };
    // Side by side from the medium width up, two by two below it.
    const int perRow = core::Manager::isNarrowWindow(context) ? 2 : 4;
    // Fills the grid row by row: the third tile (i = 2) lands in row 1, column 0 with two per row,
    // and in row 0, column 2 with four.
    for (int i = 0; i < figures.size(); ++i)
        tiles->addWidget(figures.at(i), i / perRow, i % perRow);
    column->addLayout(tiles);
    // If the context is no FramedDialog the cast gives null, and confirmAndSend() then returns at
    // once.
    QPointer<core::FramedDialog> dialog = qobject_cast<core::FramedDialog *>(context);
    auto *send = new widget::SButton(
        Lang::txt(QStringLiteral("gonder")),
        {.onTab =
             [page, dialog, state, refresh, api] {
                 // The button shares ownership of the state and the API but only watches the page
                 // and the dialog, so a press does not keep either widget alive.
                 core::fireAndForget(confirmAndSend(page, dialog, state, refresh, api),
                                     "sms excel: send");
             },
         .width = 200,
         .iconData = widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("send"))}},
        body);
    send->setObjectName(QStringLiteral("smsExcelGonder"));
    column->addWidget(send, 0, Qt::AlignCenter);
    return body;
}

} // namespace

// The widgets are built before the signals are connected, because refresh() uses them without null
// checks. The last refresh() sets the first view even if init() has signalled no change yet. The
// API is shared so that a running call can outlast the page.
SvSmsExcelYukleme::SvSmsExcelYukleme(QWidget *parent)
    : QWidget(parent)
    , m_notifier(new SvExceldenSmsNotifier(this))
    , m_message(new widget::TextController(QString(), this))
    , m_api(std::make_shared<SvSmsApi>())
{
    setObjectName(QStringLiteral("svSmsExcelYukleme"));
    buildUi();
    connect(m_notifier, &core::ChangeNotifier::changed, this, &SvSmsExcelYukleme::refresh);
    connect(m_message, &widget::TextController::textChanged, this, &SvSmsExcelYukleme::refresh);
    m_notifier->init();
    refresh();
}

SvSmsExcelYukleme::~SvSmsExcelYukleme() = default;

// Creates each section once, from top to bottom, in a page that scrolls only vertically. Each
// section sits in a box kept as a member, so that refresh() can hide the whole card and not just
// what is in it.
void SvSmsExcelYukleme::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto *content = new QWidget(scroll);
    scroll->setWidget(content);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);

    // The credit query (and a reading) in progress.
    auto *busy =
        widget::busyBar(QStringLiteral("smsExcelYukleniyor"), content, widget::kNativeBusyBar);
    busy->setFixedHeight(8);
    m_busy = busy;
    layout->addWidget(m_busy);

    // The file.
    auto *uploadRow = new QWidget(content);
    auto *uploadLayout = new QHBoxLayout(uploadRow);
    uploadLayout->setContentsMargins(0, 0, 0, 0);
    m_upload = new widget::SButton(
        Lang::txt(QStringLiteral("excel_yukle")),
        {.onTab =
             [this] { core::fireAndForget(m_notifier->excelDosyasiSec(this), "sms excel: pick"); },
         .width = 220,
         .height = 46,
         .iconData =
             widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("upload_file"))}},
        uploadRow);
    m_upload->setObjectName(QStringLiteral("smsExcelYukle"));
    uploadLayout->addWidget(m_upload, 0, Qt::AlignLeading);
    uploadLayout->addStretch(1);
    m_uploadBox = new widget::SContentPrimaryContainer(uploadRow);
    layout->addWidget(m_uploadBox);

    // The column.
    m_columns = new widget::SDropDown({},
                                      [this](std::optional<widget::SDropDownModel> chosen) {
                                          // The entries' ids are column positions written as text.
                                          // No choice, or an id that is no number, leaves `ok`
                                          // false and changes nothing.
                                          bool ok = false;
                                          const int index =
                                              chosen ? chosen->objectId.toInt(&ok) : -1;
                                          if (ok)
                                              chooseColumn(index);
                                      },
                                      QVariant(), {.useBorder = true});
    m_columns->setObjectName(QStringLiteral("smsKolonSec"));
    m_columnBox =
        new widget::SInputPrimaryContainer(m_columns, Lang::txt(QStringLiteral("kolon_sec")));
    layout->addWidget(m_columnBox);

    // The message.
    m_messagePanel = new SmsCounterPanel(m_message, content);
    auto *messageTitle = boldLabel(Lang::txt(QStringLiteral("sms_icerigi")), 14, content);
    m_messageBox = new widget::SContentPrimaryContainer(m_messagePanel, {.title = messageTitle});
    layout->addWidget(m_messageBox);

    // The numbers.
    auto *numbersColumn = new QWidget(content);
    auto *numbersLayout = new QVBoxLayout(numbersColumn);
    numbersLayout->setContentsMargins(0, 0, 0, 0);
    numbersLayout->setSpacing(16);
    m_numbersTitle = boldLabel(QString(), 15, numbersColumn);
    m_numbersTitle->setObjectName(QStringLiteral("smsExcelNumaraBaslik"));
    numbersLayout->addWidget(m_numbersTitle);
    // A view does not own its model, so the page is made its parent and deletes it.
    m_numberModel = new QStringListModel(this);
    m_numberList = new QListView(numbersColumn);
    m_numberList->setObjectName(QStringLiteral("smsExcelNumaralar"));
    m_numberList->setModel(m_numberModel);
    m_numberList->setFixedHeight(kNumberListHeight);
    // The rows are alike, so the view can measure one and use its height for the rest.
    m_numberList->setUniformItemSizes(true);
    m_numberList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_numberList->setSelectionMode(QAbstractItemView::NoSelection);
    m_numberList->setTextElideMode(Qt::ElideRight);
    // A phone number reads left to right on a right-to-left page too.
    m_numberList->setLayoutDirection(Qt::LeftToRight);
    m_numberList->setStyleSheet(
        QStringLiteral("QListView{border:1px solid %1;font-size:13px;}"
                       "QListView::item{padding:4px 8px;border-bottom:1px solid %1;}")
            .arg(QColor(0xE0, 0xE0, 0xE0).name()));
    numbersLayout->addWidget(m_numberList);
    m_moreNumbers = new QLabel(numbersColumn);
    m_moreNumbers->setObjectName(QStringLiteral("smsExcelDahaFazla"));
    m_moreNumbers->setStyleSheet(QStringLiteral("color:%1;font-size:12px;font-style:italic;")
                                     .arg(tmpl::getColors().primary.name()));
    numbersLayout->addWidget(m_moreNumbers);
    m_numbersBox = new widget::SContentPrimaryContainer(numbersColumn);
    layout->addWidget(m_numbersBox);

    // The send button.
    auto *sendRow = new QWidget(content);
    auto *sendLayout = new QHBoxLayout(sendRow);
    sendLayout->setContentsMargins(0, 0, 0, 0);
    auto *send = new widget::SButton(
        Lang::txt(QStringLiteral("toplu_sms_gonder")),
        {.onTab = [this] { core::fireAndForget(openSendDialog(), "sms excel: dialog"); },
         .width = widget::SButton::fill,
         .iconData = widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("send"))}},
        sendRow);
    send->setObjectName(QStringLiteral("smsExcelTopluGonder"));
    sendLayout->addWidget(send);
    m_sendBox = new widget::SContentPrimaryContainer(sendRow);
    layout->addWidget(m_sendBox);
    layout->addStretch(1);
}

// Sets the whole page from the notifier and the typed text. It runs on each keystroke too, so the
// costly parts, the drop-down's entries and the number list, are replaced just when their data
// differ.
void SvSmsExcelYukleme::refresh()
{
    const SvExceldenSmsNotifier &state = *m_notifier;
    const bool hasColumns = !state.kolonlar().isEmpty();
    const bool hasNumbers = !state.telefonNumaralari().isEmpty();
    m_busy->setVisible(state.isLoading() || state.isBusy());
    // The upload card is shown until a column has given numbers, then makes room for the message
    // and the list.
    m_uploadBox->setVisible(!hasNumbers);
    m_upload->setEnabled(!state.isBusy());

    m_columnBox->setVisible(hasColumns);
    // Comparing with the names last shown keeps typing from rebuilding the drop-down.
    if (state.kolonlar() != m_columnsShown) {
        m_columnsShown = state.kolonlar();
        QList<widget::SDropDownModel> entries;
        entries.reserve(m_columnsShown.size());
        // The position as text is the id that the drop-down's callback turns back into an index.
        for (int i = 0; i < m_columnsShown.size(); ++i)
            entries.append({QString::number(i), m_columnsShown.at(i)});
        // A choice stays shown while the new file has a column at its place.
        if (m_chosenColumn >= m_columnsShown.size())
            m_chosenColumn = -1;
        // With index 4 chosen, a file of six columns keeps the choice and one of three clears it;
        // the empty QVariant stands for no choice.
        m_columns->rebuild(entries, m_chosenColumn >= 0 ? QVariant(QString::number(m_chosenColumn))
                                                        : QVariant());
    }

    m_messageBox->setVisible(hasColumns && hasNumbers);
    // Passed on each time, since the opt-out code and number come from the notifier and may arrive
    // after the page is built.
    m_messagePanel->setOptOut(state.redSmsKod(), state.redSmsNumara());

    m_numbersBox->setVisible(hasNumbers);
    refreshNumbers();
    m_sendBox->setVisible(hasColumns && hasNumbers && !m_message->text().isEmpty());
}

// The title gives the size of the whole list, while the rows and the line about further records
// leave blank entries out.
void SvSmsExcelYukleme::refreshNumbers()
{
    const QStringList &numbers = m_notifier->telefonNumaralari();
    m_numbersTitle->setText(Lang::txt(QStringLiteral("telefon_numaralari")) +
                            QStringLiteral(" (%1)").arg(numbers.size()));
    // With no numbers now and none shown before, the model is already empty and there is nothing
    // to update.
    if (numbers.isEmpty() && m_shownNumbers.isEmpty())
        return;
    QStringList shown;
    int nonBlank = 0;
    for (const QString &number : numbers) {
        if (number.trimmed().isEmpty())
            continue;
        // Counting goes on past the row limit, because the excess is worked out from the full
        // number.
        ++nonBlank;
        if (shown.size() < kShownNumbers)
            shown.append(number);
    }
    // setStringList() resets the model, so doing it on each keystroke would lose the operator's
    // place in the list.
    if (shown != m_shownNumbers) {
        m_shownNumbers = shown;
        m_numberModel->setStringList(shown);
    }
    // 620 filled entries with a limit of 500 show "+120"; at 500 or fewer the line is hidden.
    const int more = nonBlank - kShownNumbers;
    m_moreNumbers->setVisible(more > 0);
    if (more > 0)
        m_moreNumbers->setText(QStringLiteral("ⓘ +%1 ").arg(more) +
                               Lang::txt(QStringLiteral("daha_fazla_kayit_var")) +
                               QStringLiteral("..."));
}

// Remembers and shows the choice, then has the notifier read that column; the numbers reach the
// page through the notifier's change signal. The index is checked against the present columns,
// since callers other than the drop-down can pass one.
void SvSmsExcelYukleme::chooseColumn(int index)
{
    if (index < 0 || index >= m_notifier->kolonlar().size())
        return;
    // Stored before the reading starts, so that a refresh() set off by it already finds the new
    // choice.
    m_chosenColumn = index;
    m_columns->setSelected(QString::number(index));
    core::fireAndForget(m_notifier->kolonVerileriniSec(m_notifier->kolonlar().at(index)),
                        "sms excel: column");
}

// Compares the message and the numbers, order included, with the one send remembered. Opening the
// dialog twice with nothing changed gives the same key; altering one letter gives a new one. Just
// the latest send is kept, so preparing A, then B, then A again makes three keys.
QString SvSmsExcelYukleme::keyForSend(const QString &message, const QStringList &numbers)
{
    if (!m_pending || m_pending->message != message || m_pending->numbers != numbers)
        m_pending = PendingSend{message, numbers, core::ApiRequest::newIdempotencyKey()};
    return m_pending->key;
}

// A key that is no longer the pending one is ignored, so a late answer to an earlier send cannot
// discard the key of one prepared since.
void SvSmsExcelYukleme::sendAccepted(const QString &key)
{
    if (m_pending && m_pending->key == key)
        m_pending.reset();
}

// Copies the message, the numbers and the key into a state of the dialog's own, so changes on the
// page do not reach a send already prepared. The coroutine ends when the dialog is closed.
QCoro::Task<> SvSmsExcelYukleme::openSendDialog()
{
    // One dialog at a time, and none without numbers.
    if (m_sendDialogOpen || m_notifier->telefonNumaralari().isEmpty())
        co_return;
    // The page can be destroyed while the dialog is open, so after the await its members are
    // reached through this pointer.
    QPointer<SvSmsExcelYukleme> self(this);
    auto state = std::make_shared<ExcelSendDialogState>();
    state->message = m_message->text().trimmed();
    state->numbers = m_notifier->telefonNumaralari();
    state->gecersiz = m_notifier->gecersizNumara();
    for (const QString &number : std::as_const(state->numbers)) {
        // Three entries of which one is blank make 2 recipients, and the totals are based on that
        // count.
        if (!number.trimmed().isEmpty())
            ++state->recipients;
    }
    // Taken after the trimming, so a space added at either end of the message still counts as the
    // same send.
    state->key = keyForSend(state->message, state->numbers);
    std::shared_ptr<SvSmsApi> api = m_api;

    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("toplu_sms"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("sms"), Qt::white, 24);
    options.autoSize = true;
    // The lambda is no coroutine itself: it hands copies to prepareSend(), whose frame holds them,
    // so the task does not depend on the lambda living on.
    options.onInit = [state, api] { return prepareSend(state, api); };
    // Set before the dialog is opened, so that a second press already stops at the check above.
    m_sendDialogOpen = true;
    QCoro::Task<QVariant> shown = core::Manager::openDialog(
        [self, state, api](core::Context context, core::DialogRefresh refresh) {
            return sendDialogBody(self, context, std::move(refresh), state, api);
        },
        this, std::move(options));
    co_await std::move(shown);
    if (self)
        self->m_sendDialogOpen = false;
}

// The page is returned without a parent; the caller has to give it one or delete it.
QWidget *newSvSmsExcelYukleme()
{
    return new SvSmsExcelYukleme;
}

} // namespace sms
