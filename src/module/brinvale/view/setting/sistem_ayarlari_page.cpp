/*
 * Runs a cycle of load, edit and save over one shared set of setting values. `load` fills the
 * reader and rebuilds the visible sections, a section's callback starts `save`, and a finished
 * save starts another load whatever its result. A code enters `m_saving` when its save starts,
 * joins `m_settled` when that save is over, and leaves both when a current load finishes. Loads
 * are numbered, so a reply overtaken by a later load leaves the values and the sections alone. The
 * section widgets are throwaway: each tab change and each applied load builds them anew from the
 * page's members.
 */
#include "module/brinvale/view/setting/sistem_ayarlari_page.h"

#include "core/app/safe_build.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_bar.h"
#include "widget/layout/rebuild.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace brinvale {

Q_LOGGING_CATEGORY(lcSistemAyar, "stravon.brinvale.ayar")

namespace {

constexpr int kAyarStripHeight = 70;
constexpr int kAyarTabSpacing = 8;

QProgressBar *ayarLinearProgress(const char *name)
{
    auto *bar = widget::busyBar(QString::fromLatin1(name), nullptr, widget::kNativeBusyBar);
    bar->setFixedHeight(4);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return bar;
}

// Outside the coroutines: a logging category's guard must not live in a coroutine frame.
void ayarLogFailure(const char *what, const QString &message)
{
    // Without `noquote` the stream would put the message in quotation marks.
    qCWarning(lcSistemAyar).noquote()
        << QString::fromUtf8(what) + QStringLiteral(" hatası: ") + message;
}

} // namespace

