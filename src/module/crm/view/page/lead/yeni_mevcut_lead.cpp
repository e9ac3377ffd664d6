/*
 * Builds the form that creates a lead for an existing member, and sends it. The page's members
 * hold all of the form's state, and rebuild() draws the form anew from them. A choice of branch or
 * category goes through load() and runLoad() to fetch a fresh preparation from the server, while a
 * choice of source or task only redraws. Saving starts in saveLead(), which checks what runSave()
 * will dereference; runSave() then sends the lead, emits created() and swaps the page for the
 * lead's detail page. Both coroutines hold the page through a QPointer, because it can be gone by
 * the time a reply arrives.
 */
#include "module/crm/view/page/lead/yeni_mevcut_lead.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/crm/crm_constants.h"
#include "module/crm/view/page/lead/lead_detail_page.h"
#include "module/crm/view/page/lead/lead_widgets.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "template/theme/s_alert.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"

#include <QFrame>
#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace crm {

using core::Lang;

namespace {

// A key that is missing or holds no array gives an empty list, because QJsonValue::toArray() falls
// back to an empty array. The caller therefore needs no check of its own.
QList<core::ServerRecord> ylRecords(const QJsonObject &result, const char *key)
{
    QList<core::ServerRecord> records;
    for (const QJsonValue &entry : result.value(QLatin1String(key)).toArray())
        records.append(core::ServerRecord::fromJson(entry.toObject()));
    return records;
}

// Keeps "nothing chosen" apart from an id: no record gives nullopt rather than an empty string,
// and the optional fields of the request take it as it is.
std::optional<QString> ylId(const std::optional<core::ServerRecord> &record)
{
    return record ? std::optional<QString>(record->objectId()) : std::nullopt;
}

} // namespace

YeniMevcutLead::YeniMevcutLead(QString userId, QWidget *parent)
    : QWidget(parent)
    , m_userId(std::move(userId))
    , m_api(std::make_shared<LeadApi>())
    , m_sourceDetail(new widget::TextController({}, this))
    , m_description(new widget::TextController({}, this))
    , m_actionDescription(new widget::TextController({}, this))
    , m_root(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("yeniMevcutLead"));
    m_root->setContentsMargins(0, 0, 0, 0);
    // The branches are read once, here. With exactly one branch there is nothing to choose, so it
    // is preselected and load() asks for its preparation at once; with none or several the form
    // starts with the branch row alone.
    if (widget::BranchNotifier *state = branch::branchNotifier())
        m_branches = state->tesisler();
    if (m_branches.size() == 1)
        m_selectedBranch = m_branches.first();
    load();
}

YeniMevcutLead::~YeniMevcutLead()
{
    // Retires the request that may still be under way. A reply that comes after the page is gone
    // is stopped in runLoad() by the emptied QPointer, before m_latest is touched.
    m_latest.invalidate();
}

void YeniMevcutLead::load()
{
    // The task and the active lead belong to the previous preparation, so they go before the new
    // one is asked for. runLoad() only ever sets m_activeLead, so without this reset an old
    // warning would stay after a reply that has no active lead.
    m_selectedAction.reset();
    m_activeLead.reset();
    // Without a branch there is nothing to ask the server: the form is redrawn at once and
    // prepared() is not emitted.
    if (!m_selectedBranch) {
        m_loading = false;
        rebuild();
        return;
    }
    m_loading = true;
    rebuild();
    core::fireAndForget(runLoad(this), "crm lead prepare");
}

QCoro::Task<> YeniMevcutLead::runLoad(QPointer<YeniMevcutLead> self)
{
    // The page is alive up to the first co_await, because a QCoro task starts running inside the
    // call made by load(). If two quick choices take the numbers 5 and 6, the reply to 5 finds 6
    // current and is dropped, whichever arrives first.
    const quint64 generation = self->m_latest.next();
    // A copy of the shared pointer in the coroutine's frame keeps the API object alive for the
    // request even when the page is destroyed during the wait.
    std::shared_ptr<LeadApi> api = self->m_api;
    QCoro::Task<core::RestResult> call = api->newLeadPrepare(
        self->m_selectedBranch->objectId(), ylId(self->m_selectedCategory), self->m_userId);
    const core::RestResult reply = co_await std::move(call);
    // Only the preparation for the latest choice counts: an earlier answer would offer the
    // representatives of a branch no longer chosen.
    if (!self || !self->m_latest.isCurrent(generation))
        co_return;
    if (reply.success) {
        const QJsonObject result = reply.result.toObject();
        const QJsonValue active = result.value(QStringLiteral("aktifLead"));
        // Null or an absent key means that there is no active lead; load() has already cleared the
        // member, so nothing needs doing then.
        if (active.isObject())
            self->m_activeLead = core::ServerRecord::fromJson(active.toObject());
        // The staff list is filled only while empty, so a change of category keeps the list and
        // the chosen representative. chooseBranch() empties it to have it filled again. The
        // sources are never emptied and stay as first received, while categories and actions are
        // replaced by each successful reply.
        if (self->m_staff.isEmpty())
            self->m_staff = ylRecords(result, "staffList");
        self->m_categories = ylRecords(result, "categories");
        if (self->m_sources.isEmpty())
            self->m_sources = ylRecords(result, "sources");
        self->m_actions = ylRecords(result, "actions");
    } else {
        core::MessageDialog::show(reply);
    }
    // Runs after a refused reply too: the busy bar must go away, and prepared() reports the end of
    // the wait, not its success.
    self->m_loading = false;
    self->rebuild();
    emit self->prepared();
}

