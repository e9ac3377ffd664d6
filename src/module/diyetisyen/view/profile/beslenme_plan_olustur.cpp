/*
 * Prepares and creates a nutrition plan, with one page whose content is rebuilt from its state.
 * init() fetches the measurements, active plans, gender and age into the members; rebuild() then
 * shows the loading panel, the refusal or the form according to m_loading, m_aktif and m_values.
 * Choosing or adding a measurement changes that state and leads to another rebuild(). save() reads
 * m_values, not the widgets, which lets it replace the form with the loading panel before the
 * request is built.
 */
#include "module/diyetisyen/view/profile/beslenme_plan_olustur.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/diyetisyen/diyetisyen_constants.h"
#include "module/diyetisyen/model/olcum_model.h"
#include "module/diyetisyen/view/page/beslenme_plan_detay.h"
#include "module/diyetisyen/view/page/diyetisyen_view_parts.h"
#include "module/diyetisyen/view/page/olcum_ekle.h"
#include "module/diyetisyen/view/profile/olcum_history_card.h"
#include "module/diyetisyen/view/profile/plan_form_view.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/display/page_parts.h"
#include "widget/layout/rebuild.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace diyetisyen {

using core::Lang;

namespace {

// Keeps the order of the list and drops entries that are no objects: an object, a null and an
// object give two records. A value that is no array gives an empty list.
QList<core::ServerRecord> poRecords(const QJsonValue &list)
{
    QList<core::ServerRecord> records;
    for (const QJsonValue entry : list.toArray()) {
        if (entry.isObject())
            records.append(core::ServerRecord::fromJson(entry.toObject()));
    }
    return records;
}

} // namespace

// m_loading starts as true, so this first rebuild() shows the loading panel. init() is started
// without being waited for and fills the page when the reply arrives.
BeslenmePlanOlustur::BeslenmePlanOlustur(core::ServerRecord member, QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
    , m_values(emptyPlanForm())
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("beslenmePlanOlustur"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
    core::fireAndForget(init(), "plan preparation");
}

// Runs at the start and again after the measurement page closes. On failure the earlier lists and
// values stay, the notice is shown and the page is laid out from them.
QCoro::Task<> BeslenmePlanOlustur::init()
{
    QPointer<BeslenmePlanOlustur> self(this);
    m_loading = true;
    // This also retires the measurement rows before the list behind them is replaced, so a row's
    // index does not outlive the list it was made for.
    rebuild();
    const QString memberId = m_member.objectId();
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [this, memberId] { return m_api.profilPlanHazirla(memberId); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!self)
        co_return;
    if (outcome.ok()) {
        const QJsonObject result = outcome.result.result.toObject();
        m_olcumler = poRecords(result.value(QStringLiteral("olcumler")));
        m_aktif = poRecords(result.value(QStringLiteral("aktifPlanlar")));
        const QJsonValue gender = result.value(QStringLiteral("gender"));
        // A missing or non-text gender clears the one held before.
        m_values.gender =
            gender.isString() ? std::optional<QString>(gender.toString()) : std::nullopt;
        const QJsonValue age = result.value(QStringLiteral("age"));
        // The age may come as a number or as text: 34 becomes "34", "34" is kept, and anything
        // else leaves it empty.
        m_values.age = age.isDouble() ? QString::number(age.toDouble(), 'g', 10)
                                      : (age.isString() ? age.toString() : QString());
        // A single measurement needs no tap. After the first one is recorded from this page, the
        // reload finds a list of one, chooses it and the plan form appears at once. The namespace
        // is spelled out because the member function of the same name hides the free one.
        if (m_olcumler.size() == 1)
            diyetisyen::chooseOlcum(m_values, m_olcumler.first());
    } else {
        core::MessageDialog::show(outcome.failureNotice());
    }
    m_loading = false;
    rebuild();
}

// An index outside the list is ignored. The choice is stored in m_values at once, but the tick and
// the form follow with the queued rebuild.
void BeslenmePlanOlustur::chooseOlcum(int index)
{
    if (index < 0 || index >= m_olcumler.size())
        return;
    diyetisyen::chooseOlcum(m_values, m_olcumler.at(index));
    // The row reports its own tap: the form is laid out again on a later turn.
    QPointer<BeslenmePlanOlustur> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                self->rebuild();
        },
        Qt::QueuedConnection);
}

