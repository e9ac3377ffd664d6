/*
 * Completes a plan on the server, with a score, a message and an end measurement, or moves its
 * start date. The completion dialog loads the measurements on offer as soon as it is built, and
 * again each time the form for a new one closes. Taps and picks change the score and the chosen
 * measurement, and refresh() redraws the stars and the list from that state. Completing reads the
 * same state and stops with a message while the measurement, the score or the weight is missing.
 * The start date dialog keeps its text in a controller, which is read when the save runs.
 */
#include "module/diyetisyen/view/page/plan_completion_dialogs.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/diyetisyen/model/plan_form.h"
#include "module/diyetisyen/model/plan_rules.h"
#include "module/diyetisyen/model/plan_work.h"
#include "module/diyetisyen/view/page/olcum_ekle.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_date_input.h"
#include "widget/model/text_controller.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace diyetisyen {

using core::Lang;

namespace {

// A number is written with up to ten significant digits and no trailing zeros: 72.50 gives "72.5"
// and 72 gives "72". A weight stored as text is passed on as it stands. A missing or null weight
// gives an empty string, which complete() refuses.
QString pcdWeight(const QJsonObject &olcum)
{
    const QJsonValue kilo = olcum.value(QStringLiteral("kilo"));
    return kilo.isDouble() ? QString::number(kilo.toDouble(), 'g', 10) : kilo.toString();
}

} // namespace

// The stars, the score label and the measurement list must exist before refresh() runs, because it
// uses them without a null check. prepare() comes last: it runs at once up to its first wait, so
// it too needs the finished dialog.
PlanTamamlaDialog::PlanTamamlaDialog(QWidget *window, QJsonObject plan, QWidget *context)
    : PlanDialog(window, Lang::txt(QStringLiteral("plan_tamamlandi")), QString(),
                 QColor(0x2e, 0x7d, 0x32), 520)
    , m_plan(std::move(plan))
    , m_context(context ? context : window)
{
    setObjectName(QStringLiteral("planTamamlaDialog"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QColor green(0x2e, 0x7d, 0x32);
    QVBoxLayout *column = this->column();
    column->addWidget(
        widget::textLabel(Lang::txt(QStringLiteral("plan_basari_skoru")) + QStringLiteral(" *"), 16,
                          false, colors.onSurface, card()));
    column->addWidget(widget::textLabel(Lang::txt(QStringLiteral("musteriler_goremeyecekler")), 12,
                                        true, colors.onSurface, card()));
    auto *stars = new QHBoxLayout;
    stars->addStretch(1);
    for (int k = 1; k <= 5; ++k) {
        auto *star = new QToolButton(card());
        star->setObjectName(QStringLiteral("planStar%1").arg(k));
        star->setAutoRaise(true);
        star->setIconSize(QSize(40, 40));
        // `k` is captured by value, so each button reports its own number from 1 to 5.
        connect(star, &QToolButton::clicked, this, [this, k] { tapStar(k); });
        stars->addWidget(star);
        m_stars.append(star);
    }
    stars->addStretch(1);
    column->addLayout(stars);
    m_scoreLabel = new QLabel(card());
    m_scoreLabel->setObjectName(QStringLiteral("planScore"));
    m_scoreLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(m_scoreLabel);
    m_message = new QPlainTextEdit(card());
    m_message->setObjectName(QStringLiteral("planTamamlaMesaj"));
    m_message->setPlaceholderText(Lang::txt(QStringLiteral("tamamlama_mesaji")));
    m_message->setFixedHeight(80);
    column->addWidget(m_message);
    auto *row = new QHBoxLayout;
    m_olcum = new QComboBox(card());
    m_olcum->setObjectName(QStringLiteral("planTamamlaOlcum"));
    m_olcum->setPlaceholderText(Lang::txt(QStringLiteral("olcum_sec")) + QStringLiteral(" *"));
    // `activated` comes only from a choice by the user, so the index that refresh() sets in code
    // does not lead back into chooseOlcum().
    connect(m_olcum, &QComboBox::activated, this, &PlanTamamlaDialog::chooseOlcum);
    row->addWidget(m_olcum, 1);
    m_addOlcum = new QToolButton(card());
    m_addOlcum->setObjectName(QStringLiteral("planTamamlaAddOlcum"));
    m_addOlcum->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("add"), colors.primary, 22));
    // Without a start or an end date there are no dates a new measurement could take.
    m_addOlcum->setEnabled(endMeasurementBounds(m_plan.value(QStringLiteral("startDate")),
                                                m_plan.value(QStringLiteral("expiryDate")),
                                                QDateTime::currentDateTime())
                               .has_value());
    QPointer<PlanTamamlaDialog> self(this);
    connect(m_addOlcum, &QToolButton::clicked, this, [self] {
        if (self)
            core::fireAndForget(self->addOlcum(), "end measurement");
    });
    row->addWidget(m_addOlcum);
    column->addLayout(row);
    m_weight = new QLineEdit(card());
    m_weight->setObjectName(QStringLiteral("planTamamlaKilo"));
    // The weight is not typed here: it is written by chooseOlcum() and prepare() from the chosen
    // measurement.
    m_weight->setReadOnly(true);
    m_weight->setPlaceholderText(Lang::txt(QStringLiteral("tamamlanan_kilo")) +
                                 QStringLiteral("* KG"));
    column->addWidget(m_weight);
    addMainButton(Lang::txt(QStringLiteral("tamamla")), green, QStringLiteral("check_circle"),
                  QStringLiteral("planTamamlaSave"),
                  [this] { core::fireAndForget(complete(), "plan completion"); });
    refresh();
    core::fireAndForget(prepare(), "completion preparation");
}