// Drops what depends on the old branch. Clearing m_staff is required, since runLoad() leaves a
// filled list alone and would otherwise keep offering the old branch's people. The chosen source
// and the typed texts stay.
void YeniMevcutLead::chooseBranch(std::optional<core::ServerRecord> branch)
{
    m_selectedBranch = std::move(branch);
    m_selectedStaff.reset();
    m_staff.clear();
    m_categories.clear();
    m_selectedCategory.reset();
    load();
}

// The category is part of the preparation request, so a new one needs a new answer: the active
// lead and the tasks are read again, and load() drops the chosen task.
void YeniMevcutLead::chooseCategory(std::optional<core::ServerRecord> category)
{
    m_selectedCategory = std::move(category);
    load();
}

// No request is needed here; the redraw shows or hides the detail field that goes with a source.
void YeniMevcutLead::chooseSource(std::optional<core::ServerRecord> source)
{
    m_selectedSource = std::move(source);
    rebuild();
}

void YeniMevcutLead::chooseAction(std::optional<core::ServerRecord> action)
{
    m_selectedAction = std::move(action);
    rebuild();
}

void YeniMevcutLead::rebuild()
{
    // The body is replaced as a whole on each pass. Typed text survives because the text
    // controllers are children of the page and not of the body; what is kept only inside a control
    // would be lost.
    widget::retireWidget(m_body);
    // While saving, the loading panel stands in for the whole form, so no field or button can be
    // used. While loading, the form stays and only gets a thin bar on top.
    if (m_saving) {
        m_body = widget::loadingPanel(QString(), this);
        m_root->addWidget(m_body);
        return;
    }
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget(scroll);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 12, 16, 16);
    if (m_loading) {
        auto *bar =
            widget::busyBar(QStringLiteral("yeniLeadProgress"), inner, widget::kNativeBusyBar);
        bar->setFixedHeight(3);
        column->addWidget(bar);
    }
    auto *form = new QWidget;
    auto *grid = new QGridLayout(form);
    // Labels and controls share the width about 1 to 5: of 600 px, roughly 100 go to the label and
    // 500 to the control.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 5);
    grid->setVerticalSpacing(12);
    int row = 0;
    QPointer<YeniMevcutLead> self(this);
    // This helper and the two below capture by reference, which holds only because they run within
    // this call. The handlers given to the controls outlive it and so capture `self` by value.
    const auto addRow = [&](const char *icon, const char *labelKey, QWidget *control) {
        auto *label = new QWidget(form);
        auto *labelRow = new QHBoxLayout(label);
        labelRow->setContentsMargins(0, 0, 0, 0);
        labelRow->addWidget(
            widget::iconLabel(QString::fromLatin1(icon), tmpl::getColors().primary, 18, label));
        labelRow->addWidget(widget::textLabel(Lang::txt(QString::fromLatin1(labelKey)), 13, true,
                                              tmpl::getColors().onSurface, label));
        labelRow->addStretch(1);
        grid->addWidget(label, row, 0, Qt::AlignTop);
        grid->addWidget(control, row, 1);
        ++row;
    };
    // `withEmpty` is on for the source and the task, whose clearing hides their extra fields
    // again, and off for branch, category and representative.
    const auto drop = [&](const char *name, const QList<core::ServerRecord> &items,
                          const char *labelKey, const std::optional<core::ServerRecord> &selected,
                          bool withEmpty,
                          std::function<void(std::optional<core::ServerRecord>)> onChange) {
        widget::SParseDropDown::Options options;
        options.hepsiEkle = withEmpty;
        options.emptyLabel = QStringLiteral(" ");
        options.selectedItem = selected;
        // The variable `widget` does not hide the namespace in its own initializer: a name before
        // `::` is looked up among namespaces and types only.
        auto *widget = new widget::SParseDropDown(items, QString::fromLatin1(labelKey),
                                                  std::move(onChange), options, form);
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    const auto text = [&](widget::TextController *controller, const char *hint) {
        widget::STextInput::Options options;
        options.hintText = QString::fromLatin1(hint);
        options.minLine = 3;
        options.maxLine = 3;
        return new widget::STextInput(controller, options, form);
    };
    addRow("store", "sube",
           drop("yeniLeadBranch", m_branches, "branchName", m_selectedBranch, false,
                [self](std::optional<core::ServerRecord> r) {
                    // chooseBranch() redraws the form and so retires the very drop-down that is
                    // calling. Queuing the call lets the drop-down's handler return first. The
                    // category, source and task handlers do the same for the same reason.
                    if (self)
                        QMetaObject::invokeMethod(
                            self,
                            [self, r] {
                                if (self)
                                    self->chooseBranch(r);
                            },
                            Qt::QueuedConnection);
                }));
    if (m_selectedBranch) {
        addRow("category", "kategori",
               drop("yeniLeadCategory", m_categories, "name", m_selectedCategory, false,
                    [self](std::optional<core::ServerRecord> r) {
                        if (self)
                            QMetaObject::invokeMethod(
                                self,
                                [self, r] {
                                    if (self)
                                        self->chooseCategory(r);
                                },
                                Qt::QueuedConnection);
                    }));
    }
    // The rest of the form waits for both choices. Because chooseBranch() resets the category, a
    // change of branch folds the form back to its first two rows.
    if (m_selectedBranch && m_selectedCategory) {
        addRow("person", "temsilci",
               drop("yeniLeadStaff", m_staff, "nameSurname", m_selectedStaff, false,
                    [self](std::optional<core::ServerRecord> r) {
                        // Called directly, without the queue: chooseStaff() only stores the choice
                        // and does not redraw, so the drop-down stays in place.
                        if (self)
                            self->chooseStaff(r);
                    }));
        auto *source = new QWidget(form);
        auto *sourceColumn = new QVBoxLayout(source);
        sourceColumn->setContentsMargins(0, 0, 0, 0);
        sourceColumn->addWidget(drop("yeniLeadSource", m_sources, "name", m_selectedSource, true,
                                     [self](std::optional<core::ServerRecord> r) {
                                         if (self)
                                             QMetaObject::invokeMethod(
                                                 self,
                                                 [self, r] {
                                                     if (self)
                                                         self->chooseSource(r);
                                                 },
                                                 Qt::QueuedConnection);
                                     }));
        if (m_selectedSource)
            sourceColumn->addWidget(text(m_sourceDetail, "kaynak_detayi"));
        addRow("campaign", "kaynak", source);
        addRow("notes", "aciklama", text(m_description, "aciklama"));
        auto *task = new QWidget(form);
        auto *taskColumn = new QVBoxLayout(task);
        taskColumn->setContentsMargins(0, 0, 0, 0);
        taskColumn->addWidget(widget::textLabel(Lang::txt(QStringLiteral("task")), 12, false,
                                                tmpl::getColors().onSurface, task));
        taskColumn->addWidget(drop("yeniLeadAction", m_actions, "name", m_selectedAction, true,
                                   [self](std::optional<core::ServerRecord> r) {
                                       if (self)
                                           QMetaObject::invokeMethod(
                                               self,
                                               [self, r] {
                                                   if (self)
                                                       self->chooseAction(r);
                                               },
                                               Qt::QueuedConnection);
                                   }));
        // The date is kept in m_actionDate, so it is filled in again after a redraw or a change of
        // task. Its handler only stores the value and can run at once. The first date offered is
        // the moment of this redraw.
        if (m_selectedAction) {
            widget::SDateInput::Options dateOptions;
            dateOptions.initalizedValue = m_actionDate;
            dateOptions.firstDate = QDateTime::currentDateTime();
            auto *date = new widget::SDateInput(
                [self](QDateTime value) {
                    if (self)
                        self->m_actionDate = value;
                },
                dateOptions, task);
            date->setObjectName(QStringLiteral("yeniLeadActionDate"));
            taskColumn->addWidget(date);
            taskColumn->addWidget(text(m_actionDescription, "gorev_aciklamasi"));
        }
        addRow("task", "gorev", task);
    }
    column->addWidget(leadBox(form));
    // The warning takes the place of the save button: with an active lead the fields stay visible,
    // but the form offers no way to save.
    if (m_activeLead) {
        auto *alert = new QLabel(Lang::txt(QStringLiteral("aktif_lead_mevcut")), inner);
        alert->setObjectName(QStringLiteral("yeniLeadActiveWarning"));
        alert->setWordWrap(true);
        alert->setStyleSheet(QStringLiteral("background:#fff3e0;color:#e65100;border-radius:8px;"
                                            "padding:12px;font-weight:600;"));
        column->addWidget(alert);
    } else if (m_selectedBranch && m_selectedCategory) {
        widget::SButton::Options options;
        options.onTab = [self] {
            if (self)
                self->saveLead();
        };
        auto *save = new widget::SButton(Lang::txt(QStringLiteral("kaydet")), options, inner);
        save->setObjectName(QStringLiteral("yeniLeadSave"));
        column->addWidget(save, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    scroll->setWidget(inner);
    // Remembered so that the next pass can retire it.
    m_body = scroll;
    m_root->addWidget(scroll);
}

// Guards runSave(), which dereferences the branch, the category and, with a task, the date without
// checking. Each missing value gets its own message and nothing is sent.
void YeniMevcutLead::saveLead()
{
    if (m_saving)
        return;
    if (!m_selectedBranch) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("sube_secin")));
        return;
    }
    if (!m_selectedCategory) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("kategori_secin")));
        return;
    }
    // A date is demanded only together with a task; a date left over from a cleared task neither
    // blocks the save nor is sent.
    if (m_selectedAction && !m_actionDate) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("due_date_secin")));
        return;
    }
    core::fireAndForget(runSave(this), "crm lead create");
}

