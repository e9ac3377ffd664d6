/*
 * Shows a page of on/off switches, fills it from the server and saves each change by itself. The
 * constructor starts a load. runLoad awaits the stored values and then the described defaults,
 * merges them into m_values, and builds the checkboxes once. A click ends in updateConfig, which
 * queues the change for runSaves, a coroutine that sends the queue one entry at a time and reloads
 * after a failed save. m_queue and m_changedSinceLoad tie the two coroutines together, so a reload
 * doesn't undo changes that are still waiting.
 */
#include "module/mobil/view/mobil_ayarlar_page.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "module/mobil/api/mobil_ayarlar_api.h"
#include "module/mobil/model/mobil_ayar_table.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "widget/button/retry_button.h"
#include "widget/button/s_button.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_date_input.h"
#include "widget/style/style.h"

#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace mobil {

using core::Lang;

namespace {

// A full-width block on the primary container colour.
QFrame *containerBlock(QWidget *parent)
{
    // The name is set because the style sheet selects by it. A rule without a selector would also
    // give the labels and checkboxes inside the frame this background and radius.
    auto *frame = new QFrame(parent);
    const auto colors = widget::style::scheme();
    frame->setObjectName(QStringLiteral("mobilAyarBlock"));
    frame->setStyleSheet(QStringLiteral("#mobilAyarBlock { background: %1; border-radius: 10px; }")
                             .arg(colors.primaryContainerOrPrimary().name()));
    return frame;
}

// Text colour for a containerBlock. Without a valid primaryContainer in the scheme it falls back
// to onPrimary, so text and background must change together.
QColor onContainer()
{
    const auto colors = widget::style::scheme();
    return colors.primaryContainer.isValid() ? colors.onPrimaryContainer : colors.onPrimary;
}

// A failed save tells the server's message after its own text.
core::SaveFailure saveFailure()
{
    // Only `show` is replaced. The dialog gets the fixed text, a colon and the message handed in.
    core::SaveFailure failure;
    failure.show = [](const QString &text) {
        core::MessageDialog::show(QVariant(Lang::txt(QStringLiteral("ayar_guncellenirken_hata")) +
                                           QStringLiteral(": ") + text),
                                  core::MessageDialogType::error);
    };
    return failure;
}

} // namespace

MobilAyarlarPage::MobilAyarlarPage(QWidget *parent)
    : QWidget(parent)
    , m_api(std::make_shared<MobilAyarlarApi>())
{
    // The built-in values go in first, so value() has an answer for each switch of the table
    // before any reply arrives. load() comes last because a QCoro task runs at once up to its
    // first suspension, and that part already uses m_stack and m_spinner.
    setObjectName(QStringLiteral("mobilAyarlarPage"));
    for (const AyarField &field : ayarFields())
        m_values.insert(field.field, field.builtIn);
    m_stack = new QStackedLayout(this);
    m_spinner = widget::loadingPanel(Lang::txt(QStringLiteral("mobil_ayarlar_yukleniyor")), this);
    m_spinner->setObjectName(QStringLiteral("mobilAyarlarLoading"));
    m_stack->addWidget(m_spinner);
    load();
}

MobilAyarlarPage::~MobilAyarlarPage() = default;

void MobilAyarlarPage::load()
{
    runLoad();
}