// Replaces the whole content with one of three bodies: loading, refusal, or the measurements
// followed by either a hint or the plan form. What the user entered is held in m_values and so
// outlasts the widgets.
void BeslenmePlanOlustur::rebuild()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    widget::retireWidget(m_body);
    // These point into the body just retired; they are cleared so that the getters return null or
    // an empty list for parts the new body does not have.
    m_form = nullptr;
    m_refusal = nullptr;
    m_save = nullptr;
    m_addOlcum = nullptr;
    m_rows.clear();
    // Loading comes first because the lists may still be those of an earlier reply while a new one
    // is awaited.
    if (m_loading) {
        m_body = widget::loadingPanel(QString(), this);
        m_layout->addWidget(m_body);
        return;
    }
    // One active plan is enough. Returning here means that neither the measurement rows nor a save
    // button exist on a refused page.
    if (!m_aktif.isEmpty()) {
        m_refusal = new QWidget(this);
        m_refusal->setObjectName(QStringLiteral("planActiveRefusal"));
        auto *column = new QVBoxLayout(m_refusal);
        column->addStretch(1);
        addCircleNotice(
            column, QStringLiteral("warning"), colors.primary, colors.primaryContainerOrPrimary(),
            Lang::txt(QStringLiteral("aktif_plan_varken_yeni_plan_verilemez")), m_refusal);
        column->addStretch(2);
        m_body = m_refusal;
        m_layout->addWidget(m_body);
        return;
    }
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    QList<QWidget *> measurement;
    QPointer<BeslenmePlanOlustur> self(this);
    if (m_olcumler.isEmpty()) {
        // The add button appears when the permission check returns false; otherwise the section
        // stays without content.
        if (!core::AccountService::yetkiHatasi(QString(kModuleName), QString(perm::olcumEkle))) {
            auto *empty = new QWidget;
            auto *lines = new QVBoxLayout(empty);
            lines->addWidget(
                widget::iconLabel(QStringLiteral("straighten"), colors.primary, 40, empty), 0,
                Qt::AlignHCenter);
            auto *none = widget::textLabel(Lang::txt(QStringLiteral("olcum_bulunmuyor")), 18, true,
                                           colors.onSurface, empty);
            none->setAlignment(Qt::AlignCenter);
            lines->addWidget(none);
            auto *add = widget::flatButton(Lang::txt(QStringLiteral("olcum_ekle")), colors.primary,
                                           colors.onPrimary, empty, QStringLiteral("add"));
            add->setObjectName(QStringLiteral("planAddOlcum"));
            connect(add, &QPushButton::clicked, this, [self] {
                if (self)
                    core::fireAndForget(self->addOlcum(), "measurement for a plan");
            });
            m_addOlcum = add;
            lines->addWidget(add, 0, Qt::AlignHCenter);
            measurement.append(empty);
        }
    } else {
        // The tick goes by objectId and not by position, so it stays on the chosen measurement
        // when a reload changes the order.
        const QString chosen = m_values.olcum ? m_values.olcum->objectId() : QString();
        for (int i = 0; i < m_olcumler.size(); ++i) {
            auto *row = new TapArea([self, i] {
                if (self)
                    self->chooseOlcum(i);
            });
            row->setObjectName(QStringLiteral("planOlcumRow%1").arg(i));
            auto *line = new QHBoxLayout(row);
            const bool ticked = m_olcumler.at(i).objectId() == chosen;
            line->addWidget(widget::iconLabel(ticked ? QStringLiteral("check_box")
                                                     : QStringLiteral("check_box_outline_blank"),
                                              ticked ? QColor(0x43, 0xa0, 0x47) : colors.onSurface,
                                              24, row),
                            0, Qt::AlignTop);
            line->addWidget(olcumHistoryCard(OlcumModel::fromJson(m_olcumler.at(i).toJson())), 1);
            m_rows.append(row);
            measurement.append(row);
        }
    }
    column->addWidget(planSectionCard(Lang::txt(QStringLiteral("olcumler")),
                                      QStringLiteral("bar_chart"), measurement));
    // Without a chosen measurement the hint takes the place of both the form and its save button,
    // so saving can't be started from the page yet.
    if (!m_values.olcum) {
        auto *warning =
            new QLabel(Lang::txt(QStringLiteral("beslenme_plani_icin_olcum_secin")), content);
        warning->setObjectName(QStringLiteral("planChooseOlcum"));
        warning->setWordWrap(true);
        warning->setStyleSheet(
            QStringLiteral("background:#fff3e0;border:1px solid #ffb74d;border-radius:10px;"
                           "padding:12px;"));
        column->addWidget(warning);
    } else {
        // The form works directly on m_values, the object that save() checks and sends.
        m_form = new PlanFormView(PlanFormView::Create, &m_values, content);
        column->addWidget(m_form);
        widget::SButton::Options options;
        options.width = widget::SButton::fill;
        options.onTab = [self] {
            if (self)
                core::fireAndForget(self->save(), "plan create");
        };
        auto *save = new widget::SButton(Lang::txt(QStringLiteral("kaydet")), options, content);
        save->setObjectName(QStringLiteral("planCreateSave"));
        m_save = save;
        column->addWidget(save);
    }
    column->addStretch(1);
    scroll->setWidget(content);
    m_body = scroll;
    m_layout->addWidget(m_body);
}