QCoro::Task<> YeniMevcutLead::runSave(QPointer<YeniMevcutLead> self)
{
    LeadApi::NewLead lead;
    lead.branchId = self->m_selectedBranch->objectId();
    lead.categoryId = self->m_selectedCategory->objectId();
    lead.description = self->m_description->text().trimmed();
    lead.ownerId = ylId(self->m_selectedStaff);
    lead.userId = self->m_userId;
    lead.sourceId = ylId(self->m_selectedSource);
    // Only what the form shows is sent: a detail typed for a source or task cleared again
    // stays out of the lead.
    if (self->m_selectedSource)
        lead.sourceDetail = self->m_sourceDetail->text().trimmed();
    if (self->m_selectedAction) {
        lead.actionId = self->m_selectedAction->objectId();
        lead.actionDate = leadDueDateText(*self->m_actionDate);
        lead.actionDescription = self->m_actionDescription->text().trimmed();
    }
    std::shared_ptr<LeadApi> api = self->m_api;
    // The form closes once the lead is made: it stays busy until then.
    const core::SaveBusy busy{.set =
                                  [self](bool on) {
                                      // The flag has to change before the redraw, since rebuild()
                                      // picks the loading panel or the form by it.
                                      self->m_saving = on;
                                      self->rebuild();
                                  },
                              .keepOnSuccess = true};
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(self, busy, [api, lead] { return api->addLead(lead); });
    const std::optional<core::RestResult> reply = co_await std::move(saving);
    // An empty reply ends the save here, with no signal and no change of page.
    if (!self || !reply)
        co_return;
    const QString leadId = reply->result.toObject().value(QStringLiteral("objectId")).toString();
    emit self->created(leadId);
    // The widget that will carry the detail page is picked before the pop, while the page can
    // still be asked for its parent. The main context comes first, then the parent, then the page
    // itself. The QPointer turns null if the pop destroys the picked widget, and then no detail
    // page is opened.
    QWidget *context = self->parentWidget() ? self->parentWidget() : self.data();
    QPointer<QWidget> where = core::Manager::mainContext() ? core::Manager::mainContext() : context;
    core::Navigator::popFrom(self);
    // The lambda captures nothing and gets its values as parameters, because a coroutine copies
    // its parameters into its own frame. Captures would live in the temporary lambda, which is
    // gone at the end of this statement while the coroutine still waits.
    if (where)
        core::fireAndForget(
            [](QPointer<QWidget> at, QString id) -> QCoro::Task<> {
                QCoro::Task<QVariant> open =
                    openLeadDetail(at, id, Lang::txt(QStringLiteral("lead")));
                co_await std::move(open);
            }(where, leadId),
            "crm open new lead");
}

} // namespace crm