// Both calls share one request number, so a newer load makes this one stale at either await.
// Failing to get the values ends the load through showFailure, while failing to get the defaults
// is just logged and leaves `described` empty.
QCoro::Task<> MobilAyarlarPage::runLoad()
{
    const QPointer<MobilAyarlarPage> self(this);
    const quint64 request = m_requests.next();
    m_loading = true;
    // Changes still waiting for their save keep their values through this load.
    m_changedSinceLoad.clear();
    // The save that failed has already left the queue and isn't protected here, so its switch goes
    // back to what the server says.
    for (const auto &[field, value] : std::as_const(m_queue))
        m_changedSinceLoad.insert(field);
    // The spinner and the removal of the old error belong to the time before the first successful
    // load. Later reloads leave the switches on screen and usable.
    if (!m_loaded) {
        if (m_error) {
            m_stack->removeWidget(m_error);
            m_error->deleteLater();
            m_error = nullptr;
        }
        m_stack->setCurrentWidget(m_spinner);
    }
    // The lambdas hold the API by shared pointer, not through `this`, so it lives as long as the
    // coroutine frame that keeps them.
    const std::shared_ptr<MobilAyarlarApi> api = m_api;
    const std::function<QCoro::Task<core::RestResult>()> getValues = [api] {
        return api->getMobilAyarlari();
    };
    const std::function<QCoro::Task<core::RestResult>()> getFields = [api] {
        return api->getMobilAyarlariDefaults();
    };
    const core::CallOutcome current =
        co_await core::awaitLatestCall(this, m_requests, request, getValues);
    // A stale load leaves without resetting m_loading or emitting loaded(), since both now belong
    // to the newer load.
    if (!current.latest)
        co_return;
    if (!current.ok()) {
        qInfo().noquote() << Lang::txt(QStringLiteral("init_hatasi")) + QStringLiteral(": ") +
                                 current.failureText();
        showFailure(current.failureNotice());
        co_return;
    }
    const QJsonObject values = current.result.result.toObject();
    qInfo().noquote() << Lang::txt(QStringLiteral("gecerli_ayarlar_yuklendi")) +
                             QStringLiteral(": %1 ").arg(values.size()) +
                             Lang::txt(QStringLiteral("ayar"));
    const core::CallOutcome fields =
        co_await core::awaitLatestCall(this, m_requests, request, getFields);
    if (!fields.latest)
        co_return;
    QJsonObject described;
    if (fields.ok())
        described = fields.result.result.toObject();
    else
        qInfo().noquote() << Lang::txt(QStringLiteral("default_ayarlar_yuklenemedi")) +
                                 QStringLiteral(": ") + fields.failureText();
    const AyarRead read = readAyarlar(values, described);
    // Switches named in m_changedSinceLoad keep their value from m_values and the others take the
    // one just read. This has to come before buildSwitches and showValues, which both read
    // m_values.
    m_values = ayarValuesAfterReload(m_values, read.values, m_changedSinceLoad);
    m_loading = false;
    if (read.failed) {
        showFailure(Lang::txt(QStringLiteral("mobil_ayar_gecersiz_deger")).arg(*read.failed));
        co_return;
    }
    // The boxes are created on the first success. Later loads just push new values into them.
    if (!m_loaded) {
        m_loaded = true;
        buildSwitches();
    }
    showValues();
    qInfo().noquote() << Lang::txt(QStringLiteral("mobil_ayarlari_basariyla_yuklendi"));
    emit self->loaded();
}

// Ends a failed load. m_loaded decides where the message goes: a dialog over the existing
// switches, or an error view with a retry button in the stack.
void MobilAyarlarPage::showFailure(const QString &text)
{
    m_loading = false;
    const QString message =
        Lang::txt(QStringLiteral("ayarlar_yuklenirken_hata")) + QStringLiteral(": ") + text;
    if (m_loaded) {
        // The switches stay; the message says the reload failed.
        showValues();
        core::MessageDialog::show(QVariant(message), core::MessageDialogType::error);
    } else {
        // Nothing to show yet: the failure with its retry.
        auto *retry = widget::retryButton([this] { load(); });
        retry->setObjectName(QStringLiteral("mobilAyarlarRetry"));
        auto *view = new shell::ApiErrorWidget(core::RestResult::failure(message), retry, this);
        view->setObjectName(QStringLiteral("mobilAyarlarError"));
        m_error = view;
        m_stack->addWidget(view);
        m_stack->setCurrentWidget(view);
    }
    emit loaded();
}