// Redraws the stars, the score label and the list from m_score, m_offered and m_chosen. The weight
// field is left alone, so whoever changes m_chosen has to set it too.
void PlanTamamlaDialog::refresh()
{
    const qreal ratio = devicePixelRatioF();
    Q_UNUSED(ratio)
    for (int k = 1; k <= 5; ++k) {
        const StarKind kind = starKind(m_score, k);
        // A star is lit from its half onwards: a score of 3.5 lights star 4 (3.5 >= 3.5) but not
        // star 5 (3.5 < 4.5).
        const bool lit = m_score && *m_score >= k - 0.5;
        const QString icon = kind == StarKind::Full   ? QStringLiteral("star")
                             : kind == StarKind::Half ? QStringLiteral("star_half")
                                                      : QStringLiteral("star_border");
        // Stars count from 1 and the list from 0, hence `k - 1`.
        m_stars.at(k - 1)->setIcon(tmpl::MaterialIcon::icon(
            icon, lit ? QColor(0xff, 0xc1, 0x07) : QColor(0xe0, 0xe0, 0xe0), 40));
    }
    m_scoreLabel->setVisible(m_score.has_value());
    if (m_score) {
        m_scoreLabel->setText(fixedText(*m_score, 1) + QStringLiteral(" / 5.0"));
        m_scoreLabel->setStyleSheet(
            QStringLiteral("color:%1;").arg(widget::cssColor(scoreColor(*m_score))));
    }
    // Clearing and refilling moves the current index several times; with the signals blocked none
    // of these steps is reported as a change.
    const QSignalBlocker block(m_olcum);
    m_olcum->clear();
    // The chosen row is found again by objectId, since m_chosen is a copy and the list may have
    // been reloaded. Without a match the index stays -1 and the placeholder shows.
    int chosen = -1;
    for (int i = 0; i < m_offered.size(); ++i) {
        m_olcum->addItem(planDateText(m_offered.at(i).value(QStringLiteral("olcumTarih"))));
        if (m_chosen && m_chosen->value(QStringLiteral("objectId")) ==
                            m_offered.at(i).value(QStringLiteral("objectId")))
            chosen = i;
    }
    m_olcum->setCurrentIndex(chosen);
}

void PlanTamamlaDialog::tapStar(int k)
{
    // The qualified name reaches the free function that works out the new score; the bare name
    // would find this member instead.
    m_score = diyetisyen::tapStar(m_score, k);
    refresh();
}

void PlanTamamlaDialog::chooseOlcum(int index)
{
    if (index < 0 || index >= m_offered.size())
        return;
    // A copy, so the choice outlives the clearing of m_offered in prepare().
    m_chosen = m_offered.at(index);
    m_weight->setText(pcdWeight(*m_chosen));
    refresh();
}