// Waits until the measurement page closes, then prepares again. The page's result is not looked
// at, so leaving it without saving also reloads.
QCoro::Task<> BeslenmePlanOlustur::addOlcum()
{
    QPointer<BeslenmePlanOlustur> self(this);
    core::PageOptions options;
    options.title = Lang::txt(QStringLiteral("olcum_ekle"));
    QCoro::Task<QVariant> opened =
        core::Manager::openExtrenalPage(new OlcumEkle(m_member), this, options);
    co_await std::move(opened);
    // This page may have been closed while the other one was open, and init() needs it alive.
    if (!self)
        co_return;
    QCoro::Task<> preparing = init();
    co_await std::move(preparing);
}

// m_loading serves as the guard against a second tap as well as the switch for the loading panel,
// so a save can't start during a preparation either.
QCoro::Task<> BeslenmePlanOlustur::save()
{
    if (m_loading)
        co_return;
    // Checked while the form is still shown; a problem leaves the page exactly as it was.
    const QString problem = creationProblem(m_values);
    if (!problem.isEmpty()) {
        core::MessageDialog::show(problem);
        co_return;
    }
    QPointer<BeslenmePlanOlustur> self(this);
    m_loading = true;
    // Retires the form and the button that started this save. The body on the next line is still
    // complete because it comes from m_values.
    rebuild();
    core::OrderedJsonObject body = creationBody(m_values, m_member.objectId());
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [this, body] { return m_api.profilPlanOlustur(body); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!self)
        co_return;
    if (!outcome.ok()) {
        core::MessageDialog::show(outcome.failureNotice());
        // The flag has to fall before rebuild(), or the loading panel would be drawn again. The
        // form returns with the values that were sent.
        m_loading = false;
        rebuild();
        co_return;
    }
    core::MessageDialog::show(Lang::txt(QStringLiteral("plan_olsuturuldu")),
                              core::MessageDialogType::success);
    const QString planId =
        outcome.result.result.toObject().value(QStringLiteral("objectId")).toString();
    // Without an id there is no plan to open, so the page goes straight to closing.
    if (!planId.isEmpty()) {
        core::PageOptions options;
        options.title = Lang::txt(QStringLiteral("beslenme_plani"));
        QCoro::Task<QVariant> opened =
            core::Manager::openExtrenalPage(new BeslenmePlanDetay(planId), this, options);
        // The wait lasts until the plan's page is closed. It lies on top of this one until then,
        // and closeIfOnTop() below closes this page just when it is the top one.
        co_await std::move(opened);
        if (!self)
            co_return;
    }
    m_loading = false;
    closeIfOnTop(this);
}

} // namespace diyetisyen