// Page 0 of the stack is the control and page 1 the progress line; `setSaving` and `isSaving`
// count on this order.
SistemAyarRow::SistemAyarRow(QString code, QWidget *control, bool saving, QWidget *parent)
    : QWidget(parent)
    , m_code(std::move(code))
    , m_control(control)
{
    setObjectName(QStringLiteral("ayar_") + m_code);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    // A null control is replaced by an empty widget, so that the progress line still gets index 1.
    m_stack->addWidget(control ? control : new QWidget);
    // The line takes the control's place without making the row any taller.
    auto *progressPage = new QWidget;
    // A stacked layout takes the largest size hint of its pages. With the Ignored policy this page
    // counts as zero high, so a control 30 pixels high keeps a row hint of 30.
    progressPage->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto *column = new QVBoxLayout(progressPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(ayarLinearProgress("ayarSaving"), 0, Qt::AlignVCenter);
    m_stack->addWidget(progressPage);
    // With the control's own policy the row stretches in the section's layout as the bare control
    // would.
    if (control)
        setSizePolicy(control->sizePolicy());
    setSaving(saving);
}

void SistemAyarRow::setSaving(bool saving)
{
    m_stack->setCurrentIndex(saving ? 1 : 0);
}

bool SistemAyarRow::isSaving() const
{
    return m_stack->currentIndex() == 1;
}

SistemAyarlari::SistemAyarlari(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sistemAyarlari"));
    // The callbacks are copied into the sections and may be called when the page is gone. Then
    // `hasSetting` answers false, `readSetting` gives an invalid QVariant, `updateSetting` does
    // nothing and `wrapRow` returns the bare control.
    QPointer<SistemAyarlari> self(this);
    m_callbacks.hasSetting = [self](const QString &code) { return self && self->isSaving(code); };
    m_callbacks.readSetting = [self](const QString &code) {
        return self ? self->getConfig(code) : QVariant();
    };
    m_callbacks.updateSetting = [self](const QString &code, const QString &type,
                                       const QVariant &value) {
        if (self)
            self->updateSistemConfig(code, type, QJsonValue::fromVariant(value));
    };
    m_callbacks.wrapRow = [self](const QString &code, QWidget *control) -> QWidget * {
        if (!self)
            return control;
        // The row starts in the code's current state: after a switch to another tab and back
        // during a save, it must still show the progress line.
        auto *row = new SistemAyarRow(code, control, self->isSaving(code));
        // Registered so that `showSaving` can find the row; `rebuildSections` empties the list
        // before it builds new ones.
        self->m_rows.append(row);
        return row;
    };

    // Every module's sections in module order; a key shows once in the strip.
    for (const auto &module : core::ModuleManager::extraModule()) {
        for (const core::SystemConfigPageModel &page : module->sistemAyarSayfasi()) {
            m_pages.append(page);
            // Modules may share a key: with the keys a, b, a the strip shows a and b, and tab a
            // holds both of its sections.
            if (!m_tabKeys.contains(page.key))
                m_tabKeys.append(page.key);
        }
    }
    if (!m_tabKeys.isEmpty())
        m_selectedTab = m_tabKeys.first();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *stripScroll = new QScrollArea;
    stripScroll->setObjectName(QStringLiteral("ayarTabStrip"));
    stripScroll->setFixedHeight(kAyarStripHeight);
    stripScroll->setWidgetResizable(true);
    stripScroll->setFrameShape(QFrame::NoFrame);
    stripScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stripScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_strip = new QWidget;
    m_stripRow = new QHBoxLayout(m_strip);
    m_stripRow->setContentsMargins(10, 10, 10, 10);
    m_stripRow->setSpacing(kAyarTabSpacing);
    stripScroll->setWidget(m_strip);
    column->addWidget(stripScroll);

    m_progress = ayarLinearProgress("ayarLoading");
    column->addWidget(m_progress);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("ayarSectionsScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_scroll, 1);

    rebuildStrip();
    rebuildSections();
    // Started last, because the load touches the progress line and the scroll area, which must
    // exist by then.
    startLoad();
}

void SistemAyarlari::selectTab(const QString &key)
{
    // A tap on the tab already shown is ignored too, which keeps its scroll position and its
    // controls.
    if (!m_tabKeys.contains(key) || key == m_selectedTab)
        return;
    m_selectedTab = key;
    rebuildStrip();
    rebuildSections();
    // The position that `rebuildSections` carries over suits a reload of the same tab; a newly
    // chosen tab starts at the top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void SistemAyarlari::rebuildStrip()
{
    // A tab's own tap rebuilds the strip from inside its click.
    widget::clearLayout(m_stripRow);
    QPointer<SistemAyarlari> self(this);
    for (const QString &key : std::as_const(m_tabKeys)) {
        auto *button =
            new widget::SButton(core::Lang::txt(key), {.onTab =
                                                           [self, key] {
                                                               if (self)
                                                                   self->selectTab(key);
                                                           },
                                                       .isActive = key == m_selectedTab});
        button->setObjectName(QStringLiteral("tab_") + key);
        m_stripRow->addWidget(button);
    }
    m_stripRow->addStretch();
}

// There are three outcomes: an empty area before any load has finished, the error with a retry
// while no load has succeeded, and the sections once one has. After that a failed load no longer
// hides them.
void SistemAyarlari::rebuildSections()
{
    // Read while the old area is still in place, since replacing it changes the bar's range.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // Emptied before the builders run, because they fill it again through `wrapRow`.
    m_rows.clear();
    m_sections = new QWidget;
    m_sections->setObjectName(QStringLiteral("ayarSections"));
    auto *column = new QVBoxLayout(m_sections);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    if (!m_everLoaded && m_loadFailed) {
        // Nothing was read: no section is offered, so nothing is saved over unknown values.
        QPointer<SistemAyarlari> self(this);
        auto *retry = shell::retryButton([self] {
            if (self)
                self->reload();
        });
        retry->setObjectName(QStringLiteral("ayarRetry"));
        auto *view = new shell::ApiErrorWidget(core::RestResult::failure(m_loadError), retry);
        if (QLabel *message = view->messageLabel())
            message->setObjectName(QStringLiteral("ayarLoadError"));
        column->addWidget(view, 1);
    } else if (m_everLoaded) {
        for (const core::SystemConfigPageModel &page : std::as_const(m_pages)) {
            // A page model without a builder adds nothing here, though its key still has a tab.
            if (page.key != m_selectedTab || !page.builder)
                continue;
            const auto builder = page.builder;
            const core::SystemConfigCallbacks callbacks = m_callbacks;
            QWidget *context = this;
            QWidget *built = core::safeBuild(
                [&builder, &callbacks, context] { return builder(context, callbacks); },
                QStringLiteral("system settings ") + page.key);
            // A builder that yields no widget is left out, and the sections after it still follow.
            if (built)
                column->addWidget(built);
        }
        column->addStretch();
    }
    m_scroll->setWidget(m_sections); // deletes the previous area
    widget::restoreScroll(m_scroll->verticalScrollBar(), scrolled);
}

void SistemAyarlari::showSaving(const QString &code, bool saving)
{
    // Switches the rows in place, without a rebuild, so the other controls keep their state. A
    // code wrapped more than once has all its rows switched, and rows already deleted are skipped.
    for (const QPointer<SistemAyarRow> &row : std::as_const(m_rows))
        if (row && row->code() == code)
            row->setSaving(saving);
}

void SistemAyarlari::reload()
{
    startLoad();
}

void SistemAyarlari::startLoad()
{
    core::fireAndForget(load(), "system settings load");
}

QCoro::Task<> SistemAyarlari::load()
{
    QPointer<SistemAyarlari> self(this);
    // Taken before the request goes out, so the order of starting decides and not the order of the
    // replies: if load 1 answers after load 2 has begun, load 1 is dropped.
    const quint64 generation = m_loads.next();
    // After the try block exactly one of `failure` and `records` is set.
    std::optional<QString> failure;
    std::optional<QList<core::ServerRecord>> records;
    try {
        const core::RestResult result = co_await m_api.getAllSistemAyar();
        if (!self)
            co_return;
        if (result.success) {
            records = result.items;
        } else {
            failure = result.messageOr(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
            core::MessageDialog::show(result);
        }
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        failure = QString::fromUtf8(error.what());
        core::MessageDialog::show(error);
    }
    // This comes before the check for an overtaken reply, so a failure is logged and shown even if
    // a later load is under way.
    if (failure)
        ayarLogFailure("Sistem ayarları yükleme", *failure);
    // A reply overtaken by a later load changes nothing: the later one settles its codes too.
    if (!m_loads.isCurrent(generation))
        co_return;
    if (records) {
        m_settings = SistemAyarReader(*records);
        m_everLoaded = true;
        m_loadFailed = false;
    } else {
        // The values read earlier stay in `m_settings`, so sections already offered go on showing
        // them.
        m_loadFailed = true;
        m_loadError = failure.value_or(QString());
    }
    // Never set again: loads after a save or a retry run without the progress line at the top.
    m_loading = false;
    m_progress->hide();
    // Done after a failed load as well, or the rows would keep their progress line. A code still
    // being saved is not in `m_settled`: if A is settled and B is not, only A is released.
    for (const QString &code : std::as_const(m_settled))
        m_saving.remove(code);
    m_settled.clear();
    ++m_finishedLoads;
    // Must follow the change of `m_saving`, which `wrapRow` reads for each new row.
    rebuildSections();
    emit loadFinished();
}

void SistemAyarlari::updateSistemConfig(const QString &code, const QString &type,
                                        const QJsonValue &value)
{
    if (!m_everLoaded)
        return;
    m_saving.insert(code);
    // A second save may start while the first one's load is still running. Without this line that
    // load would release the code and end its mark too early.
    m_settled.remove(code);
    showSaving(code, true);
    core::fireAndForget(save(code, type, value), "system setting save");
}

// The arguments are taken by value, since the caller's references may be gone after the first
// suspension.
QCoro::Task<> SistemAyarlari::save(QString code, QString type, QJsonValue value)
{
    QPointer<SistemAyarlari> self(this);
    // The control shows its own saving mark (updateSistemConfig); a refusal is logged and shown.
    const core::SaveFailure failure{
        .seen = [](const QString &text, bool) { ayarLogFailure("Sistem ayarı güncelleme", text); }};
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, {}, [this, code, type, value] { return m_api.updateSistemConfig(code, type, value); },
        failure);
    co_await std::move(saving);
    if (!self)
        co_return;
    // The control comes back with the value the server holds, after the next load.
    m_settled.insert(code);
    // Saves that end close together each start a load; the newest load's reply is applied and
    // releases all the codes settled by then.
    startLoad();
}

QWidget *createSistemAyarlariPage(QWidget *parent)
{
    return new SistemAyarlari(parent);
}

} // namespace brinvale