// Loads the measurements the plan can be completed with. The dialog is busy until the reply, and
// complete() does nothing meanwhile. A failure leaves the earlier list and choice as they were. A
// single measurement is chosen at once; with none or several, the current choice is not changed.
QCoro::Task<> PlanTamamlaDialog::prepare()
{
    QPointer<PlanTamamlaDialog> self(this);
    setBusy(true);
    const QString planId = m_plan.value(QStringLiteral("objectId")).toString();
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [this, planId] { return m_api.profilPlanTamamlaHazirla(planId); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // The dialog can be destroyed during the wait, so this check stands before the first use of a
    // member.
    if (!self)
        co_return;
    setBusy(false);
    if (!outcome.ok()) {
        // Said at once: a silent failure would only show as "olcum_secin" later.
        core::MessageDialog::show(outcome.failureNotice());
        co_return;
    }
    m_offered.clear();
    for (const QJsonValue entry :
         outcome.result.result.toObject().value(QStringLiteral("olcumler")).toArray()) {
        // An entry that is no JSON object is skipped rather than offered as a row without a date.
        if (entry.isObject())
            m_offered.append(entry.toObject());
    }
    if (m_offered.size() == 1) {
        m_chosen = m_offered.first();
        m_weight->setText(pcdWeight(*m_chosen));
    }
    refresh();
}

// Opens the measurement form in place of the dialog and reloads the list afterwards. The date
// bounds are worked out again on each call because they depend on the current time; without bounds
// nothing opens.
QCoro::Task<> PlanTamamlaDialog::addOlcum()
{
    const std::optional<MeasurementBounds> bounds = endMeasurementBounds(
        m_plan.value(QStringLiteral("startDate")), m_plan.value(QStringLiteral("expiryDate")),
        QDateTime::currentDateTime());
    if (!bounds)
        co_return;
    QPointer<PlanTamamlaDialog> self(this);
    // The plan gives the member's id as customerId, so the form gets a record that holds nothing
    // but objectId.
    core::ServerRecord member(
        QStringLiteral("_User"),
        {{QStringLiteral("objectId"), m_plan.value(QStringLiteral("customerId"))}});
    core::PageOptions options;
    options.title = Lang::txt(QStringLiteral("olcum_ekle"));
    // The form is a page of its own: the dialog steps aside until it closes.
    hide();
    QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(
        new OlcumEkle(member, std::nullopt, bounds->first, bounds->last), m_context, options);
    co_await std::move(opened);
    if (!self)
        co_return;
    show();
    // The page's result is not looked at: the list is loaded again whether or not a measurement
    // was saved.
    QCoro::Task<> preparing = prepare();
    co_await std::move(preparing);
}

// Checks the input in the order measurement, score, weight and shows one message for the first
// that is missing. While a call is running it returns silently, so a second click sends nothing.
QCoro::Task<> PlanTamamlaDialog::complete()
{
    if (isBusy())
        co_return;
    if (!m_chosen) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("olcum_secin")));
        co_return;
    }
    if (!m_score) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("score_giriniz")));
        co_return;
    }
    const QString kilo = m_weight->text().trimmed();
    // Reached when the chosen measurement carries no weight, since the field cannot be typed in.
    if (kilo.isEmpty()) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("kilo_giriniz")));
        co_return;
    }
    // The values are copied before the call and captured by value, so what is sent is what the
    // dialog held at the click.
    const QString planId = m_plan.value(QStringLiteral("objectId")).toString();
    const QString olcumId = m_chosen->value(QStringLiteral("objectId")).toString();
    const QString message = m_message->toPlainText();
    const double score = *m_score;
    QCoro::Task<bool> sending =
        send([this, kilo, message, olcumId, planId,
              score] { return m_api.profilPlanTamamla(kilo, message, olcumId, planId, score); },
             Lang::txt(QStringLiteral("plan_basariyla_tamamlandi")));
    co_await std::move(sending);
}

// The input and save() share the controller m_date, which starts with the plan's current start
// date. The input's own callback can therefore be empty.
PlanBaslamaDialog::PlanBaslamaDialog(QWidget *window, QJsonObject plan)
    : PlanDialog(window, Lang::txt(QStringLiteral("baslama_tarihi_degistir")), QString(),
                 tmpl::getColors().primary, 520)
    , m_plan(std::move(plan))
{
    setObjectName(QStringLiteral("planBaslamaDialog"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QVBoxLayout *column = this->column();
    m_date =
        new widget::TextController(startDateText(m_plan.value(QStringLiteral("startDate"))), this);
    widget::SDateInput::Options options;
    options.type = QStringLiteral("date");
    options.controller = m_date;
    auto *input = new widget::SDateInput([](const QDateTime &) {}, options, card());
    input->setObjectName(QStringLiteral("planBaslamaDate"));
    column->addWidget(widget::textLabel(Lang::txt(QStringLiteral("baslama_tarih")), 12, true,
                                        colors.onSurface, card()));
    column->addWidget(input);
    addMainButton(Lang::txt(QStringLiteral("guncelle")), colors.primary, QStringLiteral("save"),
                  QStringLiteral("planBaslamaSave"),
                  [this] { core::fireAndForget(save(), "plan start date"); });
}

// Sends the controller's text as it stands. Nothing of the dialog is touched after the wait, so no
// QPointer is held here.
QCoro::Task<> PlanBaslamaDialog::save()
{
    const QString planId = m_plan.value(QStringLiteral("objectId")).toString();
    const QString date = m_date->text();
    QCoro::Task<bool> sending =
        send([this, planId, date] { return m_api.profilPlanBaslamaDegistir(planId, date); },
             Lang::txt(QStringLiteral("tarih_guncellendi")));
    co_await std::move(sending);
}

} // namespace diyetisyen