// Walks the table in its order and puts a heading wherever sectionKey changes, so the fields of
// one section must stand next to each other. With the keys "", "a", "a", "b" there are headings
// above the second and the fourth field, as an empty key gets none.
void MobilAyarlarPage::buildSwitches()
{
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("mobilAyarlarScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    QString section;
    bool first = true;
    for (const AyarField &field : ayarFields()) {
        if (first || field.sectionKey != section) {
            section = field.sectionKey;
            if (!section.isEmpty()) {
                column->addSpacing(24);
                QFrame *heading = containerBlock(content);
                auto *row = new QVBoxLayout(heading);
                row->setContentsMargins(16, 12, 16, 12);
                QLabel *title =
                    widget::textLabel(Lang::txt(section), 20, true, onContainer(), heading);
                title->setObjectName(QStringLiteral("mobilAyarBolum_") + section);
                row->addWidget(title);
                column->addWidget(heading);
                column->addSpacing(16);
            }
            first = false;
        }
        QFrame *block = containerBlock(content);
        auto *inner = new QVBoxLayout(block);
        inner->setContentsMargins(16, 12, 16, 12);
        inner->setSpacing(8);
        inner->addWidget(
            widget::textLabel(Lang::txt(field.labelKey), 16, false, onContainer(), block));
        widget::SCheckbox::Options options;
        options.label = Lang::txt(QStringLiteral("aktif"));
        // The name is copied because the callback outlives this loop. It is also the key in
        // m_boxes and the field name that goes into the save.
        const QString name = field.field;
        auto *box = new widget::SCheckbox([this, name](bool on) { updateConfig(name, on); },
                                          m_values.value(name), options, block);
        box->setObjectName(QStringLiteral("mobilAyar_") + name);
        inner->addWidget(box, 0, Qt::AlignLeading);
        m_boxes.insert(name, box);
        column->addWidget(block);
    }
    column->addStretch(1);
    // The scroll area takes ownership of the content. QScrollArea wants the layout in place before
    // this call, otherwise the content stays invisible.
    scroll->setWidget(content);
    m_switches = scroll;
    m_stack->addWidget(scroll);
    m_stack->setCurrentWidget(scroll);
    if (m_error) {
        m_stack->removeWidget(m_error);
        m_error->deleteLater();
        m_error = nullptr;
    }
}

// Before buildSwitches has run m_boxes is empty and this does nothing.
void MobilAyarlarPage::showValues()
{
    for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it)
        it.value()->setValue(m_values.value(it.key()));
}

void MobilAyarlarPage::updateConfig(const QString &field, bool value)
{
    if (ayarField(field)) {
        m_values.insert(field, value);
        if (widget::SCheckbox *box = m_boxes.value(field))
            box->setValue(value);
    }
    // A reload under way leaves this switch as it is now.
    if (m_loading)
        m_changedSinceLoad.insert(field);
    // Changes aren't merged: switching one field on and off again queues two saves, and the last
    // one sent holds the final value. A running runSaves picks up the new entry itself, and
    // starting a second one would let saves overtake each other.
    m_queue.append({field, value});
    if (!m_saving)
        runSaves();
}

// Must not run twice at a time, which m_saving ensures. The part before the first suspension runs
// inside updateConfig. The page can be destroyed during any await, so `self` is checked before
// members are touched again.
QCoro::Task<> MobilAyarlarPage::runSaves()
{
    const QPointer<MobilAyarlarPage> self(this);
    m_saving = true;
    while (self && !m_queue.isEmpty()) {
        // The entry leaves the queue before it is sent, and runLoad depends on that. With A and B
        // queued, a failing save of A finds just B waiting, so the reload resets A and keeps B.
        const QPair<QString, bool> next = m_queue.takeFirst();
        const QJsonObject body = ayarSaveBody(next.first, next.second);
        const std::shared_ptr<MobilAyarlarApi> api = m_api;
        const std::function<QCoro::Task<core::RestResult>()> call = [api, body] {
            return api->updateMobilAyarlari(body);
        };
        // Nothing is locked during a save, because further clicks simply join the queue.
        const core::SaveBusy busy{.set = [](bool) {}};
        const std::optional<core::RestResult> saved =
            co_await core::awaitedSave(this, busy, call, saveFailure());
        if (!self)
            co_return;
        // No result means the save failed and the dialog from saveFailure() is the one meant to
        // tell it. The loop then waits for the reload before it sends the next entry.
        if (saved) {
            core::MessageDialog::show(QVariant(Lang::txt(QStringLiteral("ayar_guncellendi"))),
                                      core::MessageDialogType::success);
            continue;
        }
        // The server's values come back; changes queued meanwhile keep theirs.
        co_await runLoad();
    }
    if (!self)
        co_return;
    // Cleared before the signal, so a slot sees isSaving() as false and an updateConfig called
    // from it starts a new run.
    m_saving = false;
    emit savesDone();
}

} // namespace mobil
